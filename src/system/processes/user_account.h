#pragma once
// The user the run time runs as, and the level of a user account: 2
// administrator (root, or a member of the groups that may administer the system:
// "sudo", "wheel", "admin"), 1 user, 0 guest (the unprivileged "nobody"
// account), -1 no such user.
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// The name of the effective user; "" when the system does not know it.
std::string GetLoginName();

// The level of the named user account (Windows-1252); an empty name asks for the
// effective user.
int32_t GetUserPrivLevel(std::string_view user);

}  // namespace qz
