#pragma once
// The icons of a Windows program file, read as data from its resource section:
// icon group number index (counted in the directory's order, named groups first)
// is looked up under the icon groups (type 14), its images under the icons
// (type 3) by their numbers, each in its first language, and put together as the
// bytes of an ".ico" file that an image reader can read.
//
// Every directory record, data entry and image is checked to lie inside the
// section before it is read; a group whose images are all missing, or that
// claims more than the limits below, gives nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "system/version_resource/version_reader.h"

namespace qz {

inline constexpr uint32_t kMaxIconImageBytes = 4u << 20;
inline constexpr uint32_t kMaxIconGroupBytes = 16u << 20;

// The ".ico" bytes of the icon group; nothing when there is no such group or it
// cannot be read.
std::optional<std::string> ReadIconGroup(const ByteSource& source, const ResourceSection& section,
                                         uint32_t index);

}  // namespace qz
