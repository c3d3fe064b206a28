// The script context: lines, label lookup (exact, "#n", patterns in both
// directions, switched-off lines), duplicate labels and their reports, the label
// flags, Reset, the variable scopes, and the current and macro contexts.
#include "model/script/script_context.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/runtime.h"
#include "support/dialog_automation.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

using LogLine = std::vector<std::string>;  // kind, title, text, buttons, answer, ...

class ScriptContextTest : public ::testing::Test {
 protected:
  // Boxes go to the dialog log and take their answers, one a line, from answers.
  void Automate(const std::string& answers) { dialogs_.Answer(answers); }
  std::vector<LogLine> Boxes() const { return dialogs_.Lines(); }

  int32_t Label(const std::string& name, int32_t flags = 0) {
    clScriptLine& line = ctx_.AddLine();
    line.Command = kLabelCommand;
    line.Flags = flags;
    line.SetOption(" ", name);
    return ctx_.LineCount();
  }

  int32_t Plain() {
    ctx_.AddLine().Command = 22;
    return ctx_.LineCount();
  }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  test::TempTree tree_;
  test::AutomatedDialogs dialogs_{tree_.Path()};
  clScriptContext ctx_;
};

// --- Loops ---

// The scans the pairing stands for, line by line: forward from a line to the loop
// end that closes the loop around it, backward from a loop end to its start.
int32_t ScanForward(const clScriptContext& ctx, int32_t from) {
  int32_t depth = 0;
  for (int32_t index = from + 1; index <= ctx.LineCount(); ++index) {
    const clScriptLine& line = *ctx.Cmd(index);
    if ((line.Flags & lineflag::kSwitchedOff) != 0) continue;
    if (line.Command == kLoopStartCommand) ++depth;
    if (line.Command == kLoopEndCommand && --depth < 0) return index;
  }
  return 0;
}

int32_t ScanBackward(const clScriptContext& ctx, int32_t loopEnd) {
  int32_t depth = 0;
  for (int32_t index = loopEnd - 1; index >= 1; --index) {
    const clScriptLine& line = *ctx.Cmd(index);
    if ((line.Flags & lineflag::kSwitchedOff) != 0) continue;
    if (line.Command == kLoopEndCommand) ++depth;
    if (line.Command == kLoopStartCommand && depth-- == 0) return index;
  }
  return 0;
}

void ExpectPairingAsScanned(clScriptContext& ctx) {
  for (int32_t line = 0; line <= ctx.LineCount(); ++line) {
    ASSERT_EQ(ctx.LoopEndAfter(line), ScanForward(ctx, line)) << "after line " << line;
    if (line > 0) {
      ASSERT_EQ(ctx.LoopStartBefore(line), ScanBackward(ctx, line)) << "before line " << line;
    }
  }
}

// Scripts of loop starts, loop ends and other lines, some switched off, nested,
// unbalanced either way; and again after lines were added, switched off or given
// another command.
TEST_F(ScriptContextTest, LoopsPairAsTheScansWouldPairThem) {
  std::srand(17);
  for (int script = 0; script < 200; ++script) {
    ctx_.Reset();
    const int lines = std::rand() % 30;
    for (int i = 0; i < lines; ++i) {
      clScriptLine& line = ctx_.AddLine();
      const int kind = std::rand() % 5;
      line.Command = kind == 0 ? kLoopStartCommand : kind == 1 ? kLoopEndCommand : 22;
      if (std::rand() % 8 == 0) line.Flags = lineflag::kSwitchedOff;
    }
    ExpectPairingAsScanned(ctx_);
    if (lines == 0) continue;
    clScriptLine& toggled = *ctx_.Cmd(1 + std::rand() % lines);
    toggled.Flags = toggled.Flags ^ lineflag::kSwitchedOff;
    ExpectPairingAsScanned(ctx_);
    ctx_.Cmd(1 + std::rand() % lines)->Command = kLoopEndCommand;
    ExpectPairingAsScanned(ctx_);
    ctx_.AddLine().Command = kLoopEndCommand;
    ExpectPairingAsScanned(ctx_);
  }
  EXPECT_EQ(ctx_.LoopEndAfter(-1), 0);
  EXPECT_EQ(ctx_.LoopStartBefore(ctx_.LineCount() + 1), 0);
}

// --- Lines ---

TEST_F(ScriptContextTest, LinesAreAppendedAndIndexedFromOne) {
  EXPECT_EQ(ctx_.LineCount(), 0);
  EXPECT_FALSE(ctx_.IsDirty);
  auto own = std::make_unique<clScriptLine>();
  clScriptLine* given = own.get();
  Plain();
  EXPECT_EQ(&ctx_.AddLine(std::move(own)), given);
  EXPECT_TRUE(ctx_.IsDirty);
  EXPECT_EQ(ctx_.LineCount(), 2);
  EXPECT_EQ(ctx_.Cmd(2), given);
  EXPECT_EQ(ctx_.Cmd(1)->Command, 22);
  for (int32_t outside : {0, -1, 3, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(ctx_.Cmd(outside), nullptr) << outside;
    EXPECT_EQ(std::as_const(ctx_).Cmd(outside), nullptr) << outside;
  }
}

// --- Label lookup ---

struct LookupCase {
  const char* name;
  int32_t line;
  bool noWildcards = false;
};

TEST_F(ScriptContextTest, LabelLookup) {
  Plain();                                                 // 1
  const int32_t start = Label("Start");                    // 2
  Plain();                                                 // 3
  const int32_t click = Label("Anzeige_Element_*_Klick");  // 4
  const int32_t nearer = Label("Rechne(a)");               // 5
  Label("Rechne(a, b)");                                   // 6
  Label("Aus", lineflag::kSwitchedOff);                    // 7
  Label("Aus_*", lineflag::kSwitchedOff);                  // 8
  const int32_t end = Label("ENDE");                       // 9
  const LookupCase cases[] = {
      {"Start", start},
      {"ende", end},  // without regard to case
      {"Anzeige_Element_OK_Klick", click},
      {"Anzeige_Element_OK_Klick", -1, true},
      {"Rechne(*)", nearer},  // the asked name as pattern: the one nearest the start
      {"Sta*", start},
      {"*", start},
      {"Star?", -1},  // only "*" makes the asked name a pattern
      {"Aus", -1},    // switched off: not found, not even as a pattern
      {"Aus_x", -1},
      {"Au*", -1},
      {"Nirgends", -1},
      {"", -1},
      {"#3", 3},  // a line number is not tested for being a label
      {"#9", 9},
      {"#2.5", 2},  // rounded, halves to even
      {"#3.5", 4},
      // Numbers that are no line of the script name no label.
      {"#", -1},
      {"#0", -1},
      {"#10", -1},
      {"#15", -1},
      {"#-5", -1},
      {"#abc", -1},
      {"#1e12", -1},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(ctx_.GetLabelIndex(c.name, c.noWildcards), c.line)
        << c.name << (c.noWildcards ? " without wildcards" : "");
  }
}

TEST_F(ScriptContextTest, ScriptWithoutLabelsFindsNoName) {
  Plain();
  Plain();
  EXPECT_EQ(ctx_.GetLabelIndex("Start"), -1);
  EXPECT_EQ(ctx_.GetLabelIndex("*"), -1);
  EXPECT_EQ(ctx_.GetLabelIndex("#2"), 2);
  EXPECT_TRUE(ctx_.LabelCache().empty());
}

TEST_F(ScriptContextTest, PatternPassReadsTheLinesAsTheyAreNow) {
  const int32_t first = Label("Eins");
  const int32_t second = Label("Zwei");
  EXPECT_EQ(ctx_.GetLabelIndex("Zwei"), second);
  ctx_.Cmd(second)->Flags = lineflag::kSwitchedOff;
  ctx_.Cmd(first)->SetOption(" ", "Neu");
  // The exact lookup answers from the cache; the pattern pass re-reads the lines.
  EXPECT_EQ(ctx_.GetLabelIndex("Zwei"), second);
  EXPECT_EQ(ctx_.GetLabelIndex("Zw*"), -1);
  EXPECT_EQ(ctx_.GetLabelIndex("neu"), first);
}

TEST_F(ScriptContextTest, LinesAddedAfterTheBuildNeedARebuild) {
  Label("Alt");
  EXPECT_EQ(ctx_.GetLabelIndex("Alt"), 1);
  const int32_t added = Label("Neu");
  EXPECT_EQ(ctx_.GetLabelIndex("Neu"), -1);
  EXPECT_TRUE(ctx_.InitializeLabels());
  EXPECT_EQ(ctx_.GetLabelIndex("Neu"), added);
}

TEST_F(ScriptContextTest, CacheRunsFromTheLastLabelToTheFirst) {
  Label("A");
  Plain();
  Label("B");
  Label("C", lineflag::kSwitchedOff);
  ctx_.InitializeLabels();
  std::vector<std::pair<std::string, int32_t>> entries;
  for (const auto& entry : ctx_.LabelCache()) entries.emplace_back(entry.Name, entry.Line);
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int32_t>>{{"B", 3}, {"A", 1}}));
}

// --- Label flags ---

struct FlagCase {
  const char* name;
  int32_t lineFlags;
  bool ani, key, mouse, clip;
};

TEST_F(ScriptContextTest, LabelFlagsFollowTheLabelNames) {
  const FlagCase cases[] = {
      {"Figur_animationskollision", 0, true, false, false, false},
      {"_AnimationsKollision_x", 0, false, false, false, false},
      {"SYSTEM_TASTENDRUCK", 0, false, true, false, false},
      {"System_Mausaktion", 0, false, false, true, false},
      {"system_clipboard", 0, false, false, false, true},
      {"System_Clipboard", lineflag::kSwitchedOff, false, false, false, false},
      {"System_Clipboard2", 0, false, false, false, false},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.Reset();
    ctx_.ObjectLabelExists = true;
    Label(c.name, c.lineFlags);
    ctx_.InitializeLabels();
    EXPECT_EQ(ctx_.AniCollLabelExists, c.ani);
    EXPECT_EQ(ctx_.SysKeyPressLabelExists, c.key);
    EXPECT_EQ(ctx_.SysMouseLabelExists, c.mouse);
    EXPECT_EQ(ctx_.SysClipLabelExists, c.clip);
    EXPECT_TRUE(ctx_.ObjectLabelExists);  // never touched by the build
  }
}

TEST_F(ScriptContextTest, RebuildClearsFlagsOfLabelsGone) {
  const int32_t line = Label("System_Tastendruck");
  ctx_.InitializeLabels();
  EXPECT_TRUE(ctx_.SysKeyPressLabelExists);
  ctx_.Cmd(line)->Flags = lineflag::kSwitchedOff;
  ctx_.InitializeLabels();
  EXPECT_FALSE(ctx_.SysKeyPressLabelExists);
}

TEST_F(ScriptContextTest, PatternLabelsAnswerOnlyWhileSomeNameHoldsAWildcard) {
  const int32_t pattern = Label("Ziel[0-9]");
  EXPECT_EQ(ctx_.GetLabelIndex("Ziel5"), -1);  // "[...]" alone does not make a pattern label
  Label("Anderes?");
  ctx_.InitializeLabels();
  EXPECT_EQ(ctx_.GetLabelIndex("Ziel5"), pattern);
}

// --- Duplicate labels ---

TEST_F(ScriptContextTest, DuplicateResolvesToTheLastOccurrenceAndIsAsked) {
  for (int i = 0; i < 2; ++i) Plain();
  Label("Doppelt");  // 3
  for (int i = 0; i < 16; ++i) Plain();
  Label("DOPPELT");  // 20
  EXPECT_FALSE(ctx_.InitializeLabels());
  EXPECT_EQ(ctx_.GetLabelIndex("Doppelt"), 20);
  EXPECT_EQ(ctx_.GetLabelIndex("doppelt"), 20);
  const std::vector<LogLine> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], (LogLine{"MsgBox", "Doppelte Marke",
                               "Marke 'Doppelt' doppelt.\\r\\nWeitere doppelte Marken melden?",
                               "Ja|Nein", "Nein", "warning", "2"}));
}

// Asked before the cache is built, a label is found by its name in any case,
// never as a pattern or when switched off, and the cache stays unbuilt: its
// duplicates are reported when it is built, not by the question.
TEST_F(ScriptContextTest, HasLabelLeavesTheCacheUnbuilt) {
  Label("PowerMeldung");
  Label("Anzeige*");
  Label("Aus", lineflag::kSwitchedOff);
  Label("powermeldung");
  for (const bool built : {false, true}) {
    SCOPED_TRACE(built ? "cache built" : "cache not built");
    EXPECT_TRUE(ctx_.HasLabel("POWERMELDUNG"));
    EXPECT_TRUE(ctx_.HasLabel("anzeige*"));
    EXPECT_FALSE(ctx_.HasLabel("Anzeige1"));
    EXPECT_FALSE(ctx_.HasLabel("Aus"));
    EXPECT_FALSE(ctx_.HasLabel("Power"));
    EXPECT_EQ(ctx_.LabelCache().empty(), !built);
    EXPECT_EQ(Boxes().size(), built ? 1u : 0u);
    ctx_.PreCompile();
  }
}

struct AskingCase {
  const char* answers;
  bool noErrMsg;
  std::vector<std::string> asked;  // the names whose box was shown, in order
};

TEST_F(ScriptContextTest, AskingStopsAtTheFirstAnswerOtherThanYes) {
  const AskingCase cases[] = {
      {"", false, {"C"}},
      {"Ja\nJa\n", false, {"C", "B", "A"}},
      {"Ja\nNein\nJa\n", false, {"C", "B"}},
      {"Ja\n", true, {}},
  };
  for (const AskingCase& c : cases) {
    SCOPED_TRACE(c.answers);
    Automate(c.answers);
    ctx_.Reset();
    for (const char* name : {"A", "B", "C", "C", "B", "A"}) Label(name);
    EXPECT_FALSE(ctx_.InitializeLabels(c.noErrMsg));
    std::vector<std::string> asked;
    for (const LogLine& box : Boxes()) asked.push_back(box.at(2).substr(7, 1));
    EXPECT_EQ(asked, c.asked);
  }
}

TEST_F(ScriptContextTest, DuringARunEveryDuplicateIsAScriptError) {
  qz::Run().gRunning = true;
  for (const char* name : {"A", "B", "b", "a"}) Label(name);
  EXPECT_FALSE(ctx_.InitializeLabels(true));
  const std::vector<LogLine> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0][1], "Doppelte Marke");
  EXPECT_EQ(boxes[0][2], "Marke 'B' doppelt");
  EXPECT_EQ(boxes[0][3], "OK");
  EXPECT_EQ(boxes[1][2], "Marke 'A' doppelt");
}

// The box of a duplicate lets window events run script code, which looks labels
// up in the same context. Whatever starts the build, they must see the whole cache.
enum class Build { kInitializeLabels, kFirstLookup, kPreCompile };

struct HalfBuiltCase {
  Build build;
  bool running;
  const char* button;
};

TEST_F(ScriptContextTest, CodeRunDuringTheReportSeesTheFinishedCache) {
  unsetenv("QUAZOR_DIALOG_LOG");
  unsetenv("QUAZOR_DIALOG_ANSWERS");
  const HalfBuiltCase cases[] = {
      {Build::kInitializeLabels, false, "&Nein"}, {Build::kInitializeLabels, true, "&OK"},
      {Build::kFirstLookup, false, "&Nein"},      {Build::kFirstLookup, true, "&OK"},
      {Build::kPreCompile, true, "&OK"},
  };
  for (const HalfBuiltCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.build) * 2 + c.running);
    ResetDialogService();
    ShowQtDialogsWithoutDisplay();
    qz::Run().gRunning = c.running;
    ctx_.Reset();
    const int32_t errorLabel = Label("Laufzeitfehler");
    Plain();
    Label("A");
    Plain();
    const int32_t last = Label("a");

    int32_t seenErrorLabel = 0;
    int32_t seenDuplicate = 0;
    int boxes = 0;
    QTimer::singleShot(0, [&] {
      seenErrorLabel = ctx_.GetLabelIndex("Laufzeitfehler");
      seenDuplicate = ctx_.GetLabelIndex("A");
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        ++boxes;
        for (QAbstractButton* button : box->buttons()) {
          if (button->text() == c.button) button->click();
        }
      }
    });
    switch (c.build) {
      case Build::kInitializeLabels:
        EXPECT_FALSE(ctx_.InitializeLabels());
        break;
      case Build::kFirstLookup:
        EXPECT_EQ(ctx_.GetLabelIndex("Laufzeitfehler"), errorLabel);
        break;
      case Build::kPreCompile:
        ctx_.PreCompile();
        break;
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(seenErrorLabel, errorLabel);
    EXPECT_EQ(seenDuplicate, last);
  }
}

// --- Reset, variables, current contexts ---

TEST_F(ScriptContextTest, ResetRestoresTheInitialFieldsAndKeepsTheKeptOnes) {
  Label("Start");
  ctx_.InitializeLabels();
  const auto oldVariables = ctx_.Variables;
  const auto oldCatalog = ctx_.cPicCatalog;
  clScriptContext caller;
  ctx_.ParentContext = &caller;
  ctx_.FN = ctx_.Titel = ctx_.EXEFN = ctx_.Password = ctx_.CmdLine = ctx_.IconFN = "x";
  ctx_.Copyright = ctx_.Version = ctx_.InternalName = ctx_.ReturnValue = ctx_.LastIRName = "x";
  ctx_.CompileMode = 7;
  ctx_.CompileCount = 12;
  ctx_.StrongEncryption = ctx_.VarPrefix = ctx_.ScriptChanged = true;
  ctx_.InitialLine = 4;
  ctx_.DefaultMeasurement = 3;
  ctx_.ShowErrors = false;
  ctx_.ErrorLabel = "Fehler";
  ctx_.ImageError = 2;
  ctx_.Format = 0;
  ctx_.LastEditedLine = ctx_.LastSelectedLine = 5;
  ctx_.RessourceFiles.push_back("plugin.so");
  ctx_.ObjectLabelExists = true;
  // Kept fields.
  ctx_.Flags = 33;
  ctx_.SearchFolders = "/opt";
  ctx_.PostCompileCmd = "cmd";
  ctx_.CompiledWith = 400;
  ctx_.CompileAdmin = 1;
  ctx_.ObjectName = "Obj";

  ctx_.Reset();
  EXPECT_EQ(ctx_.LineCount(), 0);
  EXPECT_TRUE(ctx_.LabelCache().empty());
  EXPECT_EQ(ctx_.GetLabelIndex("Start"), -1);
  EXPECT_EQ(ctx_.FN, "NEU");
  EXPECT_EQ(ctx_.Titel, "NEU");
  for (const std::string* text :
       {&ctx_.EXEFN, &ctx_.Password, &ctx_.CmdLine, &ctx_.IconFN, &ctx_.Copyright, &ctx_.Version,
        &ctx_.InternalName, &ctx_.ReturnValue, &ctx_.LastIRName}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(ctx_.CompileMode, 0);
  EXPECT_EQ(ctx_.CompileCount, 0);
  EXPECT_FALSE(ctx_.StrongEncryption || ctx_.VarPrefix || ctx_.ScriptChanged || ctx_.IsDirty);
  EXPECT_EQ(ctx_.InitialLine, -1);
  EXPECT_EQ(ctx_.DefaultMeasurement, 6);
  EXPECT_TRUE(ctx_.ShowErrors);
  EXPECT_EQ(ctx_.ErrorLabel, "Laufzeitfehler");
  EXPECT_EQ(ctx_.ImageError, 0);
  EXPECT_EQ(ctx_.Format, 1);
  EXPECT_EQ(ctx_.LastEditedLine + ctx_.LastSelectedLine, 0);
  EXPECT_TRUE(ctx_.RessourceFiles.empty());
  EXPECT_FALSE(ctx_.ObjectLabelExists);
  EXPECT_EQ(ctx_.ParentContext, nullptr);
  ASSERT_NE(ctx_.Variables, nullptr);
  EXPECT_NE(ctx_.Variables, oldVariables);
  ASSERT_NE(ctx_.cPicCatalog, nullptr);
  EXPECT_NE(ctx_.cPicCatalog, oldCatalog);

  EXPECT_EQ(ctx_.Flags, 33);
  EXPECT_EQ(ctx_.SearchFolders, "/opt");
  EXPECT_EQ(ctx_.PostCompileCmd, "cmd");
  EXPECT_EQ(ctx_.CompiledWith, 400);
  EXPECT_EQ(ctx_.CompileAdmin, 1);
  EXPECT_EQ(ctx_.ObjectName, "Obj");
}

TEST_F(ScriptContextTest, InitVarsLeavesOpenLocalScopes) {
  auto outer = ctx_.Variables;
  auto caller = std::make_shared<clVarContext>();
  auto local = std::make_shared<clVarContext>();
  auto inner = std::make_shared<clVarContext>();
  local->LVParentContext = outer;
  inner->LVParentContext = local;
  inner->ParentContext = caller;
  ctx_.Variables = inner;

  ctx_.InitVars();
  EXPECT_EQ(ctx_.Variables, outer);
  EXPECT_TRUE(inner->ParentContext.expired());
  EXPECT_EQ(inner->LVParentContext, local);
}

TEST_F(ScriptContextTest, PreCompileBuildsAnEmptyCacheOnly) {
  Label("System_Mausaktion");
  ctx_.PreCompile();
  EXPECT_TRUE(ctx_.SysMouseLabelExists);
  const int32_t added = Label("Neu");
  ctx_.PreCompile();
  EXPECT_EQ(ctx_.GetLabelIndex("Neu", true), -1);
  EXPECT_EQ(ctx_.Cmd(added)->MainPara(), "Neu");
}

TEST(ScriptState, ContextsAreCreatedOnFirstUsePerRuntime) {
  Runtime first;
  ScopedRuntime useFirst(first);
  EXPECT_EQ(Scripts().gCurrentScript, nullptr);
  clScriptContext& current = CurrentScript();
  EXPECT_EQ(&CurrentScript(), &current);
  EXPECT_EQ(Scripts().gCurrentScript.get(), &current);
  EXPECT_NE(&MacroScript(), &current);
  EXPECT_EQ(current.FN, "NEU");
  {
    Runtime second;
    ScopedRuntime useSecond(second);
    EXPECT_NE(&CurrentScript(), &current);
  }
  EXPECT_EQ(&CurrentScript(), &current);
}

// --- Bad input ---

TEST_F(ScriptContextTest, ManyLabelsAreFoundByName) {
  constexpr int kLabels = 32500;
  for (int i = 1; i <= kLabels; ++i) Label("Marke" + std::to_string(i));
  EXPECT_TRUE(ctx_.InitializeLabels());
  EXPECT_EQ(ctx_.GetLabelIndex("MARKE1"), 1);
  EXPECT_EQ(ctx_.GetLabelIndex("marke32500"), kLabels);
  EXPECT_EQ(ctx_.GetLabelIndex("Marke3250*"), 3250);
  EXPECT_EQ(ctx_.GetLabelIndex("#32500"), kLabels);
  EXPECT_EQ(ctx_.GetLabelIndex("#32501"), -1);
}

TEST_F(ScriptContextTest, HostileLabelNamesNeitherCrashNorStall) {
  const std::string stars(5000, '*');
  const std::string brackets(5000, '[');
  const std::string longName = std::string(40000, 'L') + "x";
  Label(stars + "x");
  Label(brackets);
  const int32_t bracketPattern = Label("[*[*[*");
  const int32_t longLabel = Label(longName);
  EXPECT_EQ(ctx_.GetLabelIndex(longName), longLabel);
  EXPECT_EQ(ctx_.GetLabelIndex(std::string(40000, 'l') + "X"), longLabel);
  // The star label matches every name ending in "X" (the one nearest the start
  // wins); an unclosed "[" matches nothing.
  EXPECT_EQ(ctx_.GetLabelIndex(std::string(6000, 'y')), -1);
  EXPECT_EQ(ctx_.GetLabelIndex(std::string(6000, 'y') + "x"), 1);
  EXPECT_EQ(ctx_.GetLabelIndex(stars + "y" + stars), -1);
  EXPECT_EQ(ctx_.GetLabelIndex(brackets + "*"), -1);
  EXPECT_EQ(ctx_.GetLabelIndex("[*[*[*"), bracketPattern);
}

}  // namespace
}  // namespace qz
