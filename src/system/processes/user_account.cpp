#include "system/processes/user_account.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::array<std::string_view, 3> kAdministratorGroups = {"sudo", "wheel", "admin"};
constexpr uid_t kNobody = 65534;

bool InAdministratorGroup(const passwd& account) {
  int count = 64;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  if (getgrouplist(account.pw_name, account.pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<size_t>(count));
    if (getgrouplist(account.pw_name, account.pw_gid, groups.data(), &count) < 0) return false;
  }
  groups.resize(static_cast<size_t>(count));
  for (const gid_t id : groups) {
    const group* entry = getgrgid(id);
    if (!entry) continue;
    for (const std::string_view name : kAdministratorGroups) {
      if (name == entry->gr_name) return true;
    }
  }
  return false;
}

}  // namespace

std::string GetLoginName() {
  const passwd* account = getpwuid(geteuid());
  return account ? Utf8ToAnsi(account->pw_name) : std::string();
}

int32_t GetUserPrivLevel(std::string_view user) {
  const std::string name = user.empty() ? GetLoginName() : std::string(user);
  if (name.empty()) return -1;
  const passwd* account = getpwnam(AnsiToUtf8(name).c_str());
  if (!account) return -1;
  if (account->pw_uid == 0 || InAdministratorGroup(*account)) return 2;
  return account->pw_uid == kNobody ? 0 : 1;
}

}  // namespace qz
