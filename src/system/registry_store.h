#pragma once
// The registry of this run time: keys and typed values under the classic root
// keys, kept in one file per root in the Windows folder ("HKEY_CURRENT_USER.reg",
// ...). Every read loads the file anew and every change rewrites it atomically
// under a file lock, so running programs see each other's changes and a crash
// never leaves half a file. Key names compare without regard to case; "\" and
// "/" separate them, empty parts are ignored. Subkeys are listed in name order,
// values in the order they were first written.
//
// The file is outside input: a line that does not read as an entry is skipped.
#include <cstdint>
#include <string>

namespace qz {

// Value types, by their classic numbers.
namespace regtype {
inline constexpr int32_t kString = 1;
inline constexpr int32_t kExpandString = 2;
inline constexpr int32_t kBinary = 3;
inline constexpr int32_t kDword = 4;
inline constexpr int32_t kMultiString = 7;
}  // namespace regtype

// The most levels a key path may have.
inline constexpr size_t kMaxKeyDepth = 512;
// The most bytes ReadRegValue gives.
inline constexpr size_t kMaxReadValueBytes = 1000;

// The name of subkey number index of the key, and index raised by 1; after the
// last subkey "" and index 0; "" and index unchanged when the key does not exist.
std::string EnumRegSubKey(int32_t root, const std::string& key, int32_t& index);

// The name of value number index of the key with its data as text (a 32-bit value
// as decimal text) and its type, and index raised by 1; after the last value, or
// when the key does not exist, "", data "" and index 0. The key's default value
// has the name "".
std::string EnumRegValue(int32_t root, const std::string& key, int32_t& index, std::string& data,
                         int32_t& type);

// A value as text ("" for the key's default value); "" when the key or the value
// does not exist. At most kMaxReadValueBytes bytes.
std::string ReadRegValue(int32_t& root, const std::string& key, const std::string& valueName);

// Writes a value, making the key and its parents as needed; a 32-bit value is
// given as decimal text. False when the root is not kept or the file cannot be
// written.
bool WriteRegValue(int32_t root, const std::string& key, const std::string& valueName, int32_t type,
                   const std::string& data);

// Makes a key and its parents; false as for WriteRegValue.
bool CreateRegKey(int32_t root, const std::string& key);

// Puts the store behind the registry entries of the system service.
void InstallRegistryServices();

}  // namespace qz
