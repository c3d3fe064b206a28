// AUFRUF in a run: the label runs at once as an event routine, nested in the
// line that assigns it, and the run goes on after that line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/script/command_numbers.h"
#include "support/flow_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz::test {
namespace {

using Lines = std::vector<int32_t>;

class CallKeyword : public FlowFixture {
 protected:
  CallKeyword() {
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  void CallLabel(const std::string& label) { Add(kAssign, {" " + label, "=Aufruf"}); }
};

TEST_F(CallKeyword, TheLabelRunsAsAnEventRoutine) {
  CallLabel("Ereignis");      // 1
  Mark();                     // 2
  Add(kLeaveCommand, {"C"});  // 3
  Label("Ereignis");          // 4
  Mark();                     // 5
  CallLabel("Ereignis");      // 6: the routine under way is not started again
  CallLabel("Fehlt");         // 7: no such label, nothing runs
  Add(kReturnCommand);        // 8
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (Lines{5, 2}));
  EXPECT_TRUE(CurrentScript().Variables->Vars().empty());
}

}  // namespace
}  // namespace qz::test
