// Loading scripts at run time: the main script and its folder, appending to the
// current script, external scripts behind a return line, the macro context.
#include "core/run/script_loading.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/script/script_state.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "support/script_files.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

using testing::CrLfLines;
using testing::LittleEndian16;
using testing::LogLine;

std::vector<std::string> Paras(const clScriptContext& context) {
  std::vector<std::string> paras;
  for (int32_t index = 1; index <= context.LineCount(); ++index) {
    paras.push_back(context.Cmd(index)->Para);
  }
  return paras;
}

std::vector<int32_t> Commands(const clScriptContext& context) {
  std::vector<int32_t> commands;
  for (int32_t index = 1; index <= context.LineCount(); ++index) {
    commands.push_back(context.Cmd(index)->Command);
  }
  return commands;
}

// Lets the process take only so many more bytes of address space.
void LimitAddressSpaceToCurrentPlus(rlim_t bytes) {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + bytes;
  const rlimit address{limit, limit};
  setrlimit(RLIMIT_AS, &address);
}

class ScriptLoadingTest : public ::testing::Test {
 protected:
  void TearDown() override { SetCurrentFolder(savedFolder_); }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  test::TempTree tree_;
  testing::DialogLog log_{tree_};
  const std::string savedFolder_ = CurrentFolder();
};

TEST_F(ScriptLoadingTest, TheMainScriptBecomesCurrentAndItsFolderTheCurrentFolder) {
  const std::string path = tree_.Write("ordner/haupt.qz4", CrLfLines({"^Haupt", "22\ta", "23\tb"}));
  const clScriptContext* before = &CurrentScript();
  int32_t start = 1;

  EXPECT_TRUE(LoadScriptFile(path, start));
  EXPECT_EQ(start, 1);
  EXPECT_NE(&CurrentScript(), before);
  EXPECT_EQ(CurrentScript().FN, path);
  EXPECT_EQ(CurrentScript().Titel, "Haupt");
  EXPECT_EQ(Paras(CurrentScript()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(CurrentFolder(), tree_.Path("ordner") + "/");
  EXPECT_TRUE(log_.Boxes().empty());
}

TEST_F(ScriptLoadingTest, AScriptThatDoesNotLoadLeavesTheCurrentScript) {
  const clScriptContext* before = &CurrentScript();
  int32_t start = 1;
  EXPECT_FALSE(LoadScriptFile(tree_.Path("fehlt.qz4"), start));
  EXPECT_FALSE(LoadScriptFile(tree_.Write("leer.qz4", CrLfLines({"^"})), start));
  EXPECT_EQ(&CurrentScript(), before);
  EXPECT_EQ(CurrentFolder(), savedFolder_);
  ASSERT_EQ(log_.Boxes().size(), 2u);
  EXPECT_EQ(log_.Boxes()[0][1], "Ladefehler");
  // A script with nothing to run is refused with its name.
  EXPECT_EQ(log_.Boxes()[1][1], "Fehler");
  EXPECT_EQ(log_.Boxes()[1][2].rfind("Ung\u00fcltige Skriptdatei!", 0), 0u);
}

TEST_F(ScriptLoadingTest, ANegativeStartAppendsEveryLineAndCountsOn) {
  int32_t start = 1;
  ASSERT_TRUE(
      LoadScriptFile(tree_.Write("haupt.qz4", CrLfLines({"^", "VCHaupt", "22\ta"})), start));
  const std::string folder = CurrentFolder();
  // The appended file ends right after its last line, which is appended too.
  const std::string part = tree_.Write("teil/teil.qz4", "^\r\nVCTeil\r\n23\tb\r\n24\tc");

  start = -5;
  EXPECT_TRUE(LoadScriptFile(part, start));
  EXPECT_EQ(start, -3);
  EXPECT_TRUE(LoadScriptFile(part, start));
  EXPECT_EQ(start, -1);

  EXPECT_EQ(Paras(CurrentScript()), (std::vector<std::string>{"a", "b", "c", "b", "c"}));
  EXPECT_EQ(CurrentScript().Copyright, "Haupt");
  EXPECT_EQ(CurrentFolder(), folder);
  EXPECT_TRUE(log_.Boxes().empty());
}

// Lines that went to the macro context are not the loaded script's to append.
TEST_F(ScriptLoadingTest, AnAppendTakesOnlyTheLinesOfTheLoadedScript) {
  int32_t start = -1;
  EXPECT_TRUE(LoadScriptFile(
      tree_.Write("teil.qz4", CrLfLines({"^", "22\ta", "19\t0\t\t ~MAKRO:M", "22\t0\tm"})), start));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(Paras(CurrentScript()), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Paras(MacroScript()), (std::vector<std::string>{"", "m"}));
  EXPECT_TRUE(log_.Boxes().empty());
}

TEST_F(ScriptLoadingTest, ExternalScriptsEndInAReturnAndTheEndMarker) {
  const std::string path = tree_.Write("extern.qz4", CrLfLines({"^", "VCExtern", "22\t0\ta"}));
  clScriptContext& macro = MacroScript();

  EXPECT_NE(LoadExternalScript(macro, path), 0);
  EXPECT_NE(LoadExternalScript(macro, path), 0);
  EXPECT_EQ(Commands(macro), (std::vector<int32_t>{22, kReturnCommand, kLoadedScriptEnd, 22,
                                                   kReturnCommand, kLoadedScriptEnd}));
  EXPECT_EQ(macro.Copyright, "Extern");

  EXPECT_EQ(LoadExternalScript(macro, tree_.Path("fehlt.qz4")), 0);
  EXPECT_EQ(macro.LineCount(), 6);
}

// A macro section of an external script starts the macro context anew: the
// lines of the file loaded before and this file's own lines before the section
// are gone, and the section is read in the stored line form.
TEST_F(ScriptLoadingTest, AnExternalMacroSectionResetsTheMacroContext) {
  clScriptContext& macro = MacroScript();
  ASSERT_NE(LoadExternalScript(macro, tree_.Write("eins.qz4", CrLfLines({"^", "22\t0\teins"}))), 0);
  ASSERT_NE(LoadExternalScript(
                macro, tree_.Write("zwei.qz4", CrLfLines({"^", "22\t0\tzwei", "V8 0",
                                                          "19\t0\t\t ~MAKRO:M", "23\t0\tm"}))),
            0);
  EXPECT_EQ(Commands(macro), (std::vector<int32_t>{19, 23, kReturnCommand, kLoadedScriptEnd}));
  EXPECT_EQ(macro.Cmd(2)->Para, "m");
  EXPECT_EQ(macro.GetLabelIndex("~MAKRO:M"), 1);
  EXPECT_TRUE(log_.Boxes().empty());
}

TEST_F(ScriptLoadingTest, AnExternalProgramFileNeedsItsExactMarker) {
  const std::string text = CrLfLines({"^", "22\t0\tzeile", ""});
  const std::string trailer = LittleEndian16(3) + std::string(2, '\0');
  clScriptContext& macro = MacroScript();

  EXPECT_EQ(LoadExternalScript(macro, tree_.Write("klein.exe", "MZ" + text + trailer + "qz4")), 0);
  EXPECT_EQ(macro.LineCount(), 0);
  ASSERT_EQ(log_.Boxes().size(), 1u);
  EXPECT_EQ(log_.Boxes()[0][2], "Ung\u00fcltige Datei!");

  EXPECT_NE(LoadExternalScript(macro, tree_.Write("gross.exe", "MZ" + text + trailer + "QZ4")), 0);
  EXPECT_EQ(Paras(macro), (std::vector<std::string>{"zeile", "", ""}));
}

TEST_F(ScriptLoadingTest, NewMacroContextStartsAnEmptyOne) {
  MacroScript().AddLine();
  const clScriptContext* before = &MacroScript();
  NewMacroContext();
  EXPECT_NE(&MacroScript(), before);
  EXPECT_EQ(MacroScript().LineCount(), 0);
}

// A line longer than the memory the process may take fails the load step: the
// box offers Retry, which fails again, and Abort, which ends the load.
TEST_F(ScriptLoadingTest, AFailingLoadAsksAgainOnRetryAndStopsOnAbort) {
#ifdef QUAZOR_SANITIZED
  GTEST_SKIP() << "the cap on the address space stops AddressSanitizer itself, whose shadow "
                  "memory takes terabytes of it, and its allocator ends the process on a "
                  "failed allocation instead of throwing";
#endif
  const std::string path = tree_.Write("riesig.qz4", "^\r\n22\t");
  std::filesystem::resize_file(path, 2LL << 30);  // sparse: one line of 2 GB
  log_.Answer("Wiederholen\nAbbrechen\n");
  EXPECT_EXIT(
      {
        LimitAddressSpaceToCurrentPlus(256LL << 20);
        int32_t start = 1;
        _exit(LoadScriptFile(path, start) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  const std::vector<LogLine> boxes = log_.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const LogLine& box : boxes) {
    EXPECT_EQ(box[1], "Fehler beim Laden");
    EXPECT_EQ(box[2], "Laden von " + path + ": \\r\\nNicht gen\u00fcgend Speicher");
    EXPECT_EQ(box[3], "Abbrechen|Wiederholen|Ignorieren");
    EXPECT_EQ(box[5], "warning");
  }
  EXPECT_EQ(boxes[0][4], "Wiederholen");
  EXPECT_EQ(boxes[1][4], "Abbrechen");
}

}  // namespace
}  // namespace qz
