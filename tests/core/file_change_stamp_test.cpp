// The file change stamp moves before every command that may change files and
// stays for the commands that only compute, branch, loop and read.
#include "core/run/file_change_stamp.h"

#include <gtest/gtest.h>

#include "model/script/command_numbers.h"

namespace qz::test {
namespace {

TEST(FileChangeStamp, MovesForCommandsThatMayChangeFilesOnly) {
  const struct {
    int32_t command;
    bool moves;
  } cases[] = {
      {kAssignCommand, false},
      {kLoopStartCommand, false},
      {kLoopEndCommand, false},
      {kIfCommand, false},
      {kElseCommand, false},
      {kEndIfCommand, false},
      {kReadFileCommand, false},
      {kTextOperationCommand, false},
      {kReturnCommand, false},
      {kWriteFileCommand, true},
      {kCopyFilesCommand, true},
      {kFileOperationCommand, true},
      {kIniFileCommand, true},
      {kRunProgramCommand, true},
      {kWaitCommand, true},
      {kCallCommand, true},
      {kFunctionCallCommand, true},
      {kExtensionCommand, true},
      {kLastBuiltinCommand + 1, true},
      {0, true},
  };
  for (const auto& c : cases) {
    const uint64_t before = FileChangeStamp();
    NoteCommandForFileChanges(c.command);
    EXPECT_EQ(FileChangeStamp() != before, c.moves) << "command " << c.command;
  }
}

TEST(FileChangeStamp, MarkingAlwaysMoves) {
  const uint64_t before = FileChangeStamp();
  MarkFilesMayHaveChanged();
  const uint64_t once = FileChangeStamp();
  MarkFilesMayHaveChanged();
  EXPECT_NE(once, before);
  EXPECT_NE(FileChangeStamp(), once);
}

}  // namespace
}  // namespace qz::test
