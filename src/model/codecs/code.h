#pragma once
// clCode: the byte-level codings of the run time on Windows-1252 text (one byte a
// character): base64 with a settable encoding alphabet, the CRC-32 checksum,
// password encryption (MD5-derived RC4 key, see crypto_provider.h) and conversion
// between text and UTF-8. gCode is the one instance the run time shares; run
// preparation replaces it, so a script's alphabet lasts until the next run.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

class clCode {
 public:
  clCode();

  // The encoding alphabet. A text of exactly 64 characters becomes the alphabet (no
  // test for repeated characters); any other length sets the standard alphabet.
  const std::string& CodeString() const { return codeString_; }
  void SetCodeString(std::string_view newCode);

  // Base64 with CodeString, "=" padding, no line breaks. resetBase first sets the
  // standard alphabet, which then stays.
  std::string EncodeStr64(std::string_view sInput, bool resetBase = false);
  // Decodes with the standard alphabet whatever CodeString is: characters outside
  // it (line breaks, blanks, junk) are skipped, an incomplete last group gives
  // nothing. resetBase as above (it affects later encoding only).
  std::string DecodeStr64(std::string_view sEncoded, bool resetBase = false);

  // The CRC-32 of IEEE 802.3 (as zlib and PNG), read as a signed 32-bit number.
  int32_t CalcCRC32(std::string_view text) const;

  // RC4 under a key derived from the password; the result has the input's length
  // and may hold any byte. A failure shows a warning box and gives an empty text.
  std::string EncryptString(std::string_view text, std::string_view password);
  std::string DecryptString(std::string_view text, std::string_view password);

  // Text -> its UTF-8 bytes, one character a byte; and back (a character that
  // Windows-1252 cannot hold, and each byte of an invalid sequence, becomes "?").
  std::string EncodeUTF8(std::string_view sInput) const;
  std::string DecodeUTF8(std::string_view sEncoded) const;

 private:
  enum class Direction { kEncrypt, kDecrypt };

  void EncodeTriplet(uint8_t b0, uint8_t b1, uint8_t b2, char* out) const;
  size_t DecodeQuad(const std::array<int16_t, 4>& quad, char* out) const;
  void InitDecodeTable();
  std::string CryptString(std::string_view text, std::string_view password,
                          Direction direction) const;
  std::string CryptOrReport(std::string_view text, std::string_view password,
                            Direction direction) const;

  std::string codeString_;
  // Value of each byte in the standard alphabet, 64 for "=", -1 for any other byte.
  std::array<int16_t, 256> decodeTable_{};
};

// The shared instance of the current runtime, made on first use.
clCode& gCode();
// Replaces the shared instance by a new one (run preparation).
void RenewCode();

}  // namespace qz
