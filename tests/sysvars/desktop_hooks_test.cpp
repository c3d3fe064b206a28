// The system variables without their display part (RegisterSysVars alone, as a
// run time without the windows' layers has them): the SYSTEM keys of the desktop
// read as unknown keys and their writes take nothing, while the machine's keys
// still answer; a path compacted to millimetres counts 8 pixels a character. With
// the display part registered, the same keys reach the desktop again.
#include "sysvars/desktop_hooks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/state/exit_code.h"
#include "core/substitution/substitution.h"
#include "display/text/text_width.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class WithoutDisplayPart : public ::testing::Test {
 protected:
  WithoutDisplayPart() { RegisterSysVars(); }

  static void Write(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(WithoutDisplayPart, DesktopKeysReadAsUnknownKeysAndTheMachineStillAnswers) {
  for (const char* key :
       {"LEERLAUFZEIT", "FARBE 5", "METRIK 0", "THEMENAKTIV", "LETZTEPOWERMELDUNG",
        "VISTA.AEROAKTIV", "TASTENSTATUS 65", "TASTE", "TASTEASCII 65"}) {
    EXPECT_EQ(SubstVars(std::string("<[Qz.SYSTEM.") + key + "]>"), "<>") << key;
  }
  EXPECT_EQ(SubstVars("[Qz.SYSTEM.PROZESSID]"), std::to_string(getpid()));
  test::EnvScope variable("QUAZOR_DESKTOP_HOOKS_TEST", "da");
  EXPECT_EQ(SubstVars("[Qz.SYSTEM.UMGEBUNGSVARIABLE QUAZOR_DESKTOP_HOOKS_TEST]"), "da");

  RegisterWindowSysVars();
  EXPECT_EQ(SubstVars("[Qz.SYSTEM.LEERLAUFZEIT]"), "0");
  EXPECT_EQ(SubstVars("[Qz.SYSTEM.TASTEASCII 65]"), "65");
}

TEST_F(WithoutDisplayPart, DesktopWritesTakeNothingAndTheExitCodeIsStillSet) {
  test::TempTree tree;
  const std::string log = tree.Path("ereignisse.log");
  test::EnvScope sink("QUAZOR_EVENT_LOG", log);
  Write("SYSTEM.LOGEINTRAG", "2;Disk voll");
  Write("SYSTEM.HOTKEY(A)", "65;2");
  EXPECT_FALSE(std::filesystem::exists(log));
  Write("SYSTEM.EXITCODE", "3+4");
  EXPECT_EQ(CurrentState<ExitCodeState>().gExitCode, 7);

  RegisterWindowSysVars();
  Write("SYSTEM.LOGEINTRAG", "2;Disk voll");
  EXPECT_TRUE(std::filesystem::exists(log));
}

TEST_F(WithoutDisplayPart, TextsAreEightPixelsACharacterUntilTheFontMeasuresThem) {
  for (const std::string& text :
       std::vector<std::string>{"", "a", "Tabelle.xls", std::string(300, 'W')}) {
    EXPECT_EQ(SysVarDesktopHooks().textWidthPixels(text), 8.0 * static_cast<double>(text.size()));
  }
  // 20 mm are 76 pixels at 96 dpi: nine characters of 8 pixels.
  const std::string path = "C:\\Programme\\Werkzeuge\\Unterordner\\Tabelle.xls";
  const std::string compact = SubstVars("[Qz.DATEI.KURZFORM -20;" + path + "]");
  EXPECT_LE(compact.size(), 9u) << compact;
  EXPECT_NE(compact.find("..."), std::string::npos) << compact;

  RegisterWindowSysVars();
  EXPECT_EQ(SysVarDesktopHooks().textWidthPixels("Tabelle.xls"), TextWidthPixels("Tabelle.xls"));
}

}  // namespace
}  // namespace qz
