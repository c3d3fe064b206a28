#include "sysvars/writer/state_keywords.h"

#include <optional>

#include "core/calls/label_calls.h"
#include "core/expressions/expression.h"
#include "core/state/app_object.h"
#include "core/state/sys_state.h"
#include "model/codecs/code.h"
#include "model/script/run_state.h"
#include "platform/fault.h"
#include "platform/random_numbers.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int16_t kFirstAnswer = 0;
constexpr int16_t kLastAnswer = 6;
// The answer stored for any number outside the answers a box can give.
constexpr int16_t kOtherAnswer = 7;
constexpr std::string_view kStateLineBreak = "\r\n";

bool Truth(const std::string& value) { return CalcExpr(value) != 0; }

}  // namespace

void WriteBoxAnswer(const SysVarName&, std::string& value, std::string&) {
  const std::optional<int16_t> answer = RoundToInt16(StrToNumber(value));
  if (!answer) RaiseError(err::kOverflow);
  const bool known = *answer >= kFirstAnswer && *answer <= kLastAnswer;
  Run().gMsgBoxResult = known ? *answer : kOtherAnswer;
}

void WriteKeepWindowOpen(const SysVarName&, std::string& value, std::string&) {
  SysState().KeepWindowOpen = Truth(value);
}

void WriteKeepProgramRunning(const SysVarName&, std::string& value, std::string&) {
  SysState().KeepProgramRunning = Truth(value);
}

void WriteRandomStart(const SysVarName&, std::string& value, std::string&) {
  SeedRandom(CalcExpr(value));
}

void WriteBase64Alphabet(const SysVarName&, std::string& value, std::string&) {
  gCode().SetCodeString(value);
}

void WriteHelpFile(const SysVarName&, std::string& value, std::string&) { App().HelpFile = value; }

void WriteDefaultObject(const SysVarName&, std::string& value, std::string&) {
  std::string& objects = SysState().DefaultObjects;
  if (value.empty()) {
    const size_t lineBreak = objects.rfind(kStateLineBreak);
    objects.erase(lineBreak == std::string::npos ? 0 : lineBreak);
  } else if (EqualsNoCase(value, "RESET")) {
    objects.clear();
  } else {
    if (!objects.empty()) objects += kStateLineBreak;
    objects += UpperAnsi(value);
  }
}

void WriteCallLabel(const SysVarName&, std::string& value, std::string&) {
  int16_t mode = eventmode::kEvent;
  CallEventLabel(value, mode, false);
}

}  // namespace qz
