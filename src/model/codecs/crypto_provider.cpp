#include "model/codecs/crypto_provider.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>

#include <algorithm>

namespace qz {
namespace {
// The base provider's RC4 keys are 40 bits long.
constexpr size_t kRc4KeyBytes = 5;
}  // namespace

Md5Hash HashMd5(std::string_view bytes) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  Md5Hash hash;
  md5_digest(&context, hash.size(), hash.data());
  return hash;
}

Rc4Key DeriveRc4Key(const Md5Hash& hash) {
  Rc4Key key{};  // the salt: every byte after the key proper stays zero
  std::copy_n(hash.begin(), kRc4KeyBytes, key.begin());
  return key;
}

std::string Rc4Crypt(const Rc4Key& key, std::string_view bytes) {
  arcfour_ctx context;
  arcfour_set_key(&context, key.size(), key.data());
  std::string result(bytes.size(), '\0');
  arcfour_crypt(&context, bytes.size(), reinterpret_cast<uint8_t*>(result.data()),
                reinterpret_cast<const uint8_t*>(bytes.data()));
  return result;
}

}  // namespace qz
