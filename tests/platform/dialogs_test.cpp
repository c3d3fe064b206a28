// The dialog service's automated mode: answers file, dialog log and the stderr
// fallback. The test binary runs on the offscreen platform, so no box is shown.
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qz {
namespace {

using Fields = std::vector<std::string>;

class DialogServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ClearEnvironment();
  }
  void TearDown() override { ClearEnvironment(); }

  static void ClearEnvironment() {
    unsetenv("QUAZOR_DIALOG_LOG");
    unsetenv("QUAZOR_DIALOG_ANSWERS");
    ResetDialogService();
  }

  std::string PathOf(const char* name) const { return dir_.filePath(name).toStdString(); }

  void WriteFile(const char* name, const std::string& content) const {
    std::ofstream(PathOf(name), std::ios::binary) << content;
  }

  std::string ReadFile(const char* name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // Logs to "dialogs.log"; with answers, they come from "answers.txt".
  void Automate(const std::optional<std::string>& answers = std::nullopt) {
    setenv("QUAZOR_DIALOG_LOG", PathOf("dialogs.log").c_str(), 1);
    if (answers) {
      WriteFile("answers.txt", *answers);
      setenv("QUAZOR_DIALOG_ANSWERS", PathOf("answers.txt").c_str(), 1);
    }
    ResetDialogService();
  }

  std::vector<Fields> LogLines(const char* name = "dialogs.log") const {
    std::vector<Fields> lines;
    std::istringstream log(ReadFile(name));
    std::string line;
    while (std::getline(log, line)) {
      Fields fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      lines.push_back(fields);
    }
    return lines;
  }

  QTemporaryDir dir_;
};

struct StyleCase {
  int style;
  const char* captions;
  const char* icon;
  const char* defaultNumber;
  int defaultAnswer;
};

TEST_F(DialogServiceTest, StyleChoosesButtonsIconAndDefault) {
  const StyleCase cases[] = {
      {mb::kOk, "OK", "none", "1", mb::kAnswerOk},
      {mb::kOkCancel | mb::kIconError, "OK|Abbrechen", "error", "1", mb::kAnswerOk},
      {mb::kAbortRetryIgnore | mb::kIconWarning | mb::kDefaultButton3,
       "Abbrechen|Wiederholen|Ignorieren", "warning", "3", mb::kAnswerIgnore},
      {mb::kYesNoCancel | mb::kIconQuestion | mb::kDefaultButton2, "Ja|Nein|Abbrechen", "question",
       "2", mb::kAnswerNo},
      {mb::kYesNo | mb::kIconInformation, "Ja|Nein", "information", "1", mb::kAnswerYes},
      {mb::kRetryCancel | mb::kDefaultButton2, "Wiederholen|Abbrechen", "none", "2",
       mb::kAnswerCancel},
      // A default beyond the box's buttons selects the first.
      {mb::kYesNo | mb::kDefaultButton4, "Ja|Nein", "none", "1", mb::kAnswerYes},
      {mb::kOk | mb::kDefaultButton2, "OK", "none", "1", mb::kAnswerOk},
      // Button sets without a number here show OK; modality flags change nothing.
      {9, "OK", "none", "1", mb::kAnswerOk},
      {mb::kYesNo | 4096, "Ja|Nein", "none", "1", mb::kAnswerYes},
      {mb::kOk | 80, "OK", "none", "1", mb::kAnswerOk},
  };
  Automate();
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(MessageBox("Text", "Titel", c.style), c.defaultAnswer);
  }
  std::vector<Fields> lines = LogLines();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(cases[i].style);
    std::string answer = lines[i].size() > 4 ? lines[i][4] : "";
    EXPECT_EQ(lines[i], (Fields{"MsgBox", "Titel", "Text", cases[i].captions, answer, cases[i].icon,
                                cases[i].defaultNumber}));
  }
  EXPECT_EQ(lines[3][4], "Nein");
  EXPECT_EQ(lines[2][4], "Ignorieren");
}

TEST_F(DialogServiceTest, AnswersAreTakenInOrderAcrossBoxes) {
  WriteFile("dialogs.log", "vorher\n");
  Automate("nein\r\nWIEDERHOLEN\n  Ja  \nabbrechen\nHallo Welt\r\n7\n");
  EXPECT_EQ(MessageBox("a", "t", mb::kYesNoCancel), mb::kAnswerNo);
  EXPECT_EQ(MessageBox("b", "t", mb::kAbortRetryIgnore), mb::kAnswerRetry);
  EXPECT_EQ(MessageBox("c", "t", mb::kYesNo), mb::kAnswerYes);
  EXPECT_EQ(MessageBox("d", "t", mb::kAbortRetryIgnore), mb::kAnswerAbort);
  EXPECT_EQ(InputBox("e", "t", "Vorgabe"), std::optional<std::string>("Hallo Welt"));
  EXPECT_EQ(MessageBox("f", "t", mb::kYesNo), mb::kAnswerNo);

  std::vector<Fields> lines = LogLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], Fields{"vorher"});
  std::vector<std::string> answers;
  for (size_t i = 1; i < lines.size(); ++i) answers.push_back(lines[i].at(4));
  EXPECT_EQ(answers, (Fields{"Nein", "Wiederholen", "Ja", "Abbrechen", "Hallo Welt", "Nein"}));
  EXPECT_EQ(lines[5],
            (Fields{"InputBox", "t", "e", "OK|Abbrechen", "Hallo Welt", "Vorgabe", "text"}));
}

TEST_F(DialogServiceTest, AnswerThatIsNotOnTheBoxGivesTheDefault) {
  struct Case {
    int style;
    int expected;
  };
  const Case cases[] = {
      {mb::kOkCancel, mb::kAnswerOk},                                   // "Ja"
      {mb::kYesNo | mb::kDefaultButton2, mb::kAnswerNo},                // "1"
      {mb::kOk, mb::kAnswerOk},                                         // "7"
      {mb::kYesNo, mb::kAnswerYes},                                     // "8"
      {mb::kRetryCancel | mb::kDefaultButton2, mb::kAnswerCancel},      // "-4"
      {mb::kYesNoCancel | mb::kDefaultButton3, mb::kAnswerCancel},      // "vielleicht"
      {mb::kAbortRetryIgnore | mb::kDefaultButton2, mb::kAnswerRetry},  // ""
      {mb::kYesNo | mb::kDefaultButton2, mb::kAnswerNo},                // "99999999999999999999"
  };
  Automate("Ja\n1\n7\n8\n-4\nvielleicht\n\n99999999999999999999\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(MessageBox("x", "t", c.style), c.expected);
  }
}

TEST_F(DialogServiceTest, MissingOrUsedUpAnswersGiveTheDefaults) {
  setenv("QUAZOR_DIALOG_ANSWERS", PathOf("fehlt.txt").c_str(), 1);
  Automate();
  EXPECT_EQ(MessageBox("x", "t", mb::kYesNo | mb::kDefaultButton2), mb::kAnswerNo);
  EXPECT_EQ(InputBox("x", "t", "Vorgabe"), std::optional<std::string>("Vorgabe"));

  Automate("Ja\n");
  EXPECT_EQ(MessageBox("x", "t", mb::kYesNo | mb::kDefaultButton2), mb::kAnswerYes);
  EXPECT_EQ(MessageBox("x", "t", mb::kYesNo | mb::kDefaultButton2), mb::kAnswerNo);
  EXPECT_EQ(InputBox("x", "t", ""), std::optional<std::string>(""));
}

TEST_F(DialogServiceTest, LogEscapesControlsAndWritesUtf8) {
  const std::string sizeAnsi =
      "Gr\xF6\xDF"
      "e";
  const std::string sizeUtf8 =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  const std::string streetAnsi =
      "Stra\xDF"
      "e";
  const std::string streetUtf8 =
      "Stra\xC3\x9F"
      "e";
  Automate("OK\n" + streetUtf8 + "\n");
  MessageBox("a\r\nb\tc\\d", sizeAnsi, mb::kOk);
  EXPECT_EQ(InputBox("Name?", "t", ""), streetAnsi);
  EXPECT_EQ(ReadFile("dialogs.log"), "MsgBox\t" + sizeUtf8 +
                                         "\ta\\r\\nb\\tc\\\\d\tOK\tOK\tnone\t1\n"
                                         "InputBox\tt\tName?\tOK|Abbrechen\t" +
                                         streetUtf8 + "\t\ttext\n");
}

TEST_F(DialogServiceTest, InputBoxCancelAndPassword) {
  Automate("<Abbrechen>\ngeheim\n");
  EXPECT_EQ(InputBox("Wert?", "t", "alt"), std::nullopt);
  EXPECT_EQ(InputBox("Kennwort?", "t", "abc", true), std::optional<std::string>("geheim"));
  std::vector<Fields> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            (Fields{"InputBox", "t", "Wert?", "OK|Abbrechen", "<Abbrechen>", "alt", "text"}));
  // A password never reaches the log in the clear.
  EXPECT_EQ(lines[1],
            (Fields{"InputBox", "t", "Kennwort?", "OK|Abbrechen", "******", "***", "password"}));
}

TEST_F(DialogServiceTest, ResetPicksUpAChangedEnvironment) {
  Automate("Nein\nNein\n");
  EXPECT_EQ(MessageBox("x", "t", mb::kYesNo), mb::kAnswerNo);

  WriteFile("andere.txt", "Abbrechen\n");
  setenv("QUAZOR_DIALOG_LOG", PathOf("anderes.log").c_str(), 1);
  setenv("QUAZOR_DIALOG_ANSWERS", PathOf("andere.txt").c_str(), 1);
  ResetDialogService();
  EXPECT_EQ(MessageBox("y", "t", mb::kYesNoCancel), mb::kAnswerCancel);

  EXPECT_EQ(LogLines("dialogs.log").size(), 1u);
  ASSERT_EQ(LogLines("anderes.log").size(), 1u);
  EXPECT_EQ(LogLines("anderes.log")[0].at(2), "y");
}

TEST_F(DialogServiceTest, WithoutDisplayOrLogBoxesGoToStderr) {
  WriteFile("answers.txt", "Wiederholen\n");
  setenv("QUAZOR_DIALOG_ANSWERS", PathOf("answers.txt").c_str(), 1);
  ResetDialogService();
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox("Zeile\r\nzwei", "Titel", mb::kRetryCancel), mb::kAnswerRetry);
  EXPECT_EQ(MessageBox("Frage", "Titel", mb::kYesNo | mb::kDefaultButton2), mb::kAnswerNo);
  EXPECT_EQ(InputBox("Name?", "Eingabe", "Vorgabe"), std::optional<std::string>("Vorgabe"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "MsgBox: Titel: Zeile\\r\\nzwei -> Wiederholen\n"
            "MsgBox: Titel: Frage -> Nein\n"
            "InputBox: Eingabe: Name? -> Vorgabe\n");
}

TEST_F(DialogServiceTest, UnwritableLogStillAnswersAndSaysSo) {
  setenv("QUAZOR_DIALOG_LOG", PathOf("fehlt/dialogs.log").c_str(), 1);
  ResetDialogService();
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox("x", "t", mb::kOkCancel), mb::kAnswerOk);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("dialog log"), std::string::npos) << said;
  EXPECT_NE(said.find("MsgBox: t: x -> OK"), std::string::npos) << said;
}

}  // namespace
}  // namespace qz
