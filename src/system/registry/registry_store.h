#pragma once
// The registry as scripts and the rest of the run time use it: reading a value as
// text, writing one, deleting a value or a key tree, and walking the subkeys and
// the values of a key one step per call, with the buffers of the classic registry
// functions. The keys live in the store files (registry_files.h), so running
// programs see each other's changes; below HKEY_LOCAL_MACHINE the processor keys
// (cpu_keys.h) are added, read-only.
//
// HKEY_LOCAL_MACHINE can be changed by the administrator (root) only: for anyone
// else every change of it fails, as it does on Windows for a user without
// administrator rights. The root keys themselves are never deleted.
//
// Key paths: "\" and "/" separate the names, empty names are ignored (so are
// leading and trailing separators), names compare without regard to case. A key
// name has at most 255 characters and a path at most 512 levels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "system/registry/registry_tree.h"

namespace qz {

// The most bytes ReadRegValue reads (a text with its terminating NUL).
inline constexpr size_t kMaxReadValueBytes = 1000;
// The buffer of a subkey's name in the walks; a name must leave room for its NUL.
inline constexpr size_t kEnumBufferBytes = 260;

// The name of subkey number index of the key, and index raised by 1; after the
// last subkey (or for a name that does not fit the buffer) "" and index 0; "" and
// index unchanged when the key does not exist.
std::string EnumRegSubKey(int32_t root, const std::string& key, int32_t& index);

// The name of value number index of the key ("" for the default value) with its
// data as text and its type, and index raised by 1; name and data are given
// whole, however long. After the last value, or when the key does not exist, "",
// data "" and index 0. Data: a 32-bit number as signed decimal text (as
// ReadRegValue gives it), binary data as its bytes, texts without their NUL.
std::string EnumRegValue(int32_t root, const std::string& key, int32_t& index, std::string& data,
                         int32_t& type);

// A value as text, as EnumRegValue gives its data ("" names the default value);
// "" when the key or the value does not exist or the value needs more than
// kMaxReadValueBytes bytes.
std::string ReadRegValue(int32_t& root, const std::string& key, const std::string& valueName);

// Writes a value, making the key and its parents as needed. A 32-bit number is
// given as an expression: its value, rounded, keeps its low 32 bits (so
// 4294967295 and -1 are the same number); binary data are the bytes of the text;
// any other type stores the text. False when nothing was written.
bool WriteRegValue(int32_t root, const std::string& key, const std::string& valueName, int32_t type,
                   const std::string& data);

// Deletes the named value of the key. With an empty value name it deletes the key
// with its whole tree instead, unless force is -1, which deletes the default
// value. True when something was deleted.
bool DeleteRegValue(int32_t root, const std::string& key, const std::string& valueName,
                    int32_t force);

// Deletes the key with all its subkeys and values; true when the key itself is
// gone. A key holding processor keys keeps them, and its delete fails.
bool DeleteRegKeyTree(int32_t root, const std::string& key);

// Makes a key and its parents; false as for WriteRegValue.
bool CreateRegKey(int32_t root, const std::string& key);

// Puts the registry behind the registry entries of the system service.
void InstallRegistryServices();

}  // namespace qz
