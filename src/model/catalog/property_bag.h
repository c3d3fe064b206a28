#pragma once
// PropertyBag: a set of named values that is written to and read from one byte
// string (its contents), the store behind the picture and data catalog. Names are
// compared without regard to case; the values keep the order in which their names
// were first written. A value is a 32-bit integer, a text, a picture or a byte
// array; a picture is held as the bytes of a PNG file (empty: no picture), so the
// bag never decodes what it does not hand out.
//
// The byte form is our own (catalogs written by other tools cannot be read); it is
// described beside its reader in property_bag.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/text.h"

namespace qz {

class PropertyBag {
 public:
  enum class Kind : uint8_t { kInteger = 1, kText = 2, kPicture = 3, kBytes = 4 };

  struct Value {
    Kind kind = Kind::kBytes;
    std::string bytes;  // the text, the PNG file or the byte array; 4 bytes LE for an integer
  };

  // Writes a value under a name, replacing a value of that name (the first
  // spelling of the name stays). False for an empty name.
  bool Write(std::string_view name, Value value);
  bool WriteInteger(std::string_view name, int32_t value);
  bool WriteText(std::string_view name, std::string text);

  // The value under a name; nothing when the name holds none.
  const Value* Find(std::string_view name) const;
  // The value read as the asked kind; nothing when missing or of another kind.
  std::optional<int32_t> ReadInteger(std::string_view name) const;
  std::optional<std::string> ReadText(std::string_view name) const;

  size_t Size() const { return entries_.size(); }

  // The byte form of the bag.
  std::string Contents() const;
  // Replaces the bag by the one the bytes describe; false, and the bag unchanged,
  // when the bytes are not such a bag.
  bool SetContents(std::string_view bytes);

 private:
  struct Entry {
    std::string name;
    Value value;
  };
  using NameIndex = std::unordered_map<std::string, size_t, NoCaseHash, NoCaseEqual>;

  std::vector<Entry> entries_;
  NameIndex index_;
};

}  // namespace qz
