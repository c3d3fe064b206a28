#pragma once
// clPropBag: the picture and data catalog that a script carries with it, each
// item stored under an ID (compared without regard to case): pictures and the
// bytes of files. A script context holds one and shares it with the contexts of
// the script objects made from it; Reset gives a context a new, empty catalog.
//
// The items live in a PropertyBag (property_bag.h) under their IDs, pictures as
// PNG bytes; the catalog lists the IDs in the order they were added. Pictures
// cross this interface as those bytes, so the catalog needs no graphics library;
// display/pictures/catalog_pictures.h adds and reads them as images. No member
// raises: each reports failure by its result.
//
// A catalog record in a file is the bag's contents in the form of a stored byte
// array (little endian): 2 bytes the number of dimensions (1), 4 bytes the byte
// count n, 4 bytes the lower bound (0), then the n bytes. The bag of a record
// holds "_PicListCount" (integer), "_PicList1" to "_PicList<n>" (the IDs in
// catalog order, texts) and every item under its ID.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/catalog/property_bag.h"
#include "platform/text/text.h"

namespace qz {

class clPropBag {
 public:
  // Gives up to count bytes from the current position of a file, fewer at its end.
  using ByteReader = std::function<std::string(size_t count)>;

  // A new empty bag and no IDs.
  void Clear();
  // The number of listed items, pictures and files together.
  int32_t PictureCount() const { return static_cast<int32_t>(ids_.size()); }

  // Stores the PNG bytes of a picture under ID (an item already under that ID is
  // replaced and the ID moves to the end of the catalog order). False, and
  // nothing changed, for no bytes or an empty ID.
  bool StorePicture(std::string png, std::string_view ID);
  // Removes an item; false when the ID is not listed.
  bool DelPicture(std::string_view ID);
  // The PNG bytes of the picture under ID; null when the ID is not listed or
  // holds no picture.
  const std::string* PictureBytes(std::string_view ID) const;
  // Stores the bytes of the file a script path names under ID. False, and
  // nothing changed, when the file cannot be read.
  bool AddBinary(std::string_view ID, std::string_view FN);
  // The bytes stored under ID; one byte 0 when the ID is not listed or holds a
  // picture.
  std::string GetBinArray(std::string_view ID) const;
  // The type name of the stored value ("Picture", "Byte()"); "" when not listed.
  std::string GetType(std::string_view ID) const;

  // Appends two catalog records to FNum (when not null): the bag with the index
  // values, then the items alone. The sum of both contents' lengths plus 8; 0 for
  // an empty catalog (nothing written) or one of more than 32,767 items.
  int32_t SaveToFile(std::string* FNum) const;
  // Reads one catalog record through FNum. Without Append it replaces the
  // catalog; with Append its items are added, and an ID already listed stops the
  // load (its value already replaced). True when the whole record was taken. A
  // record that cannot be read leaves the catalog as it was.
  bool LoadFromFile(const ByteReader& FNum, bool Append);

  // The base64 text of a bag that holds a picture's PNG bytes under "Img"; and
  // back: the picture's bytes of such a text, none for any other text.
  static std::string SerialOfPicture(std::string png);
  static std::string PictureOfSerial(std::string_view Content);

  // The listed IDs in catalog order.
  const std::vector<std::string>& IDs() const { return ids_; }

 private:
  using IdSet = std::unordered_set<std::string, NoCaseHash, NoCaseEqual>;

  bool ItemExists(std::string_view ID) const;
  // Lists an ID at the end of the order; false when it is empty or listed.
  bool ListId(std::string_view ID);
  void UnlistId(std::string_view ID);
  // Stores a value under ID, replacing an item there and listing the ID last.
  bool StoreItem(std::string_view ID, PropertyBag::Value value);
  // A bag with only the listed IDs' values, in catalog order.
  bool Compact();
  bool LoadReplacing(PropertyBag record);
  bool LoadAppending(const PropertyBag& record);

  std::vector<std::string> ids_;
  IdSet listed_;
  PropertyBag bag_;
};

}  // namespace qz
