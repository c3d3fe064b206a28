#pragma once
// clCompression: a static Huffman code over bytes for Windows-1252 texts. The coded
// form begins "HE3" CR, followed by the XOR checksum of the input, its length, the
// code table and the packed bits; where coding would not save space the stored
// form "HE0" CR and the input follow; texts over 1,000,000 bytes are always stored,
// since the decoder takes no longer coded text. The class keeps no state between
// calls.
//
// DecodeString gives back texts that are not compressed (a third header character
// other than "0" or "3", a stored length outside 1..1,000,000) unchanged, and raises
// ScriptFault 9 for a coded text that is cut short or garbled.
#include <string>
#include <string_view>

namespace qz {

class clCompression {
 public:
  std::string EncodeString(std::string_view text) const;
  std::string DecodeString(std::string_view text) const;

 private:
  std::string CompressBytes(std::string_view input) const;
  std::string DecompressBytes(std::string_view input) const;
};

}  // namespace qz
