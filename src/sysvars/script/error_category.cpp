#include "sysvars/script/error_category.h"

#include <optional>

#include "core/errors/error_report.h"
#include "core/errors/last_error.h"
#include "core/expressions/expression.h"
#include "core/substitution/inline_categories.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/system_error.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int16_t kAnswerAbort = 2;
constexpr int16_t kAnswerRetry = 4;
constexpr int16_t kAnswerIgnore = 5;

int32_t CodeOf(const std::string& argument) {
  const std::optional<int32_t> code = RoundToInt32(CalcExpr(argument));
  if (!code) RaiseError(err::kOverflow);
  return *code;
}

void SetAnswer(const std::string& value) {
  int16_t& answer = LastError().Answer;
  if (IsNumeric(value)) {
    const std::optional<int16_t> number = RoundToInt16(StrToNumber(value));
    if (!number) RaiseError(err::kOverflow);
    answer = *number;
    return;
  }
  const std::string word = UpperAnsi(value);
  if (word == "ABBRECHEN") answer = kAnswerAbort;
  if (word == "WIEDERHOLEN") answer = kAnswerRetry;
  if (word == "IGNORIEREN") answer = kAnswerIgnore;
}

}  // namespace

std::string SubstErrorProps(CategoryQuery& query) {
  std::string property = query.property;
  const std::string argument = TakeParenArg(property);
  if (property == "DLLFEHLER") return std::to_string(LastSystemError());
  if (property == "LETZTERDLLFEHLER") return std::to_string(SavedSystemError());
  if (property == "DLLFEHLERTEXT") {
    return SystemErrorText(argument.empty() ? LastSystemError() : CodeOf(argument));
  }
  if (property == "VBFEHLER") return ErrorDescription(CodeOf(argument));
  return SubstLastErrorProps(query);
}

void SetErrorProps(const SysVarName& name, std::string& value, std::string&) {
  const std::string& property = name.property;
  if (property ==
      "AUSL\xD6"
      "SEN") {
    ReportScriptError(value, "Ausgel\xF6ster Fehler");
  } else if (property == "BEHANDELN") {
    SetAnswer(value);
  }
}

}  // namespace qz
