#pragma once
// The privileges of the run time's own process: Linux capabilities. A privilege
// the process holds is one of its permitted capabilities; it is enabled while it
// is also effective. Scripts name them by their Linux names ("CAP_SYS_BOOT") or
// by the Windows name of the privilege that stands for the same right
// ("SeShutdownPrivilege"), either without regard to case.
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// The attribute bit of an enabled privilege.
inline constexpr int32_t kPrivilegeEnabled = 2;

// Enables or disables a privilege the process holds: 1 changed, -1 it was
// already so, 0 unknown, not held or refused.
int32_t SetPrivilege(std::string_view name, bool enable);

// kPrivilegeEnabled or 0 for a privilege the process holds; -1 otherwise.
int32_t GetPrivilegeStatus(std::string_view name);

// One line "CAP_NAME:attributes" for each privilege the process holds, sorted,
// joined by CR LF.
std::string ListPrivileges();

// What the privilege allows, in words; "" for an unknown name.
std::string GetPrivilegeDisplayName(std::string_view name);

}  // namespace qz
