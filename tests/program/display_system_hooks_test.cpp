// The program's registration puts the display layer's system services into the
// hooks the base layers call: the script clipboard formats, fonts, the power
// requests to logind and the icons of launchers. Before it the hooks hold their
// neutral defaults.
#include <gtest/gtest.h>

#include <functional>

#include "display/clipboard/own_clip_format.h"
#include "display/fonts/install_font.h"
#include "display/icons/icon_png.h"
#include "display/session/logind_power.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "services/system_service.h"
#include "system/power.h"
#include "system/shortcuts/launcher_icon.h"

namespace qz::test {
namespace {

// Whether the hook calls exactly that function.
template <class Signature, class Function>
bool Holds(const std::function<Signature>& hook, Function* function) {
  Function* const* held = hook.template target<Function*>();
  return held != nullptr && *held == function;
}

TEST(DisplaySystemHooks, RegisterAllFillsThem) {
  Runtime runtime;
  ScopedRuntime use{runtime};
  const struct {
    const char* hook;
    std::function<bool()> holdsDisplayFunction;
  } cases[] = {
      {"InstallFont", [] { return Holds(System().InstallFont, &InstallFont); }},
      {"IsOwnClipFormatAvailable",
       [] { return Holds(System().IsOwnClipFormatAvailable, &IsOwnClipFormatAvailable); }},
      {"AskLogind", [] { return Holds(PowerRequests().AskLogind, &AskLogind); }},
      {"SaveIconPng", [] { return Holds(LauncherIcons().SaveIconPng, &SaveIconPng); }},
  };
  for (const auto& c : cases) EXPECT_FALSE(c.holdsDisplayFunction()) << c.hook << " before";
  RegisterAll();
  for (const auto& c : cases) EXPECT_TRUE(c.holdsDisplayFunction()) << c.hook;
}

}  // namespace
}  // namespace qz::test
