#include "core/expressions/conditions.h"

#include <optional>
#include <string>

#include "core/expressions/expression.h"
#include "core/expressions/prepared_expression.h"
#include "core/substitution/prepared_calculation.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/text/splitters.h"
#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "reader/file_search.h"

namespace qz {
namespace {

constexpr size_t kNotFound = std::string_view::npos;
constexpr char kPilcrow = '\xB6';
constexpr int32_t kExistingEntry = fileattr::kAny;

// One side of a comparison: trimmed, upper-cased, one pair of quotes removed.
std::string Side(std::string_view text) {
  std::string side = UpperAnsi(TrimBlanks(text));
  return StripQuotes(side);
}

// The position of the comparison operator; npos when the text has none. An "="
// wins over the other operators, and a "<" or ">" in front of it joins it.
size_t OperatorPosition(std::string_view text) {
  const size_t equals = text.find('=');
  if (equals != kNotFound) {
    const bool joined = equals > 0 && (text[equals - 1] == '<' || text[equals - 1] == '>');
    return joined ? equals - 1 : equals;
  }
  for (const char op : {'<', '>', '#'}) {
    const size_t position = text.find(op);
    if (position != kNotFound) return position;
  }
  return kNotFound;
}

// The right side without the operator's second character, trimmed again.
std::string AfterSecondCharacter(const std::string& right) {
  return std::string(TrimBlanks(std::string_view(right).substr(1)));
}

bool AskYesNo(std::string_view text, bool withoutCancel) {
  RunState& run = Run();
  if (!text.empty()) {
    std::string prompt(text);
    ReplaceText(prompt, std::string_view(&kPilcrow, 1), "\r\n");
    std::string title = "Frage";
    const size_t colon = prompt.find(':');
    if (colon != kNotFound) {
      title = prompt.substr(0, colon);
      prompt.erase(0, colon + 1);
    }
    const int style = mb::kIconQuestion | (withoutCancel ? mb::kYesNo : mb::kYesNoCancel);
    int answer;
    {
      DefaultPointer pointer;
      answer = MessageBox(prompt, title, style);
    }
    run.gMsgBoxResult = static_cast<int16_t>(answer);
    if (answer == mb::kAnswerCancel) {
      run.gStop = true;
      return false;
    }
  }
  return true;
}

}  // namespace

bool CheckCondition(const clScriptLine& line, std::string_view text) {
  if (line.ParaCount() == 0) return true;
  const bool emptinessTest = line.OptionPresent("T");
  bool result;
  if (line.OptionPresent("E")) {
    result = FileExists(FindFilePath(text), kExistingEntry);
  } else if (line.OptionPresent("J") || line.OptionPresent("N")) {
    if (!AskYesNo(text, line.OptionPresent("C"))) return false;
    const int16_t wanted = line.OptionPresent("J") ? mb::kAnswerYes : mb::kAnswerNo;
    result = Run().gMsgBoxResult == wanted;
  } else if (emptinessTest) {
    result = text.empty();
  } else if (text.empty()) {
    result = true;
  } else if (line.OptionPresent("X")) {
    result = CompareCondition(text);
  } else {
    result = CalcExpr(text) != 0;
  }
  if (line.OptionPresent("F") && (!text.empty() || emptinessTest)) result = !result;
  return result;
}

namespace {

// The calculation of a line holding nothing but its condition, had from its
// prepared form; PreparedExpression::kNothing when the condition must be
// expanded (nothing done then). Inline in both askers: an IF in a loop asks on
// every pass, and each call between it and the calculation cost a frame.
[[gnu::always_inline]] inline double PreparedConditionValue(const clScriptLine& line) {
  if (!line.OnlyOptionIs(' ')) return PreparedExpression::kNothing;
  const PreparedText* text = line.PreparedOption(1);
  if (!text) return PreparedExpression::kNothing;
  return CalcPreparedValue(*text);
}

// The condition expanded and checked. Apart: its text costs the prepared way
// a frame of its own.
[[gnu::noinline]] bool ExpandedLineCondition(const clScriptLine& line) {
  return CheckCondition(line, line.GetOption(" ", true));
}

}  // namespace

std::optional<bool> PreparedLineCondition(const clScriptLine& line) {
  const double value = PreparedConditionValue(line);
  if (PreparedExpression::IsNothing(value)) return std::nullopt;
  return value != 0;
}

bool CheckLineCondition(const clScriptLine& line) {
  const double value = PreparedConditionValue(line);
  if (!PreparedExpression::IsNothing(value)) return value != 0;
  return ExpandedLineCondition(line);
}

bool CompareCondition(std::string_view text) {
  const size_t position = OperatorPosition(text);
  if (position == kNotFound) return false;
  const char op = text[position];
  const std::string left = Side(text.substr(0, position));
  const std::string right = Side(text.substr(position + 1));
  switch (op) {
    case '=':
      return left == right;
    case '<':
      if (right.starts_with('>')) return left != Side(std::string_view(right).substr(1));
      if (right.starts_with('=')) return CompareByCodePoint(left, AfterSecondCharacter(right)) <= 0;
      return CompareByCodePoint(left, right) < 0;
    case '>':
      if (right.starts_with('=')) return CompareByCodePoint(left, AfterSecondCharacter(right)) >= 0;
      return CompareByCodePoint(left, right) > 0;
    default:
      return LikeMatch(left, right);
  }
}

}  // namespace qz
