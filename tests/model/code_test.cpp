#include "model/codecs/code.h"

#include <gtest/gtest.h>

#include <random>

#include "model/codecs/crypto_provider.h"
#include "platform/runtime.h"
#include "support/hex_bytes.h"

namespace qz {
namespace {

using testing::AllByteValues;
using testing::HexBytes;
using testing::RandomBytes;

constexpr std::string_view kStandard =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct Base64Case {
  std::string plain;
  std::string encoded;
};
// Failures name the case by its plain text, not by the struct's bytes.
void PrintTo(const Base64Case& c, std::ostream* out) { *out << ::testing::PrintToString(c.plain); }

class Base64Vectors : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Vectors, EncodeAndDecode) {
  clCode code;
  EXPECT_EQ(code.EncodeStr64(GetParam().plain), GetParam().encoded);
  EXPECT_EQ(code.DecodeStr64(GetParam().encoded), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Code, Base64Vectors,
    ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                      Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                      Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"},
                      Base64Case{std::string("\0\0\0", 3), "AAAA"},
                      Base64Case{"\xFF\xFE\xFD", "//79"}, Base64Case{"\xE4", "5A=="}));

TEST(Code, Base64RoundTripsEveryByteValueAndRandomTexts) {
  clCode code;
  std::mt19937 random(7);
  std::vector<std::string> texts{AllByteValues()};
  for (size_t length = 1; length < 50; ++length) texts.push_back(RandomBytes(random, length));
  for (const std::string& text : texts) {
    const std::string encoded = code.EncodeStr64(text);
    EXPECT_EQ(encoded.size(), 4 * ((text.size() + 2) / 3));
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(code.DecodeStr64(encoded), text);
  }
}

TEST(Code, AlphabetOfWrongLengthSetsTheStandardOne) {
  clCode code;
  code.SetCodeString(std::string(64, '*'));
  code.SetCodeString(std::string(63, '*'));
  EXPECT_EQ(code.CodeString(), kStandard);
  code.SetCodeString(std::string(65, '*'));
  EXPECT_EQ(code.CodeString(), kStandard);
}

TEST(Code, OwnAlphabetEncodesButDecodingAlwaysUsesTheStandardTable) {
  clCode code;
  const std::string reversed(kStandard.rbegin(), kStandard.rend());
  code.SetCodeString(reversed);
  EXPECT_EQ(code.EncodeStr64("foob"), "mZCQnf==");  // padding stays "="
  EXPECT_EQ(code.DecodeStr64("Zm9vYg=="), "foob");
  EXPECT_NE(code.DecodeStr64("mZCQnf=="), "foob");

  EXPECT_EQ(code.DecodeStr64("Zm9v", /*resetBase=*/true), "foo");
  EXPECT_EQ(code.CodeString(), kStandard);  // and it stays for later calls
  EXPECT_EQ(code.EncodeStr64("foob"), "Zm9vYg==");
}

TEST(Code, DecodingSkipsEverythingOutsideTheAlphabet) {
  clCode code;
  EXPECT_EQ(code.DecodeStr64("Zm9v\r\nYmFy"), "foobar");
  EXPECT_EQ(code.DecodeStr64(" Z m 9 v Y g = = "), "foob");
  EXPECT_EQ(code.DecodeStr64(std::string("Z\0m9\xFF\x80v-_.", 11)), "foo");
  EXPECT_EQ(code.DecodeStr64("\r\n\t !-_.:\xE4"), "");
}

TEST(Code, DecodingDropsAnIncompleteLastGroupAndGoesOnAfterPadding) {
  clCode code;
  EXPECT_EQ(code.DecodeStr64("Zm9"), "");
  EXPECT_EQ(code.DecodeStr64("Zm9vYm"), "foo");
  EXPECT_EQ(code.DecodeStr64("Zg==Zg=="), "ff");
}

TEST(Code, Crc32AsSignedNumber) {
  clCode code;
  EXPECT_EQ(code.CalcCRC32(""), 0);
  EXPECT_EQ(code.CalcCRC32("123456789"), -873187034);  // CBF43926
  EXPECT_EQ(code.CalcCRC32("The quick brown fox jumps over the lazy dog"), 0x414FA339);
  EXPECT_EQ(code.CalcCRC32(std::string(1, '\0')), static_cast<int32_t>(0xD202EF8D));
}

// The key derivation sample published for the Windows base provider: a password
// hashing to 73 40 E6 E2 74 ... gives the 40-bit key 73 40 E6 E2 74 with a zero salt.
TEST(CryptoProvider, DerivesTheBaseProvidersFortyBitKey) {
  Md5Hash hash;
  const std::string hashBytes = HexBytes("7340e6e274b8ea399395aa29d638b52a");
  std::copy(hashBytes.begin(), hashBytes.end(), hash.begin());
  std::string plain;
  for (int byte = 0; byte < 32; ++byte) plain.push_back(static_cast<char>(byte));
  EXPECT_EQ(Rc4Crypt(DeriveRc4Key(hash), plain),
            HexBytes("2659de2444fa369c110cbb9db6a2bd24042ee3ba7276f3278dd5b42f56cff8c9"));
}

// RC4's published key stream for the 128-bit key 01 02 .. 10 (the first 16
// bytes and those at offset 240), and a text run through twice comes back.
TEST(CryptoProvider, Rc4GivesThePublishedKeyStream) {
  Rc4Key key;
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i + 1);
  const std::string stream = Rc4Crypt(key, std::string(256, '\0'));
  EXPECT_EQ(stream.substr(0, 16), HexBytes("9ac7cc9a609d1ef7b2932899cde41b97"));
  EXPECT_EQ(stream.substr(240, 16), HexBytes("065902e4b620f6cc36c8589f66432f2b"));
  const std::string text("Geheimnis\0mit NUL und \xE4\xF6\xFC", 25);
  EXPECT_EQ(Rc4Crypt(key, Rc4Crypt(key, text)), text);
  EXPECT_EQ(Rc4Crypt(key, ""), "");
}

TEST(CryptoProvider, Md5GivesThePublishedHashes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
  };
  for (const auto& [text, hex] : cases) {
    const Md5Hash hash = HashMd5(text);
    EXPECT_EQ(std::string(hash.begin(), hash.end()), HexBytes(hex)) << text;
  }
}

struct CryptCase {
  std::string plain;
  std::string password;
  std::string cipherHex;
};
// Failures name the case by its plain text, not by the struct's bytes.
void PrintTo(const CryptCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.plain); }

class EncryptionVectors : public ::testing::TestWithParam<CryptCase> {};

// MD5 over the password's Windows-1252 bytes, RC4 from the start of the key stream.
TEST_P(EncryptionVectors, EncryptAndDecrypt) {
  clCode code;
  const std::string cipher = HexBytes(GetParam().cipherHex);
  EXPECT_EQ(code.EncryptString(GetParam().plain, GetParam().password), cipher);
  EXPECT_EQ(code.DecryptString(cipher, GetParam().password), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Code, EncryptionVectors,
    ::testing::Values(CryptCase{"Hallo Welt", "Schl\xFCssel", "a8f4eaf58da6fb892d64"},
                      CryptCase{"Hallo Welt", "", "4af4164e638643848dbb"},
                      CryptCase{std::string("abc\0\xFF", 5), "r bvlam8w\xE4k!", "b7b6ff7d78"},
                      CryptCase{"", "geheim", ""}));

TEST(Code, EncryptionRoundTripsBinaryTextsAndStartsAfreshEveryCall) {
  clCode code;
  std::mt19937 random(11);
  for (size_t length : {1u, 2u, 255u, 256u, 4096u}) {
    const std::string plain = length == 256 ? AllByteValues() : RandomBytes(random, length);
    const std::string password = RandomBytes(random, length % 40);
    const std::string cipher = code.EncryptString(plain, password);
    EXPECT_EQ(cipher.size(), plain.size());
    EXPECT_EQ(code.EncryptString(plain, password), cipher);
    EXPECT_EQ(code.DecryptString(cipher, password), plain);
    EXPECT_NE(code.DecryptString(cipher, password + "x"), plain);
  }
}

struct Utf8Case {
  std::string ansi;
  std::string utf8;
};

class Utf8Conversion : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Conversion, BothWays) {
  clCode code;
  EXPECT_EQ(code.EncodeUTF8(GetParam().ansi), GetParam().utf8);
  EXPECT_EQ(code.DecodeUTF8(GetParam().utf8), GetParam().ansi);
}

INSTANTIATE_TEST_SUITE_P(Code, Utf8Conversion,
                         ::testing::Values(Utf8Case{"", ""}, Utf8Case{"\xE4", "\xC3\xA4"},
                                           Utf8Case{"\x80", "\xE2\x82\xAC"},
                                           Utf8Case{"Gr\xF6\xDF"
                                                    "e",
                                                    "Gr\xC3\xB6\xC3\x9F"
                                                    "e"},
                                           Utf8Case{std::string("a\0b", 3),
                                                    std::string("a\0b", 3)}));

TEST(Code, DecodingUtf8GivesQuestionMarksForWhatAnsiCannotHold) {
  clCode code;
  EXPECT_EQ(code.DecodeUTF8("\xE2\x82"), "??");  // cut-off sequence
  EXPECT_EQ(code.DecodeUTF8("a\xFF"
                            "b"),
            "a?b");                                 // no UTF-8 byte at all
  EXPECT_EQ(code.DecodeUTF8("\xE2\x98\x83"), "?");  // snowman: no ANSI character
}

TEST(Code, SharedInstanceKeepsItsAlphabetUntilRenewed) {
  Runtime rt;
  ScopedRuntime use(rt);
  gCode().SetCodeString(std::string(64, '*'));
  EXPECT_EQ(gCode().EncodeStr64("abc"), "****");
  RenewCode();
  EXPECT_EQ(gCode().CodeString(), kStandard);
}

}  // namespace
}  // namespace qz
