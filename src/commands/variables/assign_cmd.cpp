#include "commands/variables/assign_cmd.h"

#include <memory>

#include "core/expressions/expression.h"
#include "core/run/run_preparation.h"
#include "core/substitution/prepared_calculation.h"
#include "core/substitution/substitution.h"
#include "core/substitution/variable_references.h"
#include "core/writers/kept_category_target.h"
#include "model/codecs/oem_code_page.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

// The pilcrow that separates the pairs of the option "M".
constexpr std::string_view kPairDelimiter = "\xB6";

// The current variable context, held for the call: the substitution and the
// system-variable writer may run script code that replaces it.
std::shared_ptr<clVarContext> CurrentVariables() { return CurrentScript().Variables; }

void Store(const std::string& name, std::string value, std::string_view originalValue = {}) {
  CurrentVariables()->SetVar(name, std::move(value), false, originalValue);
}

// The current value of a variable or system variable, as a reference to it reads.
std::string CurrentValue(const std::string& name) { return SubstVars("[" + name + "]"); }

// The option "D": the target's number plus the value's number.
void AddToTarget(const std::string& name, const std::string& value) {
  if (name.find('.') == std::string::npos) {
    const double number = CalcExpr(value);  // may run the error label
    CurrentVariables()->AddToVar(name, number);
    return;
  }
  const double sum = CalcExpr(CurrentValue(name)) + CalcExpr(value);
  Store(name, FormatSum(sum));
}

// What an assignment line's options say, worked out on its first run: where
// the target and the value stand and which option letters the line holds.
struct AssignShape {
  int32_t nameOption = 0;
  int32_t valueOption = 0;
  uint32_t letters = 0;  // bit (letter - 'A') for each option letter present
};

// The bit of an option letter in AssignShape::letters.
constexpr uint32_t LetterBit(char letter) { return 1u << (letter - 'A'); }

// The target name made ready for lookups, and where it was last found.
struct TargetKey {
  std::string name;  // the expanded name the key was made from
  // Empty for a name that goes to the kept category: an empty key stores
  // nothing in place (its length is not the name's), so such a name goes the
  // general way wherever the category does not take it.
  VarKey key;
  VarSlot slot;
  KeywordMemo keyword;
  // The name taken apart for a category's writer, once a text is stored under it.
  KeptCategoryTarget category;
};

// The shape kept with the line, which drops it whenever its options change
// (and their prepared texts with them).
struct AssignPlan final : LinePlan {
  AssignShape shape;
  TargetKey target;
  const PreparedText* nameText = nullptr;
  const PreparedText* valueText = nullptr;
  // The brackets of the value's text where it holds no reference (the same on
  // every run), once looked at.
  uint8_t constantBrackets = brackets::kUnknown;
  // Nothing but a target without references (target.name, its key made) and a
  // value to calculate ("x = [x]+1" with C): see CalculatedInPlace.
  bool calculatesDirectly = false;
};

// The prepared text of the target or the value option as the line's plan holds
// it; nullptr without a plan or a prepared text.
const PreparedText* PlannedText(const AssignPlan* plan, int32_t index) {
  if (!plan) return nullptr;
  if (index == plan->shape.nameOption) return plan->nameText;
  if (index == plan->shape.valueOption) return plan->valueText;
  return nullptr;
}

// The target's name for one run. A name without references expands to itself
// on every run: the plan gives it without a look at the line. A short one is
// copied (a copy within the text's own room costs less than holding anything);
// a long one, whose copy would allocate, is viewed where it lies, and the
// option's prepared form that holds it is held for the run, since a value's
// expansion may run script code that edits the line and drops it. A name with
// references is its expansion.
class TargetName {
 public:
  TargetName(const AssignPlan& plan, const clScriptLine& line, int32_t index)
      : text_(Constant(plan, line, index)) {
    if (!constant_ || constant_->size() <= kShortName) {
      name_ = &text_;
      return;
    }
    held_ = line.SharedPreparedOption(index);
    name_ = constant_;
  }
  TargetName(const TargetName&) = delete;
  TargetName& operator=(const TargetName&) = delete;

  const std::string& Text() const { return *name_; }
  // Whether the name was had without running anything, which might have edited
  // the line.
  bool RanNothing() const { return constant_ != nullptr; }
  // Where the number begins in a name made of a text and the number a variable
  // placed after it ("VAR(a).[i]"); npos for any other name.
  size_t KeyFrom() const { return keyFrom_; }

 private:
  // The longest text a std::string holds without allocating.
  static constexpr size_t kShortName = 15;

  std::string Constant(const AssignPlan& plan, const clScriptLine& line, int32_t index) {
    if (const PreparedText* text = PlannedText(&plan, index)) {
      constant_ = ConstantExpansion(*text);
      if (constant_) return constant_->size() <= kShortName ? *constant_ : std::string();
      std::string_view before;
      std::string_view digits;
      if (ExpandedAroundLastNumber(*text, before, digits)) {
        keyFrom_ = before.size();
        std::string name;
        name.reserve(before.size() + digits.size());
        name.append(before).append(digits);
        return name;
      }
    }
    return line.ExpandedOption(index);
  }

  size_t keyFrom_ = std::string::npos;
  const std::string* constant_ = nullptr;
  std::string text_;
  std::shared_ptr<const PreparedText> held_;
  const std::string* name_ = nullptr;
};

// The value of one run. A value option without references is the plan's text
// itself, with the brackets it holds, for as long as no step changes it and
// nothing has run that may edit the line; Own() makes it a text of its own
// before either.
class AssignedValue {
 public:
  explicit AssignedValue(std::string text) : own_(std::move(text)) {}
  AssignedValue(const std::string& constant, uint8_t brackets)
      : constant_(&constant), brackets_(brackets) {}

  std::string_view View() const { return constant_ ? std::string_view(*constant_) : own_; }
  // Which brackets the value holds (brackets::kOpen, kClose).
  uint8_t Brackets() {
    if (brackets_ & brackets::kUnknown) brackets_ = clVarContext::BracketsIn(View());
    return brackets_;
  }
  // The value as a text of its own, for a step that may change it.
  std::string& Own() {
    if (constant_) {
      own_ = *constant_;
      constant_ = nullptr;
    }
    brackets_ = brackets::kUnknown;
    return own_;
  }

 private:
  const std::string* constant_ = nullptr;
  std::string own_;
  uint8_t brackets_ = brackets::kUnknown;
};

// The value option's expansion; a text without references as the plan holds it.
AssignedValue ExpandedValue(AssignPlan* plan, const clScriptLine& line, int32_t index) {
  if (plan && index == plan->shape.valueOption && plan->valueText) {
    if (const std::string* constant = ConstantExpansion(*plan->valueText)) {
      if (plan->constantBrackets & brackets::kUnknown) {
        plan->constantBrackets = clVarContext::BracketsIn(*constant);
      }
      return AssignedValue(*constant, plan->constantBrackets);
    }
  }
  return AssignedValue(line.ExpandedOption(index));
}

// The key of a target name, made anew. The category the name was kept for
// stays: a name that differs only after its first "." goes there again.
[[gnu::noinline]] void MakeTargetKey(TargetKey& target, const std::string& name) {
  target.name = name;
  target.slot = {};
  target.keyword = {};
  target.key = KeptForItsCategory(target.category, name) ? VarKey() : VarKey(name);
}

// The plan's key of the target name, made anew when the name expands to
// another one.
TargetKey& KeptTargetKey(AssignPlan& plan, const std::string& name) {
  if (plan.target.name != name) [[unlikely]]
    MakeTargetKey(plan.target, name);
  return plan.target;
}

// The key of the target name kept with the line, made anew when the name
// expands to another one; spare made for this run alone when the line's plan is
// gone (and only then: a store on every pass makes no key to throw away, and
// an empty pointer costs a store and a test where an empty optional key was
// cleared whole). Asked for only as the target is stored: a substitution may
// have run script code that edited the line.
TargetKey& TargetKeyOf(const clScriptLine& line, const std::string& name,
                       std::unique_ptr<TargetKey>& spare) {
  AssignPlan* plan = line.PlanOf<AssignPlan>();
  if (!plan) {
    spare = std::make_unique<TargetKey>();
    MakeTargetKey(*spare, name);
    return *spare;
  }
  return KeptTargetKey(*plan, name);
}

// The value option calculated, from the prepared text the plan holds.
double CalculatedValue(const AssignPlan* plan, const clScriptLine& line, int32_t index) {
  if (const PreparedText* text = PlannedText(plan, index)) return CalcOption(line, index, *text);
  return CalcOption(line, index);
}

// A calculated value, written as the run time writes numbers.
void StoreNumber(const clScriptLine& line, const std::string& name, double number,
                 std::string_view originalValue) {
  std::unique_ptr<TargetKey> spare;
  TargetKey& target = TargetKeyOf(line, name, spare);
  // Written in place, the number runs nothing: the context needs no hold.
  if (CurrentScript().Variables->SetNumberInPlace(target.key, target.slot, name, number)) return;
  CurrentVariables()->SetNumber(name, number, originalValue);
}

// A text stored under the line's target; keyFrom as TargetName::KeyFrom gives
// it. A name that changes in its number alone on every pass goes to the
// category it was kept for with the number as the key, when that category
// takes it so.
void StoreText(const clScriptLine& line, const std::string& name, std::string&& value,
               std::string_view originalValue, size_t keyFrom) {
  if (AssignPlan* plan = line.PlanOf<AssignPlan>();
      plan && keyFrom != std::string::npos &&
      WriteKeyToKeptCategory(plan->target.category, name, keyFrom, value)) {
    return;
  }
  std::unique_ptr<TargetKey> spare;
  TargetKey& target = TargetKeyOf(line, name, spare);
  // Written in place, the text runs nothing: the context needs no hold. A
  // name kept for a category's writer has no row to look for.
  if (!KeptForCategory(target.category, name) &&
      CurrentScript().Variables->SetVarInPlace(target.key, target.slot, name, std::move(value))) {
    return;
  }
  if (WriteToKeptCategory(target.category, name, value, originalValue)) return;
  Store(name, std::move(value), originalValue);
}

// Notes a line of nothing but a target without references, a value and "C",
// with the target's key made: the line CalculatedInPlace may run.
void PlanDirectCalculation(const clScriptLine& line, AssignPlan& plan) {
  if (line.ParaCount() != 3 || plan.shape.letters != LetterBit('C') || !plan.nameText ||
      !plan.valueText) {
    return;
  }
  const std::string* name = ConstantExpansion(*plan.nameText);
  if (!name || name->ends_with('$')) return;
  MakeTargetKey(plan.target, *name);
  plan.calculatesDirectly = true;
}

// The line's plan made on its first run (or after its options changed). Apart
// from the lookup that finds it on every other run.
[[gnu::noinline]] AssignPlan& NewAssignPlan(const clScriptLine& line) {
  auto plan = std::make_unique<AssignPlan>();
  AssignShape& shape = plan->shape;
  shape.nameOption = line.FindOption("=");
  shape.valueOption = line.FindOption(" ");
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (line.OptionPresent(std::string_view(&letter, 1))) shape.letters |= LetterBit(letter);
  }
  if (shape.nameOption != 0) plan->nameText = line.PreparedOption(shape.nameOption);
  if (shape.valueOption != 0) plan->valueText = line.PreparedOption(shape.valueOption);
  PlanDirectCalculation(line, *plan);
  AssignPlan& kept = *plan;
  line.KeepPlan(std::move(plan));
  return kept;
}

AssignPlan& PlanOfLine(const clScriptLine& line) {
  if (AssignPlan* kept = line.PlanOf<AssignPlan>()) return *kept;
  return NewAssignPlan(line);
}

// The option letters of a line, as its shape records them.
class LineOptions {
 public:
  explicit LineOptions(uint32_t letters) : letters_(letters) {}
  bool Has(char letter) const { return (letters_ >> (letter - 'A')) & 1u; }
  // Whether the line holds any letter of a mask made by MaskOf.
  bool HasAny(uint32_t mask) const { return (letters_ & mask) != 0; }
  static constexpr uint32_t MaskOf(std::string_view letters) {
    uint32_t mask = 0;
    for (const char letter : letters) mask |= 1u << (letter - 'A');
    return mask;
  }

 private:
  uint32_t letters_;
};

// The options "P" and "F": the extension, the folder part or the file-name part.
void TakePathPart(const LineOptions& options, std::string& value) {
  const bool folder = options.Has('P');
  const bool file = options.Has('F');
  if (folder && file) {
    value = GetFileExt(value);
  } else if (folder || file) {
    std::string folderPart;
    SplitPath(value, folderPart);
    if (folder) value = std::move(folderPart);
  }
}

void CutExtension(std::string& value) {
  const size_t dot = value.rfind('.');
  if (dot != std::string::npos) value.erase(dot);
}

// Option A on a variable whose reference reads its text as it stands: the value
// goes onto the stored text in place. False when the old value must be read and
// the whole text stored (a system variable, a text to scan again, a step that
// changes the whole text).
bool AppendsInPlace(const clScriptLine& line, const std::string& name, AssignedValue& value,
                    const LineOptions& options) {
  // The options that change the whole text.
  static constexpr uint32_t kWholeText = LineOptions::MaskOf("PFXOTC");
  // Without the plan (a substitution ran script code that edited the line)
  // the general way runs.
  AssignPlan* plan = line.PlanOf<AssignPlan>();
  if (!plan || options.HasAny(kWholeText)) return false;
  TargetKey& target = KeptTargetKey(*plan, name);
  const SimpleVar* row = VariableAsReferenceReads(name, target.key, target.slot, target.keyword);
  // Nothing runs while the value is appended: the context needs no holding.
  return row && CurrentScript().Variables->AppendToFoundVar(target.key, target.slot, name,
                                                            value.View(), value.Brackets());
}

// "x = [x]…" with nothing but the target and the value: when the value begins
// with the target's own reference, that reference reads the text as it stands
// and nothing after it is a reference, the rest goes onto the stored text in
// place. False when the general way must run.
bool AppendsToItself(const clScriptLine& line, const std::string& name, const AssignShape& plan) {
  if (line.ParaCount() != 2 || plan.valueOption == 0) return false;
  const int32_t valueOption = plan.valueOption;
  const std::string_view value = line.OptionAt(valueOption).Value;
  const size_t own = name.size() + 2;
  if (value.size() < own || value[0] != '[' || value[own - 1] != ']' ||
      !EqualsNoCase(value.substr(1, name.size()), name) ||
      value.find('[', own) != std::string_view::npos) {
    return false;
  }
  const SimpleVar* variable = VariableAsReferenceReads(name);
  // Unless values are final, a "[" in the text would pair with a "]" after it.
  if (!variable ||
      (clVarContext::Brackets(*variable) & brackets::kOpen && !Preparation().gNoRescan)) {
    return false;
  }
  const std::string rest = SubstVars(std::string(value.substr(own)));  // the escapes alone
  return CurrentScript().Variables->AppendToVar(name, rest);           // runs nothing
}

// The steps of the option letters, in their order, on the value; true when a
// step has stored the value (or added it) itself.
bool StoredByStep(const clScriptLine& line, const std::string& name, AssignedValue& given,
                  const LineOptions& options, int32_t valueOption) {
  static constexpr uint32_t kValueSteps = LineOptions::MaskOf("ULBR");
  if (options.HasAny(kValueSteps)) {
    std::string& text = given.Own();
    if (options.Has('U')) {
      text = UpperAnsi(text);
    } else if (options.Has('L')) {
      text = LowerAnsi(text);
    }
    if (options.Has('B')) AddSeparatorAsWritten(text);
    if (options.Has('R')) RemoveBackslash(text);
  }
  if (options.Has('A') && AppendsInPlace(line, name, given, options)) return true;
  // A text of its own before anything runs that may edit the line.
  std::string& value = given.Own();
  if (options.Has('A')) {
    value = CurrentValue(name) + value;
  } else if (options.Has('D')) {
    AddToTarget(name, value);
    return true;
  }
  TakePathPart(options, value);
  if (options.Has('X')) CutExtension(value);
  if (options.Has('O')) value = OemToAnsi(value);
  if (options.Has('T')) value = std::string(TrimBlanks(value));
  if (options.Has('C')) {
    const double number = CalcExpr(value);
    StoreNumber(line, name, number, line.OptionAt(valueOption).Value);
    return true;
  }
  return false;
}

// A line its plan notes as calculating directly, when its value is had from
// the variables without expanding: the name expands to itself and runs
// nothing, and the calculation is what CalcOption gives, so the number is
// stored as the general way stores it, without the steps that find out what
// the line holds. False, with nothing done, when the general way must run.
bool CalculatedInPlace(const clScriptLine& line, AssignPlan& plan) {
  const double number = CalcOptionDirectly(*plan.valueText);
  if (PreparedExpression::IsNothing(number)) return false;
  TargetKey& target = plan.target;
  // Written in place, the number runs nothing: the context needs no hold.
  if (!CurrentScript().Variables->SetNumberInPlace(target.key, target.slot, target.name, number)) {
    // The writer may run script code that edits the line and drops the plan.
    const std::string name = target.name;
    CurrentVariables()->SetNumber(name, number, line.OptionAt(plan.shape.valueOption).Value);
  }
  return true;
}

}  // namespace

void AssignCmd(const clScriptLine& Line) {
  AssignPlan& kept = PlanOfLine(Line);
  if (kept.calculatesDirectly && CalculatedInPlace(Line, kept)) return;
  // A copy: a substitution may run script code that edits the line and drops
  // its plan.
  const AssignShape plan = kept.shape;
  const TargetName target(kept, Line, plan.nameOption);
  const std::string& name = target.Text();
  // The plan as the line holds it after the name's expansion.
  AssignPlan* planNow = target.RanNothing() ? &kept : Line.PlanOf<AssignPlan>();
  // The value as written, for the system-variable writer; the line outlives the
  // command, but script code run by the value's expansion may rewrite its options,
  // so it is read as the line stands once the value is had.
  const auto writtenValue = [&Line, &plan] { return Line.OptionAt(plan.valueOption).Value; };
  const LineOptions options(plan.letters);
  if (options.Has('M')) {
    const std::string pairs = Line.GetOption("M");
    if (!pairs.empty()) {
      AssignPairs(pairs, kPairDelimiter);
      return;
    }
  }
  if (AppendsToItself(Line, name, plan)) return;
  // Nothing but the target, the value and "C": the value is calculated as the
  // line reads it.
  if (Line.ParaCount() == 3 && plan.nameOption != 0 && plan.valueOption != 0 &&
      !name.ends_with('$') && options.Has('C')) {
    const double number = CalculatedValue(planNow, Line, plan.valueOption);
    StoreNumber(Line, name, number, writtenValue());
    return;
  }
  AssignedValue given = !name.ends_with('$') || options.Has('E')
                            ? ExpandedValue(planNow, Line, plan.valueOption)
                            : AssignedValue(std::string(writtenValue()));
  // A line with none of the steps stores its value as it is, without asking
  // for each step's letter.
  static constexpr uint32_t kSteps = LineOptions::MaskOf("ULBRADPFXOTC");
  if (options.HasAny(kSteps) && StoredByStep(Line, name, given, options, plan.valueOption)) return;
  StoreText(Line, name, std::move(given.Own()), writtenValue(), target.KeyFrom());
}

int32_t AssignPairs(const std::string& Text, std::string_view Delimiter) {
  int32_t count = 0;
  size_t start = 0;
  while (start <= Text.size()) {
    const size_t found = Delimiter.empty() ? std::string::npos : Text.find(Delimiter, start);
    const size_t end = found == std::string::npos ? Text.size() : found;
    std::string value = Text.substr(start, end - start);
    start = found == std::string::npos ? Text.size() + 1 : found + Delimiter.size();
    if (value.find('=') == std::string::npos) continue;
    std::string name;
    SplitAssignment(value, name);
    value = SubstVars(value);
    name = SubstVars(name);
    Store(name, std::move(value));
    ++count;
  }
  return count;
}

void StripBrackets(std::string& Text) {
  if (!Text.starts_with('[')) return;
  Text.erase(0, 1);
  if (Text.ends_with(']')) Text.pop_back();
}

}  // namespace qz
