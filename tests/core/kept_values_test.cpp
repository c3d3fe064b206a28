// References read by the reader of the values a category keeps, on a prepared
// line, against the same texts expanded as they are written: the expansion, the
// calculation (its bits, number text and pending error), the condition and the
// boxes are the same whatever the kept value is, whatever stands around the
// reference, and whether or not the reader of kept values answers it.
#include <gtest/gtest.h>

#include <QLocale>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/expressions/conditions.h"
#include "core/expressions/expression.h"
#include "core/run/dispatch.h"
#include "core/substitution/prepared_calculation.h"
#include "core/substitution/reference.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/dialog_automation.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

// The value the fake category keeps, and how often its full reader was asked.
std::string gFakeKept;
int gFakeFullReads = 0;

// The full reader: the kept value for WERT and NEIN, the preset for the rest.
std::string FakeFullReader(CategoryQuery& query) {
  ++gFakeFullReads;
  if (query.property == "WERT" || query.property == "NEIN") return gFakeKept;
  return query.preset;
}

// The reader of kept values answers WERT only, and only when it is not empty,
// as its contract asks.
bool FakeKeptReader(const Reference& parts, std::string& value) {
  if (parts.property != "WERT" || gFakeKept.empty()) return false;
  value = gFakeKept;
  return true;
}

const std::vector<std::string> kKeptValueTexts = {
    "[Qz.DATEI.WERT]",
    "[Qz.DATEI.WERT]=0",
    "[Qz.DATEI.WERT]=-1",
    "[Qz.DATEI.WERT]+1",
    "1-[Qz.DATEI.WERT]",
    "[Qz.DATEI.WERT]*[a]",
    "[a]-[Qz.DATEI.WERT]",
    "[Qz.DATEI.WERT]=[Qz.DATEI.WERT]",
    "x[Qz.DATEI.WERT]y",
    "[Qz.DATEI.WERT$]",
    "[Qz.DATEI.WERT]$",
    "[Qz.DATEI.WERT\xA7"
    "0.00]+1",
    "[Qz.Datei.wert]<>0",
    "[Qz.DATEI(2).WERT]",
    "[Qz.DATEI.WERT x]+1",
    "[Qz.DATEI.WERT x$]",
    "[DATEI.WERT]+1",
    "[Qz.DATEI.NEIN]+1",
    "[Qz.DATEI.ANDERS]",
    "[Qz.DATEI.WERT]/0",
    "[Qz.DATEI.WERT]]",
    "[[Qz.DATEI.WERT]]",
};

const std::vector<std::string> kKeptValues = {
    "0",  "-1",  "41", "-0", "007", "2147483648",     "1,5", "abc", "[a]", "a]", "[b", "", " 5",
    "5 ", "2*3", "a",  "-5", "1e3", "[Qz.DATEI.WERT]"};

class KeptValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    std::string answers;
    for (int i = 0; i < 2000; ++i) answers += "Ignorieren\n";
    dialogs_.Answer(answers);
    Dispatch().categories["DATEI"] = FakeFullReader;
    Dispatch().stateReaders["DATEI"] = FakeKeptReader;
    CurrentScript().Variables->SetVar("a", "3", true);
    CurrentScript().Variables->SetVar("b", "b", true);
    gFakeFullReads = 0;
  }
  void TearDown() override { SetDefaultLocale(previous_); }

  // What a text gives read each way: expanded, calculated, as a condition,
  // with the pending error each left and the boxes shown.
  struct Outcome {
    std::string expanded;
    uint64_t calculated = 0;
    std::string number;
    int32_t error = 0;
    bool condition = false;
    size_t boxes = 0;
    bool operator==(const Outcome&) const = default;
  };

  Outcome AsWritten(const std::string& text) {
    Outcome outcome;
    const size_t boxesBefore = dialogs_.Lines().size();
    outcome.expanded = SubstVars(text);
    qz::Run().gError.number = 99;
    const double value = CalcExpr(SubstVars(text));
    outcome.calculated = std::bit_cast<uint64_t>(value);
    outcome.number = FormatNumber(value);
    outcome.error = qz::Run().gError.number;
    clScriptLine line;
    line.SetOption(" ", text);
    outcome.condition = CheckCondition(line, SubstVars(text));
    outcome.boxes = dialogs_.Lines().size() - boxesBefore;
    return outcome;
  }

  Outcome Prepared(const clScriptLine& line) {
    Outcome outcome;
    const size_t boxesBefore = dialogs_.Lines().size();
    outcome.expanded = line.ExpandedOption(1);
    qz::Run().gError.number = 99;
    const double value = CalcOption(line, 1);
    outcome.calculated = std::bit_cast<uint64_t>(value);
    outcome.number = FormatNumber(value);
    outcome.error = qz::Run().gError.number;
    outcome.condition = CheckLineCondition(line);
    outcome.boxes = dialogs_.Lines().size() - boxesBefore;
    return outcome;
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
  test::AutomatedDialogs dialogs_{tree_.Path()};
  QLocale previous_;
};

TEST_F(KeptValuesTest, APreparedLineGivesWhatTheTextAsWrittenGives) {
  for (const std::string& text : kKeptValueTexts) {
    clScriptLine line;
    line.SetOption(" ", text);
    // The same line read again and again while the kept value changes.
    for (const std::string& value : kKeptValues) {
      gFakeKept = value;
      SCOPED_TRACE(text + " with the kept value \"" + value + "\"");
      const Outcome written = AsWritten(text);
      for (int read = 0; read < 2; ++read) {
        const Outcome prepared = Prepared(line);
        EXPECT_EQ(prepared.expanded, written.expanded);
        EXPECT_EQ(prepared.calculated, written.calculated)
            << prepared.number << " instead of " << written.number;
        EXPECT_EQ(prepared.number, written.number);
        EXPECT_EQ(prepared.error, written.error);
        EXPECT_EQ(prepared.condition, written.condition);
        EXPECT_EQ(prepared.boxes, written.boxes);
      }
    }
  }
}

// The table above would pass as well if every line took the full reader: a
// condition on a kept number is worked out without the expansion, and an
// expansion of one without the full reader.
TEST_F(KeptValuesTest, AKeptNumberIsReadWithoutTheFullReader) {
  clScriptLine condition;
  condition.SetOption(" ", "[Qz.DATEI.WERT]=0");
  clScriptLine text;
  text.SetOption(" ", "<[Qz.DATEI.WERT]>");
  for (const char* value : {"0", "-1", "17"}) {
    gFakeKept = value;
    EXPECT_TRUE(CalcPreparedDirectly(*condition.PreparedOption(1)).has_value()) << value;
    EXPECT_EQ(CheckLineCondition(condition), gFakeKept == "0");
    EXPECT_EQ(text.ExpandedOption(1), "<" + gFakeKept + ">");
  }
  EXPECT_EQ(gFakeFullReads, 0);
  // Without a reader of kept values the full reader answers.
  Dispatch().stateReaders.clear();
  clScriptLine later;
  later.SetOption(" ", "[Qz.DATEI.WERT]=0");
  EXPECT_FALSE(CalcPreparedDirectly(*later.PreparedOption(1)).has_value());
  EXPECT_FALSE(CheckLineCondition(later));
  EXPECT_EQ(gFakeFullReads, 1);
}

}  // namespace
}  // namespace qz
