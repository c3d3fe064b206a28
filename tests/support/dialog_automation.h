#pragma once
// Routes every box of the dialog service into a log file in a folder and takes
// the answers from a file there, for tests that run code showing boxes in this
// process. The interactive service is restored when the object goes.
//
//   qz::test::AutomatedDialogs dialogs(tree.Path());
//   dialogs.Answer("Ja\nIgnorieren\n");
//   RunSomething();
//   EXPECT_EQ(dialogs.Lines().at(0).at(1), "Titel");
#include <string>
#include <vector>

#include "support/script_harness.h"

namespace qz::test {

class AutomatedDialogs {
 public:
  // folder: a native folder path (with or without a trailing "/").
  explicit AutomatedDialogs(std::string folder);
  ~AutomatedDialogs();
  AutomatedDialogs(const AutomatedDialogs&) = delete;
  AutomatedDialogs& operator=(const AutomatedDialogs&) = delete;

  // Answers for the boxes still to come, one a line; starts a new, empty log.
  void Answer(const std::string& answerLines);
  // The boxes logged so far, each as its raw TAB-separated fields (kind, title,
  // text, buttons, answer, ...), escapes kept.
  std::vector<std::vector<std::string>> Lines() const;
  // The same with the escapes undone.
  std::vector<DialogEntry> Entries() const;

 private:
  std::string logPath_;
  std::string answersPath_;
};

}  // namespace qz::test
