// The inline commands of the run loop: the message box and the input box with
// their answers, cancel rules and program counter, the routing of fonts,
// shortcuts, the file search and the file commands' error reports, and the key
// syntax check of the send-keys command.
#include "commands/inline/inline_commands.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "commands/inline/register_inline_commands.h"
#include "commands/variables/register_variables.h"
#include "core/errors/last_error.h"
#include "core/run/dispatch.h"
#include "core/run/run_preparation.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "display/commands/send_keys_cmd.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

constexpr int32_t kMark = 2;
constexpr int32_t kAssign = 22;
const std::string kDefault = "\xAE";  // the option of a default text or second file

class InlineCommands : public RunFixture {
 protected:
  InlineCommands() { Register(); }

  void Register() {
    Dispatch().commands[kMessageBoxCommand] = MessageBoxCmd;
    Dispatch().commands[kInputBoxCommand] = InputBoxCmd;
    Dispatch().commands[kSendKeysCommand] = SendKeysCmd;
    Dispatch().commands[kFontCommand] = FontCmd;
    Dispatch().commands[kShortcutCommand] = ShortcutCmd;
    Dispatch().commands[kFileSearchCommand] = FileSearchStep;
    Dispatch().commands[kWriteFileCommand] = WriteFileStep;
    Dispatch().commands[kReadFileCommand] = ReadFileStep;
    Windows().InputDialog = InputDialog;
    RegisterVariables();
    // The marker records its line and the variable the test watches.
    Dispatch().commands[kMark] = [this](clScriptLine&) {
      executed_.push_back(qz::Run().gCurLine);
      if (!watched_.empty()) seen_ = CurrentScript().Variables->GetVar(watched_);
      return 0;
    };
  }

  // A line that sets a variable before the command runs.
  void Set(const std::string& name, const std::string& value) {
    Line(kAssign, {" " + value, "=" + name});
  }

  clScriptLine& Line(int32_t command, std::initializer_list<std::string> options) {
    clScriptLine& line = AddLine(command);
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    return line;
  }
  // Runs the script so far, one line of a command and a marker; true when the
  // marker ran.
  bool RunOne(int32_t command, std::initializer_list<std::string> options) {
    Line(command, options);
    AddLine(kMark);
    result_ = RunFrom(1);
    return !executed_.empty();
  }

  std::optional<int> result_;
  std::string watched_;  // the variable the marker reads into seen_
  std::string seen_;
};

// --- Message box ---

TEST_F(InlineCommands, AMessageBoxWithoutStyleIsAnOkBoxWithoutIcon) {
  Answer({"OK"});
  Set("Wer", "Welt");
  EXPECT_TRUE(RunOne(kMessageBoxCommand, {" Hallo [Wer]", "TTitel"}));
  const auto boxes = dialogs_.Lines();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0][1], "Titel");
  EXPECT_EQ(boxes[0][2], "Hallo Welt");
  EXPECT_EQ(boxes[0][3], "OK");
  EXPECT_EQ(boxes[0][5], "none");
  EXPECT_EQ(qz::Run().gMsgBoxResult, mb::kAnswerOk);
}

TEST_F(InlineCommands, TheButtonSetComesFromBAndTheOtherStyleFlagsFromM) {
  Answer({"Nein"});
  EXPECT_TRUE(RunOne(kMessageBoxCommand, {" Frage?", "B12", "M48"}));
  const auto boxes = dialogs_.Lines();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0][3], "Ja|Nein");  // 12 and 7 is 4: Yes and No
  EXPECT_EQ(boxes[0][5], "warning");
  EXPECT_EQ(qz::Run().gMsgBoxResult, mb::kAnswerNo);
}

TEST_F(InlineCommands, CancelEndsTheProgramUnlessBHasTheBitEight) {
  Answer({"2"});
  EXPECT_FALSE(RunOne(kMessageBoxCommand, {" Weiter?", "B1"}));
  EXPECT_EQ(result_, 0);

  FreshRuntime();
  Register();
  Answer({"2"});
  EXPECT_TRUE(RunOne(kMessageBoxCommand, {" Weiter?", "B9"}));
  EXPECT_EQ(qz::Run().gMsgBoxResult, mb::kAnswerCancel);
}

TEST_F(InlineCommands, ConditionCSkipsTheBoxWhenItIsZeroAndShowsItWhenEmpty) {
  qz::Run().gMsgBoxResult = 42;
  EXPECT_TRUE(RunOne(kMessageBoxCommand, {" Text", "C1-1"}));
  EXPECT_TRUE(Dialogs().empty());
  FreshRuntime();
  Register();
  EXPECT_TRUE(RunOne(kMessageBoxCommand, {" Text", "C "}));
  EXPECT_EQ(Dialogs().size(), 1u);
}

TEST_F(InlineCommands, CaptionsOfOptionUGoToTheBoxWithOwnButtons) {
  std::vector<std::string> call;
  System().MsgBoxCustomButtons = [&call](const std::string& text, int32_t style,
                                         const std::string& title, const std::string& captions) {
    call = {text, std::to_string(style), title, captions};
    return mb::kAnswerRetry;
  };
  EXPECT_TRUE(RunOne(kMessageBoxCommand, {" Text", "TT", "B2", "M32", "UEins~~Zwei~~Drei"}));
  EXPECT_EQ(call, (std::vector<std::string>{"Text", "34", "T", "Eins~~Zwei~~Drei"}));
  EXPECT_EQ(qz::Run().gMsgBoxResult, mb::kAnswerRetry);
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(InlineCommands, AStopWhileTextOrTitleIsExpandedLeavesTheRunBeforeTheBox) {
  for (const char* stopAt : {"Text", "Titel"}) {
    FreshRuntime();
    Register();
    SetSubstitution([stopAt](const std::string& text, bool, bool) {
      if (text == stopAt) qz::Run().gStop = true;
      return text;
    });
    EXPECT_FALSE(RunOne(kMessageBoxCommand, {" Text", "TTitel"})) << stopAt;
    EXPECT_EQ(result_, 0) << stopAt;
    EXPECT_TRUE(Dialogs().empty()) << stopAt;
  }
}

TEST_F(InlineCommands, TheAnswerIsYesAfterTheRunPreparation) {
  RegisterInlineCommands();
  qz::Run().gMsgBoxResult = 0;
  PrepareRun();
  EXPECT_EQ(qz::Run().gMsgBoxResult, mb::kAnswerYes);
}

// --- Input box ---

TEST_F(InlineCommands, TheInputBoxSetsTheVariableToTheTypedText) {
  Answer({"Anna"});
  watched_ = "Name";
  EXPECT_TRUE(RunOne(kInputBoxCommand, {" Ihr Name?", "=Name", kDefault + "Bert"}));
  EXPECT_EQ(seen_, "Anna");
  const auto boxes = dialogs_.Lines();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0][0], "InputBox");
  EXPECT_EQ(boxes[0][1], "Eingabe");
  EXPECT_EQ(boxes[0][2], "Ihr Name?");
  EXPECT_EQ(boxes[0][5], "Bert");
  EXPECT_EQ(boxes[0][6], "text");
}

TEST_F(InlineCommands, AnEmptyAnswerStaysEmptyAndOptionPAsksForAPassword) {
  Answer({""});
  watched_ = "K";
  seen_ = "nicht gelesen";
  EXPECT_TRUE(RunOne(kInputBoxCommand, {" Kennwort", "=K", kDefault + "alt", "P", "UAnmeldung"}));
  EXPECT_EQ(seen_, "");
  const auto boxes = dialogs_.Lines();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0][1], "Anmeldung");
  EXPECT_EQ(boxes[0][6], "password");
}

TEST_F(InlineCommands, ACancelledInputBoxEndsTheProgramUnlessOptionN) {
  for (const char* cancel : {"<Abbrechen>", "~~"}) {
    FreshRuntime();
    Register();
    Answer({cancel});
    EXPECT_FALSE(RunOne(kInputBoxCommand, {" Name?", "=Name"})) << cancel;
    EXPECT_EQ(result_, 0);

    FreshRuntime();
    Register();
    Set("Name", "vorher");
    Answer({cancel});
    watched_ = "Name";
    EXPECT_TRUE(RunOne(kInputBoxCommand, {" Name?", "=Name", "N"})) << cancel;
    EXPECT_EQ(seen_, "") << cancel;
  }
}

TEST_F(InlineCommands, TheInputBoxPutsTheProgramCounterBack) {
  Windows().InputDialog = [](std::string& value, const std::string&, const std::string&, int16_t) {
    qz::Run().gCurLine = 70000;  // an event routine moved the counter meanwhile
    value = "x";
  };
  watched_ = "V";
  EXPECT_TRUE(RunOne(kInputBoxCommand, {" ?", "=V"}));
  EXPECT_EQ(executed_, (std::vector<int32_t>{2}));
  EXPECT_EQ(seen_, "x");
}

TEST_F(InlineCommands, TheDialogInputBoxKeepsTheDefaultOnAnEmptyAnswerWithoutFlagTwo) {
  Answer({"", "<Abbrechen>"});
  std::string value = "alt";
  InputDialog(value, "?", "T", 0);
  EXPECT_EQ(value, "alt");
  InputDialog(value, "?", "T", 0);
  EXPECT_EQ(value, "alt");
  EXPECT_TRUE(SysState().InputCancelled);
}

// --- Routing to the handlers of other subsystems ---

TEST_F(InlineCommands, FontsGoToInstallFontOnlyWhenTheTestedFileExists) {
  std::vector<std::pair<std::string, int16_t>> calls;
  System().InstallFont = [&calls](const std::string& file, int16_t mode) {
    calls.emplace_back(file, mode);
  };
  const std::string font = tree_.Write("schrift.ttf", "x");
  const std::string missing = tree_.Path("fehlt.ttf");
  Line(kFontCommand, {" schrift.ttf", kDefault + font});
  Line(kFontCommand, {" schrift.ttf", kDefault + font, "D"});
  Line(kFontCommand, {" schrift.ttf", kDefault + font, "D", "T"});
  Line(kFontCommand, {" schrift.ttf", kDefault + missing});
  AddLine(kMark);
  RunFrom(1);
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, int16_t>>{
                       {"schrift.ttf", 1}, {"schrift.ttf", 0}, {"schrift.ttf", 2}}));
}

TEST_F(InlineCommands, ShortcutsGoToCreateShortcutWithTheirKind) {
  std::vector<std::vector<std::string>> calls;
  System().CreateShortcut = [&calls](const std::string& target, const std::string& link,
                                     const std::string& folder, const std::string& icon,
                                     const std::string& description, const std::string& arguments,
                                     int16_t kind, const std::string& workingDir) {
    calls.push_back(
        {target, link, folder, icon, description, arguments, std::to_string(kind), workingDir});
  };
  const std::string folder = "\xAF";
  const std::string icon = "\xB0";
  Line(kShortcutCommand,
       {" ziel", kDefault + "name", folder + "ordner", icon + "icon;2", "Dtext", "A-x", "W/tmp"});
  Line(kShortcutCommand, {" ziel", "I"});
  Line(kShortcutCommand, {" ziel", "I", "G"});
  AddLine(kMark);
  RunFrom(1);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"ziel", "name", "ordner", "icon;2", "text", "-x",
                                                "0", "/tmp"}));
  EXPECT_EQ(calls[1][6], "1");
  EXPECT_EQ(calls[2][6], "2");
}

TEST_F(InlineCommands, TheFileSearchStartsWithEmptyResultsAndTheExpandedPath) {
  SysState().SearchList = "alt";
  SysState().SearchAbort = true;
  std::string searched;
  System().FileSearchCmd = [&searched](clScriptLine&, std::string& path) {
    EXPECT_TRUE(SysState().SearchList.empty());
    EXPECT_FALSE(SysState().SearchAbort);
    searched = path;
  };
  Set("Ordner", "daten");
  EXPECT_TRUE(RunOne(kFileSearchCommand, {" /[Ordner]"}));
  EXPECT_EQ(searched, "/daten");
}

TEST_F(InlineCommands, AFailingFileCommandIsReportedWithItsNumberAndPath) {
  struct Case {
    int32_t command;
    const char* message;
  };
  for (const Case& c : {Case{kWriteFileCommand, "Fehlschlag beim Schreiben in Datei"},
                        Case{kReadFileCommand, "Fehlschlag beim Lesen aus Datei"}}) {
    FreshRuntime();
    Register();
    const CommandHandler failing = [](clScriptLine&) { return 53; };
    System().WriteFileCmd = failing;
    System().ReadFileCmd = failing;
    Answer({"Ignorieren"});
    EXPECT_TRUE(RunOne(c.command, {" /daten/brief.txt"}));
    const std::vector<DialogEntry> boxes = Dialogs();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Fehler");
    EXPECT_NE(boxes[0].text.find(std::string(c.message) + "\r\n/daten/brief.txt"),
              std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(LastError().Number, 53);
  }
}

TEST_F(InlineCommands, ASucceedingOrMissingFileCommandReportsNothing) {
  System().WriteFileCmd = [](clScriptLine&) { return 0; };
  Line(kWriteFileCommand, {" a.txt"});
  EXPECT_TRUE(RunOne(kReadFileCommand, {" a.txt"}));
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(InlineCommands, KeysThatBreakTheSyntaxFailTheStep) {
  for (const char* keys : {"{NICHTDA}", "{ENTER", "+", "(ab", "ab)", "{LEFT x}"}) {
    EXPECT_THROW(SendKeysCmd(Line(kSendKeysCommand, {std::string(" ") + keys})), ScriptFault)
        << keys;
  }
  EXPECT_NO_THROW(SendKeysCmd(Line(kSendKeysCommand, {" Hallo{ENTER}"})));
  EXPECT_TRUE(Dialogs().empty());
}

}  // namespace
}  // namespace qz::test
