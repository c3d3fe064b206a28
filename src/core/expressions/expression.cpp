// The evaluator works on the expression text itself: quoted texts are set aside
// as placeholders "{n}", parenthesised groups are computed and written back into
// the text as number texts, then the text is split at one operator and both sides
// are evaluated recursively (CalcExprCore). Each CalcExpr call owns its list of
// quoted texts, so an evaluation nested inside another one (a colour component, an
// error label run by the division report) never disturbs the outer one.
//
// A text splits at the last place of its weakest operator, and its left side,
// when it holds that operator too, at the last place there: "a-b-c-d" is
// ((a-b)-c)-d, a level for each prefix. Such a chain is worked out in one loop
// from the left, prefix by prefix, with the steps each prefix's level takes, so
// a sum of a million terms takes no more stack than a sum of two.
#include "core/expressions/expression.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors/error_report.h"
#include "core/expressions/expression_functions.h"
#include "core/expressions/expression_steps.h"
#include "core/expressions/units.h"
#include "model/script/run_state.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kOperators = kExpressionOperators;
constexpr char kModulo = '\xB0';

// Evaluation levels on the stack at once (gActiveLevels, kMaxLevels) count over
// all evaluations (a nested run started by a division report evaluates on top of
// the evaluation that reported). A level is a group, a function's argument, or
// an operand of an operator stronger than the one around it (at most fifteen in
// a row); a chain of one operator is one level however long. Nesting deeper than
// the limit makes the whole evaluation give 0.

class LevelGuard {
 public:
  LevelGuard() { ++gActiveLevels; }
  ~LevelGuard() { --gActiveLevels; }
  LevelGuard(const LevelGuard&) = delete;
  LevelGuard& operator=(const LevelGuard&) = delete;
  bool TooDeep() const { return gActiveLevels > kMaxLevels; }
};

// The quoted texts of one evaluation; element 0 stays empty.
using QuotedLiterals = std::vector<std::string>;

std::string SetQuotedLiteralsAside(std::string_view text, QuotedLiterals& literals) {
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t open = text.find('"', pos);
    if (open == std::string_view::npos) break;
    const size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) break;  // an unmatched quote stays
    literals.emplace_back(text.substr(open + 1, close - open - 1));
    out.append(text.substr(pos, open - pos));
    out += '{';
    out += std::to_string(literals.size() - 1);
    out += '}';
    pos = close + 1;
  }
  out.append(text.substr(pos));
  return out;
}

// The evaluator's character tests, one table lookup each: the position of an
// operator character in kOperators (1-based, 0 for none), and character classes.
constexpr std::array<uint8_t, 256> kOperatorPosition = [] {
  std::array<uint8_t, 256> positions{};
  for (size_t i = 0; i < kOperators.size(); ++i) {
    positions[static_cast<unsigned char>(kOperators[i])] = static_cast<uint8_t>(i + 1);
  }
  return positions;
}();

enum CharClass : uint8_t {
  // May stand in a number text: digits, blanks, signs, separators and group marks,
  // "&H" with hexadecimal digits, exponent letters, and every character above 127
  // (some locales' group marks).
  kInNumber = 1,
  // The last letter of a unit ("pixel", "px", "pixely", "inch", "twips", "mm").
  kUnitEnd = 2,
};

constexpr std::array<uint8_t, 256> kCharClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = 128; c < 256; ++c) classes[c] |= kInNumber;
  for (char c : std::string_view("0123456789ABCDEFabcdefHh \t+-.,'&")) {
    classes[static_cast<unsigned char>(c)] |= kInNumber;
  }
  for (char c : std::string_view("lLxXyYhHsSmM"))
    classes[static_cast<unsigned char>(c)] |= kUnitEnd;
  return classes;
}();

bool HasClass(char c, CharClass charClass) {
  return (kCharClasses[static_cast<unsigned char>(c)] & charClass) != 0;
}

bool IsOperatorChar(char c) { return kOperatorPosition[static_cast<unsigned char>(c)] != 0; }

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value written with at most 15 significant digits and at most 15 decimal
// places, in the C locale's plain or exponent form; value must be finite and not 0.
std::string_view WriteFifteenDigits(double value, std::array<char, 64>& buffer) {
  char* const end = buffer.data() + buffer.size();
  const auto scientific =
      std::to_chars(buffer.data(), end, value, std::chars_format::scientific, 14);
  int exponent = 0;
  const char* mark = std::find(buffer.data(), scientific.ptr, 'e');
  const char* exponentStart = mark + 1 + (mark[1] == '+' ? 1 : 0);
  std::from_chars(exponentStart, scientific.ptr, exponent);
  // Below 0.1 the fifteen significant digits would need more than fifteen places.
  if (exponent >= -1) return {buffer.data(), static_cast<size_t>(scientific.ptr - buffer.data())};
  const auto fixed = std::to_chars(buffer.data(), end, value, std::chars_format::fixed, 15);
  return {buffer.data(), static_cast<size_t>(fixed.ptr - buffer.data())};
}

}  // namespace

// The result rounding of every level: the value as the run time would write it
// (15 significant digits, at most 15 decimal places) and read back.
double RoundToFifteenDigits(double value) {
  if (IsSmallWholeNumber(value) || !std::isfinite(value)) return value;
  std::array<char, 64> buffer;
  const std::string_view text = WriteFifteenDigits(value, buffer);
  double rounded = value;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), rounded);
  return result.ec == std::errc() ? rounded : value;
}

namespace {

// A group's value as it goes back into the text: at most 15 decimal places on 15
// significant digits, no digit before the separator when the whole part is 0, no
// trailing zeros, a whole number ending in the separator ("8." or ",5"); "0" for 0.
[[gnu::noinline]] void AppendGroupNumber(std::string& out, double value, char decimal) {
  if (value == 0 || !std::isfinite(value)) {
    out += '0';
    return;
  }
  std::array<char, 64> buffer;
  if (IsSmallWholeNumber(value)) {
    const auto whole =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<int64_t>(value));
    out.append(buffer.data(), whole.ptr);
    out += decimal;
    return;
  }
  std::string_view text = WriteFifteenDigits(value, buffer);
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  // Collect the digits and where the decimal point stands among them.
  std::array<char, 32> digits;
  size_t count = 0;
  int wholeDigits = 0;
  const size_t mark = text.find('e');
  if (mark != std::string_view::npos) {
    int exponent = 0;
    const size_t exponentStart = mark + 1 + (text[mark + 1] == '+' ? 1 : 0);
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), exponent);
    wholeDigits = exponent + 1;
    for (char c : text.substr(0, mark)) {
      if (c != '.') digits[count++] = c;
    }
  } else {
    // Plain form "0.000000000000123": the whole part is 0.
    for (char c : text.substr(text.find('.') + 1)) digits[count++] = c;
  }
  while (count > 0 && digits[count - 1] == '0') --count;
  for (int i = 0; i < wholeDigits; ++i) {
    out += static_cast<size_t>(i) < count ? digits[i] : '0';
  }
  out += decimal;
  for (size_t i = static_cast<size_t>(std::max(wholeDigits, 0)); i < count; ++i) out += digits[i];
}

// Blanks go, and "--" (after that) becomes "+", taken from the left.
void RemoveBlanksAndDoubleMinus(std::string& text) {
  size_t out = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (c == '-') {
      size_t next = i + 1;
      while (next < text.size() && text[next] == ' ') ++next;
      if (next < text.size() && text[next] == '-') {
        text[out++] = '+';
        i = next;
        continue;
      }
    }
    text[out++] = c;
  }
  text.resize(out);
}

// Expression texts are short: plain loops beat calls of memchr for these tests.
bool Holds(std::string_view text, char wanted) {
  for (const char c : text) {
    if (c == wanted) return true;
  }
  return false;
}

// Blanks to remove, or a "--" to turn into "+".
bool NeedsCleaning(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' || (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '-')) {
      return true;
    }
  }
  return false;
}

// The last c in text before end; long texts make this the evaluator's busiest
// search, so it goes through the C library's vectorised memrchr.
size_t FindLastBefore(std::string_view text, char c, size_t end) {
  // Most expression texts are a few characters long: a plain loop needs no call.
  if (end <= 32) {
    while (end > 0) {
      if (text[--end] == c) return end;
    }
    return std::string_view::npos;
  }
  const void* found = memrchr(text.data(), static_cast<unsigned char>(c), end);
  return found ? static_cast<const char*>(found) - text.data() : std::string_view::npos;
}

// Whether the operator character at text[at] is an operator there: a "+" or "-"
// at the start or after another operator is a sign, and an "&" before "H" begins
// a hexadecimal number. The answer depends on the neighbours only, so a prefix
// of the text gives the same answer.
bool IsOperatorPlace(std::string_view text, size_t at) {
  const char op = text[at];
  if (op == '+' || op == '-') return at > 0 && !IsOperatorChar(text[at - 1]);
  return op != '&' || at + 1 >= text.size() || text[at + 1] != 'H';
}

// The first place after `from` where op is an operator; npos when there is none.
size_t NextOperatorPlace(std::string_view text, char op, size_t from) {
  for (size_t at = text.find(op, from); at != std::string_view::npos; at = text.find(op, at + 1)) {
    if (IsOperatorPlace(text, at)) return at;
  }
  return std::string_view::npos;
}

// Where the text splits: the last place of the first operator character that is
// an operator somewhere in the text.
std::optional<size_t> FindSplitPoint(std::string_view text) {
  uint32_t present = 0;
  for (const char c : text) present |= (1u << kOperatorPosition[static_cast<unsigned char>(c)]);
  for (size_t i = 0; i < kOperators.size(); ++i) {
    if ((present & (2u << i)) == 0) continue;
    for (size_t end = text.size(); end > 0;) {
      const size_t at = FindLastBefore(text, kOperators[i], end);
      if (at == std::string_view::npos) break;
      if (IsOperatorPlace(text, at)) return at;
      end = at;
    }
  }
  return std::nullopt;
}

struct UnitSuffix {
  std::string_view name;
  double (*millimetres)(const UnitMetrics& metrics);
};

// Tested in this order; "pixely" never matches before "pixel" or "px" because
// their texts do not end in "y".
constexpr std::array<UnitSuffix, 7> kUnitSuffixes{{
    {"pixel", [](const UnitMetrics& m) { return m.gMmPerPixelX; }},
    {"px", [](const UnitMetrics& m) { return m.gMmPerPixelX; }},
    {"pixely", [](const UnitMetrics& m) { return m.gMmPerPixelY; }},
    {"inch", [](const UnitMetrics&) { return 25.4; }},
    {"zoll", [](const UnitMetrics&) { return 25.4; }},
    {"twips", [](const UnitMetrics&) { return 1 / kTwipsPerMm; }},
    {"mm", [](const UnitMetrics&) { return 1.0; }},
}};

// Cuts a unit from the end of the text; returns the unit factor into the script's
// default unit (0 when the default unit cannot be measured), nothing without unit.
std::optional<double> CutUnitSuffix(std::string_view& text) {
  if (text.empty() || !HasClass(text.back(), kUnitEnd)) return std::nullopt;
  for (const UnitSuffix& unit : kUnitSuffixes) {
    if (text.size() < unit.name.size() ||
        !EqualsNoCase(text.substr(text.size() - unit.name.size()), unit.name)) {
      continue;
    }
    text.remove_suffix(unit.name.size());
    const double defaultUnitMm = ConvertUnits(1, scale::kUser, scale::kMillimeters);
    if (defaultUnitMm == 0) return 0.0;
    return unit.millimetres(Units()) / defaultUnitMm;
  }
  return std::nullopt;
}

// The comparison and pattern operators compare texts in text mode, numbers else.
struct Operands {
  double left = 0;
  double right = 0;
  std::string_view leftText;
  std::string_view rightText;
  bool textMode = false;
};

std::optional<int32_t> BothRounded(const Operands& operands, int32_t& right) {
  const auto a = RoundToInt32(operands.left);
  const auto b = RoundToInt32(operands.right);
  if (!a || !b) return std::nullopt;
  right = *b;
  return a;
}

double Truth(bool value) { return value ? -1 : 0; }

template <class Compare>
double CompareTexts(const Operands& operands, Compare compare) {
  return Truth(compare(operands.leftText.compare(operands.rightText), 0));
}

// What the levels of one evaluation share.
struct EvaluationState {
  bool tooDeep = false;
  // A quiet evaluation records a division by zero instead of reporting it.
  bool quiet = false;
  bool divisionByZero = false;
};

// Where the parenthesised groups of a text close: the ")" that matches each "(",
// found in one pass. A level works on a part of the text its parent level was
// given, so one table made for the outer text answers every level inside it, and
// groups nested a thousand deep are not walked again on every level.
class GroupMatches {
 public:
  // A text too long to be indexed gets no table; Covers then says no.
  explicit GroupMatches(std::string_view text) {
    if (text.size() >= kUnmatched) return;
    text_ = text;
    close_.assign(text.size(), kUnmatched);
    // A ")" closes the nearest "(" before it that is still open.
    std::vector<uint32_t> open;
    for (uint32_t i = 0; i < text.size(); ++i) {
      if (text[i] == '(') {
        open.push_back(i);
      } else if (text[i] == ')' && !open.empty()) {
        close_[open.back()] = i;
        open.pop_back();
      }
    }
  }

  // Whether part lies within the text the table was made for.
  bool Covers(std::string_view part) const {
    const std::less_equal<const char*> notAfter;
    return !close_.empty() && notAfter(text_.data(), part.data()) &&
           notAfter(part.data() + part.size(), text_.data() + text_.size());
  }

  // The ")" inside part that closes the "(" at part[open]: the first ")" after it
  // with as many "(" as ")" between them; npos when part holds none.
  size_t CloseWithin(std::string_view part, size_t open) const {
    const size_t offset = static_cast<size_t>(part.data() - text_.data());
    const uint32_t close = close_[offset + open];
    if (close == kUnmatched || close >= offset + part.size()) return std::string_view::npos;
    return close - offset;
  }

 private:
  static constexpr uint32_t kUnmatched = UINT32_MAX;

  std::string_view text_;
  // By position in the text: for a "(" the position of its ")", else kUnmatched.
  std::vector<uint32_t> close_;
};

class Evaluator final : public ExpressionScope {
 public:
  Evaluator(const QuotedLiterals* literals, EvaluationState& state)
      : literals_(literals), state_(state), tooDeep_(state.tooDeep), run_(Run()) {}

  // CalcExprCore: one evaluation level.
  double Core(std::string_view text) {
    const LevelGuard level;
    double result = 0;
    if (level.TooDeep()) {
      tooDeep_ = true;
    } else if (!tooDeep_) {
      result = EvaluateLevel(text);
    }
    run_.gError.Clear();
    return tooDeep_ ? 0 : result;
  }

  double Evaluate(std::string_view text) override { return Core(text); }

  double EvaluatePart(std::string_view text) override {
    return Holds(text, '"') ? EvaluateQuotedPart(text) : Core(text);
  }

 private:
  // Steps kept out of line (gnu::noinline) keep their locals out of the frames
  // that nested groups stack up: a frame for each level, a thousand of them for
  // groups nested a thousand deep.

  [[gnu::noinline]] double EvaluateQuotedPart(std::string_view text) {
    QuotedLiterals own{std::string()};
    const std::string work = SetQuotedLiteralsAside(text, own);
    Evaluator part(&own, state_);
    return part.Core(work);
  }

  // The steps of one level: number, unit, groups, operator split, rounding.
  double EvaluateLevel(std::string_view text) {
    const LevelStart start = StartLevel(text);
    if (start.number) return *start.number;
    if (!Holds(start.text, '(')) return OperateLevel(start.text, start.unitFactor);
    const std::string expanded = ExpandGroups(start.text);
    return tooDeep_ ? 0 : OperateLevel(expanded, start.unitFactor);
  }

  // A level's text trimmed, and its value when it is a number, with a unit or
  // without. Otherwise no number, and the text without its unit, whose factor
  // waits for the level's result.
  struct LevelStart {
    std::string_view text;
    std::optional<double> number;
    std::optional<double> unitFactor;
  };

  [[gnu::noinline]] LevelStart StartLevel(std::string_view text) {
    LevelStart start{TrimBlanks(text), std::nullopt, std::nullopt};
    std::string_view& rest = start.text;
    if (rest.empty()) {
      start.number = 0;
    } else if (rest.size() == 1) {
      start.number = IsDecimalDigit(rest[0]) ? rest[0] - '0' : 0;
    } else if (const std::optional<double> whole = WholeNumberText(rest)) {
      // A sign and digits is a number in every locale.
      start.number = whole;
    } else if (IsNumber(rest)) {
      start.number = StrToNumber(rest);
    } else {
      start.unitFactor = CutUnitSuffix(rest);
      if (start.unitFactor && IsNumber(rest)) start.number = ScaledNumber(rest, *start.unitFactor);
    }
    return start;
  }

  static double ScaledNumber(std::string_view text, double unitFactor) {
    const double value = StrToNumber(text);
    if (unitFactor == 0) return value;
    const double scaled = value * unitFactor;
    return std::isfinite(scaled) ? scaled : 0;
  }

  // The steps of a level after its groups: blanks and "--" cleaned, the split,
  // the unit and the rounding.
  [[gnu::noinline]] double OperateLevel(std::string_view text, std::optional<double> unitFactor) {
    std::string work;
    if (NeedsCleaning(text)) {
      work.assign(text);
      RemoveBlanksAndDoubleMinus(work);
      text = work;
    }
    double value = 0;
    if (!SplitAndOperate(text, value)) return 0;
    return WithUnitRounded(value, unitFactor);
  }

  // A level's result: its operator's value times its unit, rounded.
  static double WithUnitRounded(double value, std::optional<double> unitFactor) {
    if (unitFactor && *unitFactor != 0 && std::isfinite(value * *unitFactor)) {
      value *= *unitFactor;
    }
    return RoundToFifteenDigits(value);
  }

  // The whole-number test of the evaluation steps. The locale is consulted only
  // when the characters leave the answer open: a character no number holds or a
  // sign after a digit answers no, a plain "-12", "8." or ".5" yes.
  bool IsNumber(std::string_view text) {
    bool plain = true;
    bool digits = false;
    bool separator = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (!HasClass(c, kInNumber)) return false;
      if (c == '+' || c == '-') {
        if (i > 0 && (IsDecimalDigit(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == ',')) {
          return false;
        }
        plain = plain && i == 0;
      } else if (IsDecimalDigit(c)) {
        digits = true;
      } else if (!separator && c == Decimal()) {
        separator = true;
      } else {
        plain = false;
      }
    }
    if (plain && digits) return true;
    return IsNumeric(text);
  }

  char Decimal() {
    if (decimal_ == 0) decimal_ = DecimalSeparator();
    return decimal_;
  }

  // The literal that a placeholder "{n}" stands for; its own text when this
  // evaluation holds no literal n.
  std::string_view Literal(std::string_view placeholder) const {
    if (!literals_) return placeholder;
    size_t index = 0;
    for (const char c : placeholder.substr(1)) {
      if (c < '0' || c > '9') break;
      index = index * 10 + (c - '0');
      if (index >= literals_->size()) return placeholder;
    }
    return (*literals_)[index];
  }

  // An operand "{n}" (nothing else holds a "{"): the literal's text.
  std::optional<std::string_view> OperandLiteral(std::string_view operand) const {
    if (operand.size() < 2 || operand.front() != '{' || operand.back() != '}' ||
        operand.find('{', 1) != std::string_view::npos) {
      return std::nullopt;
    }
    return Literal(operand);
  }

  // A group content "{n}" (its first "}" is its last character): the literal's text.
  std::string_view GroupContent(std::string_view inner) const {
    if (inner.size() >= 2 && inner.front() == '{' && inner.find('}') == inner.size() - 1) {
      return Literal(inner);
    }
    return inner;
  }

  // Replaces every parenthesised group, from the first "(" on, by its value. The
  // text before a group never holds a "(" (the first one is taken each time), so
  // the result grows from the left and each group is read once.
  std::string ExpandGroups(std::string_view text) {
    const GroupMatches* const outerMatches = matches_;
    const size_t outerTables = tables_.size();
    std::string out;
    size_t pos = 0;
    while (!tooDeep_) {
      const size_t open = text.find('(', pos);
      if (open == std::string_view::npos) break;
      const size_t end = GroupEnd(text, open);
      if (end == std::string_view::npos) break;
      out.append(text.substr(pos, open - pos));
      const ExpressionFunction* function = FunctionNamedBefore(out);
      const std::string_view inner = GroupContent(text.substr(open + 1, end - open - 1));
      const double value =
          function ? ApplyExpressionFunction(*function, inner, *this) : Core(inner);
      if (function) out.resize(out.size() - 3);
      AppendGroupNumber(out, value, Decimal());
      pos = end == text.size() ? end : end + 1;
    }
    matches_ = outerMatches;
    tables_.resize(outerTables);
    out.append(text.substr(pos));
    return out;
  }

  // The function whose name the three characters before a group are, or none.
  [[gnu::noinline]] static const ExpressionFunction* FunctionNamedBefore(std::string_view text) {
    if (text.size() < 3) return nullptr;
    const std::array<char, 3> name{UpperChar(text[text.size() - 3]),
                                   UpperChar(text[text.size() - 2]),
                                   UpperChar(text[text.size() - 1])};
    return FindExpressionFunction({name.data(), name.size()});
  }

  // Where the group opened at text[open] ends: at its ")"; at the end of the
  // text when it has none and another "(" follows; npos when neither (the "("
  // stays). Once a group holds groups, a table of the text's groups is made, and
  // the levels inside ask it instead of walking their texts again.
  [[gnu::noinline]] size_t GroupEnd(std::string_view text, size_t open) {
    size_t close = std::string_view::npos;
    if (matches_ && matches_->Covers(text)) {
      close = matches_->CloseWithin(text, open);
    } else {
      bool nested = false;
      close = WalkToClose(text, open, nested);
      if (nested) matches_ = tables_.emplace_back(std::make_unique<GroupMatches>(text)).get();
    }
    if (close != std::string_view::npos) return close;
    return text.find('(', open + 1) == std::string_view::npos ? std::string_view::npos
                                                              : text.size();
  }

  // The ")" at the depth of the "(" at text[open], npos when none; nested tells
  // whether a "(" came on the way.
  static size_t WalkToClose(std::string_view text, size_t open, bool& nested) {
    int depth = 0;
    for (size_t i = open + 1; i < text.size(); ++i) {
      if (text[i] == '(') {
        ++depth;
        nested = true;
      } else if (text[i] == ')' && depth-- == 0) {
        return i;
      }
    }
    return std::string_view::npos;
  }

  // The operator split; false when the evaluation ends with 0 at once (stop
  // request, too deep, division by zero).
  [[gnu::noinline]] bool SplitAndOperate(std::string_view text, double& value) {
    const std::optional<size_t> at = FindSplitPoint(text);
    if (!at) {
      if (text.starts_with('(')) text.remove_prefix(1);
      value = text.starts_with('-') ? -StrToNumber(text.substr(1)) : StrToNumber(text);
      return true;
    }
    return OperateChain(text, text[*at], value);
  }

  // The levels of the prefixes of the text that end before a place of op, from
  // the left, then the text's own step. A prefix's level takes the steps of every
  // level: it cuts its unit, splits at its last place of op, scales and rounds its
  // result and clears the pending error; a division by zero in it is reported with
  // its text and gives it 0, and the chain goes on.
  bool OperateChain(std::string_view text, char op, double& value) {
    Operands operands;
    size_t next = std::string_view::npos;
    size_t at = TakeFirstOperand(text, op, operands, next);
    for (;;) {
      if (run_.gStop || tooDeep_) return false;
      if (next == std::string_view::npos) return OperatorStep(text, at, operands, value);
      std::string_view prefix = text.substr(0, next);
      const std::optional<double> unitFactor = CutUnitSuffix(prefix);
      double result = 0;
      if (OperatorStep(prefix, at, operands, result)) {
        result = WithUnitRounded(result, unitFactor);
      } else if (tooDeep_) {
        return false;
      }
      run_.gError.Clear();
      operands = Operands{};
      operands.left = result;
      operands.leftText = text.substr(0, next);
      at = next;
      next = NextOperatorPlace(text, op, at + 1);
    }
  }

  // The left operand of a chain's first step; returns the place of that step's
  // operator, and in next the place after it (npos for none). Seen from the whole text, the
  // splitting stops at the longest prefix that is a quoted text's placeholder ("{1}" of "{1}+2+3"),
  // or at a prefix that is a number of its own (the exponent's sign of "1E+5+2" is a place of "+"):
  // a number holds no sign after its exponent's, so only the prefix before the
  // second place can be one. Otherwise the chain starts at its first place.
  size_t TakeFirstOperand(std::string_view text, char op, Operands& operands, size_t& next) {
    const size_t first = NextOperatorPlace(text, op, 0);
    const size_t second = NextOperatorPlace(text, op, first + 1);
    const size_t literalEnd = LastPlaceholderPrefix(text, op, first);
    size_t end = first;
    next = second;
    if (literalEnd != std::string_view::npos && literalEnd > first) {
      end = literalEnd;
      next = NextOperatorPlace(text, op, end + 1);
    } else if (second != std::string_view::npos && IsLevelNumber(text.substr(0, second))) {
      end = second;
      next = NextOperatorPlace(text, op, end + 1);
    }
    const std::string_view left = text.substr(0, end);
    if (const auto literal = OperandLiteral(left)) {
      operands.leftText = *literal;
      operands.textMode = true;
    } else {
      operands.leftText = left;
      operands.left = Core(left);
    }
    return end;
  }

  // Where the longest prefix ending at a place of op that reads as a placeholder
  // ends: a "{" at the start, a "}" before the place and no "{" between. npos
  // when there is none.
  static size_t LastPlaceholderPrefix(std::string_view text, char op, size_t first) {
    if (!text.starts_with('{')) return std::string_view::npos;
    const size_t nextBrace = text.find('{', 1);
    size_t found = std::string_view::npos;
    for (size_t at = first; at != std::string_view::npos && at <= nextBrace;
         at = NextOperatorPlace(text, op, at + 1)) {
      if (at >= 2 && text[at - 1] == '}') found = at;
    }
    return found;
  }

  // Whether a level of this text gives its value without splitting it.
  bool IsLevelNumber(std::string_view text) { return StartLevel(text).number.has_value(); }

  // A level's step: the operator at level[at] on the left operand given and the
  // right operand read from the rest of the level. False for a division by zero,
  // which is reported with the level's text, and when the evaluation runs too deep.
  bool OperatorStep(std::string_view level, size_t at, Operands& operands, double& value) {
    const char op = level[at];
    size_t operatorEnd = at + 1;
    char second = 0;
    if (operatorEnd < level.size() &&
        ((op == '<' && (level[operatorEnd] == '>' || level[operatorEnd] == '=')) ||
         (op == '>' && level[operatorEnd] == '='))) {
      second = level[operatorEnd++];
    }
    std::string equalsLiteral;
    ReadRightOperand(TrimBlanks(level.substr(operatorEnd)), op, operands, equalsLiteral);
    if (tooDeep_) return false;

    const std::optional<double> result = Operate(op, second, operands);
    if (!result) {
      ReportDivisionByZero(level);
      return false;
    }
    value = std::isfinite(*result) ? *result : 0;
    return true;
  }

  void ReadRightOperand(std::string_view right, char op, Operands& operands,
                        std::string& equalsLiteral) {
    operands.rightText = right;
    if (right.empty()) return;
    if (operands.leftText.starts_with('"')) {
      operands.textMode = true;
    } else if (const auto literal =
                   right.starts_with('=') ? OperandLiteral(right.substr(1)) : std::nullopt) {
      equalsLiteral = "=";
      equalsLiteral += *literal;
      operands.rightText = equalsLiteral;
      operands.textMode = true;
    } else if (const auto plain = OperandLiteral(right)) {
      operands.rightText = *plain;
      operands.textMode = true;
    } else {
      operands.right = op == '-' ? -Core(right) : Core(right);
    }
  }

  // The value of an operator; nothing for a division by zero. A computation that
  // fails otherwise gives 0.
 public:
  static std::optional<double> Operate(char op, char second, const Operands& o) {
    int32_t b = 0;
    switch (op) {
      case '_':
        if (const auto a = BothRounded(o, b)) return *a ^ b;
        return 0.0;
      case '&':
        if (const auto a = BothRounded(o, b)) return *a & b;
        return 0.0;
      case ':':
        if (const auto a = BothRounded(o, b)) return *a | b;
        return 0.0;
      case '<':
        if (!o.textMode) return CompareNumbers(op, second, o.left, o.right);
        if (second == '>') return CompareTexts(o, [](auto x, auto y) { return x != y; });
        if (second == '=') return CompareTexts(o, [](auto x, auto y) { return x <= y; });
        return CompareTexts(o, [](auto x, auto y) { return x < y; });
      case '>':
        if (!o.textMode) return CompareNumbers(op, second, o.left, o.right);
        if (second == '=') return CompareTexts(o, [](auto x, auto y) { return x >= y; });
        return CompareTexts(o, [](auto x, auto y) { return x > y; });
      case '=':
        if (!o.textMode) return CompareNumbers(op, second, o.left, o.right);
        return CompareTexts(o, [](auto x, auto y) { return x == y; });
      case '+':
      case '-':  // the right value is already negated
      case '*':
        return SumOrProduct(op, o.left, o.right);
      case kModulo:
      case '\\':
        return WholeDivision(op, o);
      case '/':
        if (o.right == 0) return std::nullopt;
        return o.left / o.right;
      case '^':
        return std::pow(o.left, o.right);
      case '!':
        if (!o.textMode) return CompareNumbers(op, second, o.left, o.right);
        return CompareTexts(o, [](auto x, auto y) { return x != y; });
      case '#':
        if (!o.textMode) return 0.0;
        return Truth(LikeMatch(UpperAnsi(o.leftText), UpperAnsi(o.rightText)));
      default:
        return 0.0;
    }
  }

 private:
  // "\" and "°" on the rounded values; a divisor that only rounds to 0 gives 0.
  static std::optional<double> WholeDivision(char op, const Operands& o) {
    if (o.right == 0) return std::nullopt;
    int32_t divisor = 0;
    const auto dividend = BothRounded(o, divisor);
    if (!dividend || divisor == 0) return 0.0;
    const int64_t a = *dividend;
    const int64_t b = divisor;
    const int64_t result = op == kModulo ? a % b : a / b;
    // Only -2147483648 \ -1 leaves the 32-bit range.
    return result > INT32_MAX ? 0.0 : static_cast<double>(result);
  }

  // Division by zero is the one failure the script hears of: error 11 through the
  // script error report (error label, then the Abort/Retry/Ignore box).
  void ReportDivisionByZero(std::string_view text) {
    if (state_.quiet) {
      state_.divisionByZero = true;
      return;
    }
    run_.gError.number = err::kDivisionByZero;
    run_.gError.text = ErrorDescription(err::kDivisionByZero);
    try {
      ReportScriptError(std::string(text) + "\r\nDivision durch 0", "Fehler beim Rechnen");
    } catch (const std::exception&) {
      // The evaluator never raises; a failure inside the report ends with the report.
    }
  }

  const QuotedLiterals* literals_;
  EvaluationState& state_;
  bool& tooDeep_;
  RunState& run_;
  char decimal_ = 0;
  // The tables of groups made for the texts being expanded, the outermost
  // first, and the one the levels inside ask.
  std::vector<std::unique_ptr<GroupMatches>> tables_;
  const GroupMatches* matches_ = nullptr;
};

double Evaluate(std::string_view text, EvaluationState& state) {
  if (!Holds(text, '"')) return Evaluator(nullptr, state).Core(text);
  QuotedLiterals literals{std::string()};
  const std::string work = SetQuotedLiteralsAside(text, literals);
  return Evaluator(&literals, state).Core(work);
}

}  // namespace

std::optional<double> OperateOnNumbers(char op, char second, double left, double right) {
  if (IsComparison(op)) return CompareNumbers(op, second, left, right);
  Operands operands;
  operands.left = left;
  operands.right = right;
  return Evaluator::Operate(op, second, operands);
}

namespace {

// 1 to 15 digits and nothing else.
bool PlainDigits(std::string_view text) {
  return !text.empty() && text.size() <= 15 &&
         std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

// Two numbers of digits joined by one operator character: the numbers, as the
// text's level reads them. Nothing for any other text, where the levels of the
// text and its operands would not fit on the ones under way, or while the run
// stops (its operator step then gives 0).
std::optional<std::pair<double, double>> PlainOperands(std::string_view text, char op) {
  const size_t at = text.find(op);
  if (at == std::string_view::npos || Run().gStop) return std::nullopt;
  const std::string_view left = text.substr(0, at);
  const std::string_view right = text.substr(at + 1);
  if (!PlainDigits(left) || !PlainDigits(right) || !LevelsFree(2)) return std::nullopt;
  return std::pair{*WholeNumberText(left), *WholeNumberText(right)};
}

// "13+8" (the sum of two values that references gave) with the sum below 1e15:
// the sum, as the levels give it.
std::optional<double> SumOfPlainNumbers(std::string_view text) {
  const auto operands = PlainOperands(text, '+');
  if (!operands) return std::nullopt;
  const double sum = SumOrProduct('+', operands->first, operands->second);
  if (!IsSmallWholeNumber(sum)) return std::nullopt;
  return sum;
}

// A sign and digits, the commonest text of all, is its value; the level it
// would take clears the pending error as every level does. Nothing for any other
// text, or where that level would not fit on the ones under way.
std::optional<double> WholeNumberLevel(std::string_view text) {
  const std::optional<double> whole = WholeNumberText(text);
  if (!whole || gActiveLevels >= kMaxLevels) return std::nullopt;
  Run().gError.Clear();
  return whole;
}

// "0=0" (a loop's end test on a value a reference gave): the comparison, as
// the levels give it.
std::optional<double> EqualityOfPlainNumbers(std::string_view text) {
  const auto operands = PlainOperands(text, '=');
  if (!operands) return std::nullopt;
  return CompareNumbers('=', 0, operands->first, operands->second);
}

}  // namespace

double CalcExpr(std::string_view text) {
  if (const std::optional<double> whole = WholeNumberLevel(text)) return *whole;
  // Two such numbers summed: a sum of values that were not read as numbers
  // themselves, a function's results or a stack's items.
  if (const std::optional<double> sum = SumOfPlainNumbers(text)) {
    Run().gError.Clear();
    return *sum;
  }
  if (const std::optional<double> equal = EqualityOfPlainNumbers(text)) {
    Run().gError.Clear();
    return *equal;
  }
  EvaluationState state;
  return Evaluate(text, state);
}

std::optional<int32_t> CalcInt32(std::string_view text) {
  // Up to nine digits: a whole number the range holds, as CalcExpr reads it.
  constexpr size_t kDigitsInRange = 9;
  if (!text.empty() && text.size() <= kDigitsInRange && gActiveLevels < kMaxLevels) {
    // Read and checked in one pass: a position is read on every pass of a loop.
    int32_t value = 0;
    size_t read = 0;
    while (read < text.size() && IsDecimalDigit(text[read])) {
      value = value * 10 + (text[read] - '0');
      ++read;
    }
    if (read == text.size()) {
      Run().gError.Clear();
      return value;
    }
  }
  return RoundToInt32(CalcExpr(text));
}

std::optional<double> TryCalcExpr(std::string_view text) {
  if (const std::optional<double> whole = WholeNumberLevel(text)) return whole;
  EvaluationState state;
  state.quiet = true;
  const double value = Evaluate(text, state);
  if (state.divisionByZero) return std::nullopt;
  return value;
}

}  // namespace qz
