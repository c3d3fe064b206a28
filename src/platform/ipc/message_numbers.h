#pragma once
// Message numbers registered by name: the same name (without regard to case)
// gives the same number of 0xC000 or above in every instance of the user. The
// table is a file in the instance folder, read and extended under a file lock;
// without that folder each process keeps its own table.
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

inline constexpr uint32_t kFirstRegisteredMessage = 0xC000;
inline constexpr uint32_t kLastRegisteredMessage = 0xFFFF;

// 0 for an empty name or a full table.
uint32_t RegisterMessageName(const std::string& name);
// The same against the table file at the path (tests use their own file).
uint32_t RegisterMessageNameIn(const std::string& tablePath, const std::string& name);

}  // namespace qz
