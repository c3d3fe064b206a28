// The desktop's registration connects the layers below the display: the
// send-keys command, the X11 key state, the window search and the foreground
// window, and the input recording the hooks start.
#include "display/register_desktop_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/state/target_window.h"
#include "model/script/command_numbers.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "platform/x11/recorded_input.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "support/fake_desktop.h"

namespace qz::test {
namespace {

// The key providers the process had, back after the test.
struct KeptKeyProviders {
  KeyStateProvider state = SetKeyStateProvider({});
  KeyStateProvider press = SetKeyPressProvider({});
  ~KeptKeyProviders() {
    SetKeyStateProvider(std::move(state));
    SetKeyPressProvider(std::move(press));
  }
};

class DesktopRegistration : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  KeptKeyProviders keys_;
};

TEST_F(DesktopRegistration, BeforeItTheBaseFindsNoWindowAndCannotRecord) {
  bool next = false;
  EXPECT_EQ(Windows().FindTargetWindow("*", next), "");
  EXPECT_EQ(System().GetForegroundWindow(), 0);
  EXPECT_FALSE(Dispatch().commands[kSendKeysCommand]);
  EXPECT_FALSE(InputRecording().running());
  EXPECT_FALSE(InputRecording().start([](const RecordedInput&) {}));
}

TEST_F(DesktopRegistration, ItServesTheWindowSearchTheKeysAndTheirEndStep) {
  auto desktop = std::make_unique<FakeDesktop>();
  FakeWindow editor;
  editor.id = 300;
  editor.title = "Editor";
  desktop->Add(editor);
  desktop->SetActive(300);
  InstallDesktop(std::move(desktop));
  const size_t endSteps = Lifecycle().onQuitProgram.size();

  RegisterDesktopDisplay();

  bool next = false;
  EXPECT_EQ(Windows().FindTargetWindow("Edi*", next), "Editor");
  EXPECT_EQ(gTargetWnd(), 300);
  EXPECT_EQ(System().GetForegroundWindow(), 300);
  EXPECT_EQ(System().GetForegroundTitle(), "Editor");
  EXPECT_TRUE(Dispatch().commands[kSendKeysCommand]);
  EXPECT_EQ(Lifecycle().onQuitProgram.size(), endSteps + 1);
  EXPECT_TRUE(SetKeyStateProvider({}));
  EXPECT_TRUE(SetKeyPressProvider({}));
  // Without an X server the recording refuses to start, as before the display
  // part was apart.
  EXPECT_FALSE(InputRecording().start([](const RecordedInput&) {}));
  EXPECT_FALSE(InputRecording().running());
}

}  // namespace
}  // namespace qz::test
