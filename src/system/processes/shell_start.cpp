#include "system/processes/shell_start.h"

#include <chrono>
#include <optional>
#include <string>

#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "system/processes/child_process.h"
#include "system/processes/program_launch.h"

namespace qz {
namespace {

// Some launchers run the document's program in the foreground until it ends; a
// start without wait does not wait longer than this for them.
constexpr std::chrono::seconds kLauncherGrace{3};

// The launcher of a verb; empty for a verb Linux does not have.
std::string LauncherOf(std::string_view verb) {
  if (verb.empty() || EqualsNoCase(verb, "open")) return "xdg-open";
  if (EqualsNoCase(verb, "print")) return "lp";
  return {};
}

// An existing file as its native path; anything else (an address) as written.
// A target that begins with "-" would reach the launcher as an option: it goes
// as "./-name", a name in the current folder.
std::string NativeTarget(std::string_view target) {
  std::string native = AnsiToUtf8(target);
  if (FileExists(target)) {
    if (const std::optional<std::string> mapped = MapPath(target)) native = *mapped;
  }
  return native.starts_with('-') ? "./" + native : native;
}

}  // namespace

int32_t ShellStart(std::string_view verb, std::string_view target, bool wait) {
  const std::string launcher = LauncherOf(verb);
  if (launcher.empty()) return 0;
  SpawnRequest request;
  request.argv = {launcher, NativeTarget(target)};
  request.searchPath = true;
  ChildProcess child(request);
  if (!child.Started()) return 0;
  const std::optional<int32_t> exitCode =
      wait ? child.Wait(ScriptWaitHooks())
           : child.Wait(ScriptWaitHooks(), std::chrono::milliseconds(kLauncherGrace));
  if (exitCode && *exitCode != 0) return 0;
  return child.Pid();
}

}  // namespace qz
