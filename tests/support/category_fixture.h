#pragma once
// The frame of the system-variable category tests: a fresh runtime with the
// category readers and writers registered, a pinned locale (English unless the
// test names another), and reads and writes as a script makes them.
#include <gtest/gtest.h>

#include <QLocale>
#include <string>
#include <vector>

#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz::test {

// A reference and the value it must read.
struct ReadCase {
  std::string reference;
  std::string value;
};

class CategoryTest : public ::testing::Test {
 protected:
  explicit CategoryTest(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates)) {
    SetDefaultLocale(locale);
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  ~CategoryTest() override { SetDefaultLocale(previousLocale_); }

  clVarContext& Vars() { return *CurrentScript().Variables; }
  // An assignment as a script writes it, through the system-variable writer.
  void Write(const std::string& name, const std::string& value) { Vars().SetVar(name, value); }
  static std::string Read(const std::string& text) { return SubstVars(text); }
  static void ExpectReads(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) EXPECT_EQ(SubstVars(c.reference), c.value) << c.reference;
  }

 private:
  QLocale previousLocale_;
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

}  // namespace qz::test
