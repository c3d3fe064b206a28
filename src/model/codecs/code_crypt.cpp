// Password encryption of clCode: every call hashes the password, derives a fresh
// RC4 key and runs the whole text through it from the start of the key stream.
#include <new>

#include "model/codecs/code.h"
#include "model/codecs/crypto_provider.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"

namespace qz {
namespace {
// The error number the Windows provider calls carried.
constexpr int kCryptoFailure = -2147221504;
}  // namespace

std::string clCode::CryptString(std::string_view text, std::string_view password,
                                Direction direction) const {
  const Rc4Key key = DeriveRc4Key(HashMd5(password));
  try {
    return Rc4Crypt(key, text);
  } catch (const std::bad_alloc&) {
    throw ScriptFault(kCryptoFailure,
                      direction == Direction::kEncrypt ? "Encrypt-Fehler" : "Decrypt-Fehler");
  }
}

std::string clCode::CryptOrReport(std::string_view text, std::string_view password,
                                  Direction direction) const {
  try {
    return CryptString(text, password, direction);
  } catch (const ScriptFault& fault) {
    MessageBox(fault.Text(),
               direction == Direction::kEncrypt ? "Fehler beim Verschl\xFCsseln"
                                                : "Fehler beim Entschl\xFCsseln",
               mb::kOk | mb::kIconWarning);
    return {};
  }
}

std::string clCode::EncryptString(std::string_view text, std::string_view password) {
  return CryptOrReport(text, password, Direction::kEncrypt);
}

std::string clCode::DecryptString(std::string_view text, std::string_view password) {
  return CryptOrReport(text, password, Direction::kDecrypt);
}

}  // namespace qz
