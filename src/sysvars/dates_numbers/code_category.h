#pragma once
// The CODE category: [Qz.CODE.KEY argument] codes the argument's bytes or does a
// small bit or byte conversion. A parenthesised part of the key and one trailing
// "$" are ignored.
//
//   KOMPRIMIEREN, DEKOMPRIMIEREN   the Huffman coding of clCompression
//   BASE64, AUSBASE64, BASE64CODE  base64 with the shared coder's alphabet, and it
//   CRC                            the CRC-32 as a signed number
//   UTF8, AUSUTF8                  text to its UTF-8 bytes and back
//   BITSETZEN, BITLÖSCHEN          "bit;value": the value with bit 0..31 set, cleared
//   BITSSETZEN, BITSLÖSCHEN        "mask;value": value OR mask, value AND NOT mask
//   BINÄRWERT1, 2, 4               the first 1, 2 or 4 bytes as an unsigned number
//                                  (least significant first; missing bytes are 0)
//   BINÄR1, 2, 4                   the 1, 2 or 4 bytes of a number, NUL bytes kept
//
// Numbers are expressions and signed 32-bit; a number beyond that, a bit outside
// 0..31 ("" for the bit keys), a BINÄR1 code outside 0..255, BINÄRWERT1 of an
// empty text and a text the decoders reject give no value. Other keys give "".
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstCodeProps(CategoryQuery& query);

}  // namespace qz
