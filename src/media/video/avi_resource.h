#pragma once
// Animation clips kept as resources of a Windows module ("library,number"): the
// resource of the named type "AVI" with that number, in its first language, read
// from the module file as data through the bounds-checked resource reader. The
// module is never loaded or run.
#include <cstdint>
#include <optional>
#include <string>

#include "system/version_resource/version_reader.h"

namespace qz {

inline constexpr uint32_t kMaxAviResourceBytes = 64u << 20;

// True for a Windows module: "MZ" and, where its header says, "PE\0\0".
bool IsWindowsModule(const ByteSource& source);

// The clip's bytes; nothing when the module has no such resource or it is
// larger than the limit.
std::optional<std::string> ReadAviResource(const ByteSource& source, uint32_t number);

}  // namespace qz
