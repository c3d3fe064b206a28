#include "support/dialog_automation.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/dialogs/dialogs.h"

namespace qz::test {
namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

AutomatedDialogs::AutomatedDialogs(std::string folder)
    : logPath_(WithSlash(folder) + "dialogs.log"),
      answersPath_(WithSlash(folder) + "answers.txt") {
  Answer("");
}

AutomatedDialogs::~AutomatedDialogs() {
  unsetenv("QUAZOR_DIALOG_LOG");
  unsetenv("QUAZOR_DIALOG_ANSWERS");
  ResetDialogService();
}

void AutomatedDialogs::Answer(const std::string& answerLines) {
  std::ofstream(answersPath_, std::ios::binary | std::ios::trunc) << answerLines;
  std::ofstream(logPath_, std::ios::binary | std::ios::trunc);
  setenv("QUAZOR_DIALOG_LOG", logPath_.c_str(), 1);
  setenv("QUAZOR_DIALOG_ANSWERS", answersPath_.c_str(), 1);
  ResetDialogService();
}

std::vector<std::vector<std::string>> AutomatedDialogs::Lines() const {
  std::ifstream file(logPath_, std::ios::binary);
  std::vector<std::vector<std::string>> boxes;
  for (std::string line; std::getline(file, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    boxes.push_back(fields);
  }
  return boxes;
}

std::vector<DialogEntry> AutomatedDialogs::Entries() const { return ReadDialogLog(logPath_); }

}  // namespace qz::test
