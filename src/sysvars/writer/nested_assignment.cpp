#include "sysvars/writer/nested_assignment.h"

#include <memory>

#include "model/script/script_state.h"
#include "platform/runtime.h"

namespace qz {
namespace {

struct NestingState {
  int depth = 0;
};

class Nesting {
 public:
  Nesting() : depth_(CurrentState<NestingState>().depth) { ++depth_; }
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
  bool TooDeep() const { return depth_ > kMaxNestedAssignments; }

 private:
  int& depth_;
};

}  // namespace

void AssignNested(const std::string& name, std::string value) {
  const Nesting nesting;
  if (nesting.TooDeep()) return;
  const std::shared_ptr<clVarContext> variables = CurrentScript().Variables;
  variables->SetVar(name, std::move(value));
}

}  // namespace qz
