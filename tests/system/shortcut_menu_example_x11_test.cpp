// The shortcut example on a real X server: the quazor binary runs
// examples/shortcut_menu.QZ4 as it stands with $XDG_DATA_HOME in a temporary
// folder; a click on "Ins Menü legen" puts a launcher for the script into the
// menu folder "Quazor Beispiele" (valid, starting this script through the run
// time), a click on "Aus dem Menü nehmen" takes it and the empty folder away.
// The window is photographed after each step (shortcut_menu_example*.png beside
// the test binary); the person closes it with the keyboard.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "support/event_pump.h"
#include "support/temp_tree.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "system/file_types/desktop_entry.h"

namespace qz::test::shortcut_menu_example {

namespace fs = std::filesystem;

std::vector<std::string> ExampleLines() {
  std::ifstream in(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/shortcut_menu.QZ4",
                   std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(AnsiToUtf8(text.substr(start, end - start)));  // the harness writes Windows-1252
    start = end + 2;
  }
  return lines;
}

// True once the condition holds, within two seconds of pumping events.
template <typename Condition>
bool Becomes(Condition condition) {
  for (int i = 0; i < 40 && !condition(); ++i) PumpFor(std::chrono::milliseconds(50));
  return condition();
}

// The state line above the buttons (the buttons change with the focus).
QImage StateLine(const QImage& shot) { return shot.copy(0, 0, shot.width(), MmToScreenPx(20)); }

int ValidatorExitCode(const std::string& path) {
  QProcess validator;
  validator.start("desktop-file-validate", {QString::fromStdString(path)});
  return validator.waitForFinished(10000) ? validator.exitCode() : -1;
}

TEST(ShortcutMenuExampleX11, PutsItselfIntoTheMenuAndTakesItAway) {
  ASSERT_TRUE(kQtOnX11);
  TempTree data;
  const std::string folder = data.Path("applications/Quazor Beispiele");
  const std::string launcher = folder + "/Quazor-Beispiel.desktop";
  ScriptWindowRun run;
  run.Harness().SetEnvironment("XDG_DATA_HOME", data.Path());
  const QString window = run.Start(ExampleLines(), "Verknüpfung im Menü");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  const QImage before(SaveWindowShot(window, "shortcut_menu_example_before.png"));
  ASSERT_FALSE(before.isNull());
  EXPECT_FALSE(fs::exists(launcher));

  ASSERT_TRUE(ClickAtMm(window, 34, 29));
  ASSERT_TRUE(Becomes([&] { return fs::exists(launcher); })) << "the launcher appears";
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_FALSE(SaveWindowShot(window, "shortcut_menu_example.png", true).isEmpty());
  const QImage inMenu(SaveWindowShot(window, "shortcut_menu_example_in_menu.png"));
  EXPECT_NE(StateLine(before), StateLine(inMenu)) << "the state line changed";
  EXPECT_EQ(ValidatorExitCode(launcher), 0);
  const std::optional<DesktopEntry> entry = ReadDesktopEntry(launcher);
  ASSERT_TRUE(entry);
  EXPECT_EQ(fs::canonical(entry->program), fs::canonical(QUAZOR_BINARY));
  ASSERT_EQ(entry->arguments.size(), 1u);
  EXPECT_TRUE(entry->arguments[0].ends_with(".QZ4")) << entry->arguments[0];
  EXPECT_TRUE(fs::equivalent(entry->workingFolder, run.Harness().Folder())) << entry->workingFolder;

  ASSERT_TRUE(ClickAtMm(window, 96, 29));
  ASSERT_TRUE(Becomes([&] { return !fs::exists(folder); })) << "launcher and empty folder go";
  PumpFor(std::chrono::milliseconds(300));
  const QImage removed(SaveWindowShot(window, "shortcut_menu_example_removed.png"));
  EXPECT_EQ(StateLine(before), StateLine(removed)) << "the state line says so again";

  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  const ScriptRun finished = run.Finished();
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
}

}  // namespace qz::test::shortcut_menu_example
