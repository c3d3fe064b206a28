// The system-variable writer as far as it goes: the exit code of the SYSTEM
// category in the forms a name can take, and every other name left to the caller.
#include "sysvars/sysvar_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/variables/assign_cmd.h"
#include "core/state/exit_code.h"
#include "model/script/script_line.h"
#include "support/variable_fixture.h"
#include "sysvars/register_sysvars.h"

namespace qz {
namespace {

using vartest::VariableTest;

int32_t ExitCode() { return Rt().Get<ExitCodeState>().gExitCode; }

struct WriterCase {
  std::string name;  // upper-cased, as the variable context passes it
  std::string value;
  bool taken;
  int32_t exitCode;  // afterwards; it starts at 0
};

class SysVarWriterTest : public VariableTest, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(SysVarWriterTest, TakesTheExitCodeOnly) {
  const WriterCase& c = GetParam();
  std::string value = c.value;
  std::string trimmed = c.name;
  std::string original = c.value;
  EXPECT_EQ(SetSysVar(c.name, value, trimmed, original), c.taken) << c.name;
  EXPECT_EQ(ExitCode(), c.exitCode) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SysVarWriterTest,
    ::testing::Values(WriterCase{"SYSTEM.EXITCODE", "3+4", true, 7},
                      WriterCase{"SYSTEM.EXITCODE$", "7", true, 7},
                      WriterCase{"SYSTEM(1).EXITCODE", "7", true, 7},
                      WriterCase{"SYSTEM.EXITCODE(X)", "7", true, 7},
                      WriterCase{"SYSTEM.EXITCODE MIT ARGUMENTEN", "7", true, 7},
                      WriterCase{"SYSTEM.EXITCODE", "-1", true, -1},
                      WriterCase{"SYSTEM.EXITCODE", "2.5", true, 2},
                      WriterCase{"SYSTEM.EXITCODE", "3.5", true, 4},
                      WriterCase{"SYSTEM.EXITCODE", "3000000000", true, 0},
                      WriterCase{"SYSTEM.EXITCODE)(", "7", false, 0},
                      WriterCase{"QZ.SYSTEM.EXITCODE", "7", false, 0},
                      WriterCase{"SYSTEM.EXITCODES", "7", false, 0},
                      WriterCase{"SYSTEM.XYZ", "7", false, 0},
                      WriterCase{"SYSTEMX.EXITCODE", "7", false, 0},
                      WriterCase{"EXITCODE", "7", false, 0}, WriterCase{"", "7", false, 0}));

TEST_F(VariableTest, AssignmentsReachTheExitCodeThroughTheRegisteredWriter) {
  RegisterSysVars();
  clScriptLine line;
  line.SetOption("=", "System.ExitCode");
  line.SetOption(" ", "3+4");
  AssignCmd(line);
  EXPECT_EQ(ExitCode(), 7);
  EXPECT_TRUE(Vars().Vars().empty());

  // Behind "Qz." a category is not recognised: the name becomes a variable.
  line.SetOption("=", "Qz.SYSTEM.EXITCODE");
  line.SetOption(" ", "9");
  AssignCmd(line);
  EXPECT_EQ(ExitCode(), 7);
  EXPECT_EQ(Vars().GetVar("qz.system.exitcode"), "9");
}

}  // namespace
}  // namespace qz
