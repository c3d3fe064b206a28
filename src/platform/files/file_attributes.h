#pragma once
// The classic file attributes on a Linux file system. Read-only comes from the
// mode bits (the owner may not write), the folder bit from the file type, hidden
// from a leading "." in the name or from the stored attributes, system and
// archive from the stored attributes alone. The stored attributes are the
// extended attribute "user.DOSATTRIB", holding "0x" and the bits in hex. Where
// the file system keeps no extended attributes the stored bits read 0 and storing
// them does nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

namespace fileattr {
inline constexpr int32_t kNormal = 0;
inline constexpr int32_t kReadOnly = 1;
inline constexpr int32_t kHidden = 2;
inline constexpr int32_t kSystem = 4;
inline constexpr int32_t kFolder = 16;
inline constexpr int32_t kArchive = 32;
// The bits that only the stored attributes carry (hidden also comes from the name).
inline constexpr int32_t kStored = kHidden | kSystem | kArchive;
// The listing filter that admits every entry.
inline constexpr int32_t kAny = kHidden | kSystem | kFolder;
}  // namespace fileattr

// The name of the extended attribute that holds the stored bits.
inline constexpr const char* kStoredAttributesName = "user.DOSATTRIB";

// True for a name that is hidden by its spelling: a leading ".", except "." and "..".
bool IsHiddenName(std::string_view name);

// The stored bits of the entry at a native path (a link: its target's); 0 when
// it has none, when the file system keeps none, or when there is no entry.
int32_t StoredAttributes(const std::string& nativePath);

// The attributes of the entry at a native path; a symbolic link has its target's,
// a link whose target is missing counts as a normal file. -1 when there is no entry.
int32_t GetFileAttributes(const std::string& nativePath);
// Whether GetFileAttributes finds an entry, without reading its attributes.
bool EntryExists(const std::string& nativePath);

// Sets read-only (the write bits: cleared for every one, or given back to the
// owner) and stores hidden, system and archive; the folder bit is ignored. A
// hidden name stays hidden whatever is stored. False when there is no entry or
// the file system refuses a change it keeps.
bool SetFileAttributes(const std::string& nativePath, int32_t attributes);

}  // namespace qz
