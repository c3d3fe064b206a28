#include "model/codecs/crypto_provider.h"

#include <QCryptographicHash>
#include <algorithm>
#include <utility>

namespace qz {
namespace {
// The base provider's RC4 keys are 40 bits long.
constexpr size_t kRc4KeyBytes = 5;
}  // namespace

// Qt's own MD5: a separate crypto library would be loaded at every start for
// the few scripts that encrypt.
Md5Hash HashMd5(std::string_view bytes) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Md5);
  Md5Hash hash{};
  std::copy_n(digest.constData(), std::min<size_t>(hash.size(), digest.size()), hash.begin());
  return hash;
}

Rc4Key DeriveRc4Key(const Md5Hash& hash) {
  Rc4Key key{};  // the salt: every byte after the key proper stays zero
  std::copy_n(hash.begin(), kRc4KeyBytes, key.begin());
  return key;
}

// RC4 as published: the key schedule permutes 0..255 by the key, then each byte
// of the key stream comes from two walking indexes into that permutation.
std::string Rc4Crypt(const Rc4Key& key, std::string_view bytes) {
  std::array<uint8_t, 256> state;
  for (size_t i = 0; i < state.size(); ++i) state[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (size_t i = 0; i < state.size(); ++i) {
    j = static_cast<uint8_t>(j + state[i] + key[i % key.size()]);
    std::swap(state[i], state[j]);
  }
  std::string result(bytes);
  uint8_t a = 0;
  uint8_t b = 0;
  for (char& byte : result) {
    a = static_cast<uint8_t>(a + 1);
    b = static_cast<uint8_t>(b + state[a]);
    std::swap(state[a], state[b]);
    byte = static_cast<char>(static_cast<uint8_t>(byte) ^
                             state[static_cast<uint8_t>(state[a] + state[b])]);
  }
  return result;
}

}  // namespace qz
