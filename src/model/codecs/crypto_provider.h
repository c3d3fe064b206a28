#pragma once
// What the run time needs of a cryptographic provider, in place of the Windows base
// provider: the MD5 hash of a password, the RC4 session key that provider derives
// from such a hash, and RC4 itself. Texts encrypted on Windows decrypt only with
// exactly this key derivation, so it exists once, here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

using Md5Hash = std::array<uint8_t, 16>;
using Rc4Key = std::array<uint8_t, 16>;

// The MD5 hash of the bytes; an empty text hashes nothing.
Md5Hash HashMd5(std::string_view bytes);

// The session key the base provider derives for RC4 without flags: a 40-bit key,
// the first five bytes of the hash, followed by the provider's default salt of
// eleven zero bytes.
Rc4Key DeriveRc4Key(const Md5Hash& hash);

// The bytes XOR-ed with the RC4 key stream from its start: encrypting and
// decrypting are the same operation. Any byte, NUL included; same length.
std::string Rc4Crypt(const Rc4Key& key, std::string_view bytes);

}  // namespace qz
