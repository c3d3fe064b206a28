#include "model/codecs/compression.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/fault.h"
#include "support/hex_bytes.h"

namespace qz {
namespace {

using testing::AllByteValues;
using testing::HexBytes;
using testing::RandomBytes;

// A coded text with the given length field and the bytes that follow it (N, the
// pairs, the code bits, the data); the checksum is not checked and left 0.
std::string Coded(uint32_t length, std::string_view rest) {
  std::string text("HE3\r\0", 5);
  for (int shift = 0; shift < 32; shift += 8) text.push_back(static_cast<char>(length >> shift));
  return text + std::string(rest);
}

struct CompressionCase {
  std::string plain;
  std::string compressed;
};
// Failures name the case by its plain text, not by the struct's bytes.
void PrintTo(const CompressionCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.plain);
}

class CompressionVectors : public ::testing::TestWithParam<CompressionCase> {};

TEST_P(CompressionVectors, CompressAndDecompress) {
  clCompression compression;
  EXPECT_EQ(compression.EncodeString(GetParam().plain), GetParam().compressed);
  EXPECT_EQ(compression.DecodeString(GetParam().compressed), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Compression, CompressionVectors,
    ::testing::Values(
        CompressionCase{"", "HE0\r"},
        // one byte value: nothing to code, so stored
        CompressionCase{"aaaa", "HE0\raaaa"},
        CompressionCase{"aab", HexBytes("48 45 33 0D 62 03 00 00 00 02 00 61 01 62 01 02 04")},
        // coded although longer than the input: only the data size counts
        CompressionCase{"ab", HexBytes("48 45 33 0D 03 02 00 00 00 02 00 61 01 62 01 02 02")},
        // the smaller byte value gets 0 whatever the counts
        CompressionCase{"baaaaaaaaaaaaaaa",
                        HexBytes("48 45 33 0D 03 10 00 00 00 02 00 61 01 62 01 02 01 00")},
        // ties: a 0, b 101, c 110, d 111, r 100
        CompressionCase{"abracadabra", HexBytes("48 45 33 0D 66 0B 00 00 00 05 00 61 01 62 03 63 "
                                                "03 64 03 72 03 BA 07 1A 73 0D")}));

TEST(Compression, DataAsLongAsTheTextAreStillCoded) {
  clCompression compression;
  const std::string coded = compression.EncodeString(AllByteValues());  // 8 bits a byte
  EXPECT_EQ(coded.substr(0, 4), "HE3\r");
  EXPECT_EQ(coded.size(), 11 + 2 * 256 + 256 + 256);
}

TEST(Compression, RoundTripsBinaryTexts) {
  clCompression compression;
  std::mt19937 random(3);
  std::vector<std::string> texts{AllByteValues(), AllByteValues() + AllByteValues()};
  for (size_t length : {1u, 2u, 3u, 17u, 1000u, 65536u})
    texts.push_back(RandomBytes(random, length));
  std::string skewed;  // few bytes of many values, many of a few
  for (int value = 0; value < 256; ++value)
    skewed.append(1 + value * value / 64, static_cast<char>(value));
  texts.push_back(skewed);
  for (const std::string& text : texts) {
    EXPECT_EQ(compression.DecodeString(compression.EncodeString(text)), text);
  }
}

TEST(Compression, RoundTripsDeepCodes) {
  // Counts along the Fibonacci numbers make the deepest tree that a text the
  // decoder takes allows: 26 levels for the two rarest values.
  std::string text;
  uint32_t previous = 1;
  uint32_t current = 1;
  for (int value = 0; value < 27; ++value) {
    text.append(current, static_cast<char>('A' + value));
    const uint32_t next = previous + current;
    previous = current;
    current = next;
  }
  clCompression compression;
  const std::string coded = compression.EncodeString(text);
  ASSERT_EQ(coded.substr(0, 4), "HE3\r");
  EXPECT_EQ(static_cast<uint8_t>(coded[12]), 26);  // code length of "A"
  EXPECT_EQ(compression.DecodeString(coded), text);
}

TEST(Compression, TextsLongerThanTheDecoderTakesAreStored) {
  clCompression compression;
  std::string text(1'000'000, 'a');
  text[0] = 'b';
  EXPECT_EQ(compression.EncodeString(text).substr(0, 4), "HE3\r");
  text.push_back('a');
  const std::string compressed = compression.EncodeString(text);
  EXPECT_EQ(compressed, "HE0\r" + text);
  EXPECT_EQ(compression.DecodeString(compressed), text);
}

TEST(Compression, DecodingIgnoresTheChecksumAndGoesOnThroughFillBits) {
  clCompression compression;
  const std::string aab = HexBytes("48 45 33 0D 62 03 00 00 00 02 00 61 01 62 01 02 04");
  std::string altered = aab;
  altered[4] = '\x00';
  EXPECT_EQ(compression.DecodeString(altered), "aab");
  std::string longer = aab;
  longer[5] = 5;
  EXPECT_EQ(compression.DecodeString(longer), "aabaa");  // stops at the stored length
  longer[5] = 20;
  EXPECT_EQ(compression.DecodeString(longer), "aabaaaaa");  // stops where the input ends
  // Bytes after the stored length was reached are never looked at.
  EXPECT_EQ(compression.DecodeString(HexBytes("48 45 33 0D 66 0B 00 00 00 05 00 61 01 62 03 63 "
                                              "03 64 03 72 03 BA 07 1A 73 0D 26")),
            "abracadabra");
  // Without the header shape the text is read as coded all the same.
  std::string plainHeader = aab;
  plainHeader.replace(0, 4, "xyz!");
  EXPECT_EQ(compression.DecodeString(plainHeader), "aab");
}

TEST(Compression, TextsThatAreNotCompressedComeBackUnchanged) {
  clCompression compression;
  for (const std::string& text :
       {std::string("HEX\rwhatever it holds"), std::string("HE\0\r", 4),
        Coded(0, HexBytes("01 00 61 01 00 00")), Coded(1'000'001, HexBytes("01 00 61 01 00 00")),
        Coded(0xFFFFFFFF, ""), std::string("abcde\0\0\0\0xyz", 13),
        std::string("Hello world, plain text")}) {
    EXPECT_EQ(compression.DecodeString(text), text);
  }
}

// 765 bits of code for three values with 255-bit codes that part after their
// first and second bits: 1 + 255 + 255 + 254 nodes.
std::string TreeOverMaxNodes() {
  std::string codeBits(96, '\0');
  codeBits[31] = '\x80';  // bit 255: the first bit of the second code
  codeBits[63] = '\x80';  // bit 511: the second bit of the third code
  return Coded(1, HexBytes("03 00 00 FF 01 FF 02 FF") + codeBits + "\xFF");
}

TEST(Compression, GarbledCodedTextsFailWithError9) {
  clCompression compression;
  const std::vector<std::pair<const char*, std::string>> cases{
      {"empty", ""},
      {"shorter than 4", "HE3"},
      {"header alone", "HE3\r"},
      {"length cut", std::string("HE3\r\0\x05\0", 7)},
      {"count missing", Coded(3, "")},
      {"pairs cut", Coded(3, HexBytes("02 00 61 01 62"))},
      {"pair count 32767 without pairs", Coded(3, HexBytes("FF 7F 61 01"))},
      {"code length 0", Coded(3, HexBytes("02 00 61 00 62 01 02 04"))},
      {"code bits cut", Coded(3, HexBytes("02 00 61 FF 62 FF 00 00"))},
      {"tree over 512 nodes", TreeOverMaxNodes()},
      {"data bit without child", Coded(3, HexBytes("01 00 61 01 00 FF"))},
      {"no data", Coded(3, HexBytes("02 00 61 01 62 01 02"))},
      {"no codes", Coded(3, HexBytes("00 00 FF"))},
      {"negative count", Coded(3, HexBytes("FF FF 00"))},
      {"data cut inside the first code", Coded(1, HexBytes("02 00 61 09 62 09 00 FF 03 00"))},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    try {
      compression.DecodeString(text);
      ADD_FAILURE() << "no error";
    } catch (const ScriptFault& fault) {
      EXPECT_EQ(fault.Number(), err::kSubscript);
    }
  }
}

TEST(Compression, EveryCutOfACodedTextFailsOrGivesAPrefix) {
  clCompression compression;
  const std::string text = "Mississippi, Missouri and Minnesota";
  const std::string coded = compression.EncodeString(text);
  for (size_t length = 0; length < coded.size(); ++length) {
    try {
      const std::string decoded = compression.DecodeString(coded.substr(0, length));
      EXPECT_EQ(text.substr(0, decoded.size()), decoded) << length;
    } catch (const ScriptFault& fault) {
      EXPECT_EQ(fault.Number(), err::kSubscript);
    }
  }
}

}  // namespace
}  // namespace qz
