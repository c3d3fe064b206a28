#pragma once
// The frame of the variable tests: a fresh runtime, a pinned English locale, and
// a substitution that expands every "[name]" from the current script's variables
// (the real substitution lives elsewhere; the commands here only call it).
#include <gtest/gtest.h>

#include <QLocale>
#include <string>

#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"

namespace qz::vartest {

inline std::string ExpandFromVariables(const std::string& text, bool, bool) {
  std::string expanded;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find('[', pos);
    const size_t close = open == std::string::npos ? open : text.find(']', open);
    if (close == std::string::npos) break;
    expanded.append(text, pos, open - pos);
    expanded += CurrentScript().Variables->GetVar(text.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
  if (pos < text.size()) expanded.append(text, pos);
  return expanded;
}

class VariableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    SetSubstitution(ExpandFromVariables);
  }
  void TearDown() override { SetDefaultLocale(previousLocale_); }

  clVarContext& Vars() { return *CurrentScript().Variables; }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  QLocale previousLocale_;
};

}  // namespace qz::vartest
