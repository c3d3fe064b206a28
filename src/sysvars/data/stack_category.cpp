#include "sysvars/data/stack_category.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "core/calls/label_calls.h"
#include "core/expressions/expression.h"
#include "core/formats/value_format.h"
#include "core/state/sys_state.h"
#include "core/substitution/reference.h"
#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/stack_variable.h"
#include "model/variables/var_context.h"
#include "platform/random_numbers.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"

namespace qz {
namespace {

using StackRef = std::shared_ptr<clStack>;

constexpr std::string_view kStackLineBreak = "\r\n";
// ZUFALLSZAHLEN draws at most as many numbers as a 16-bit count holds.
constexpr int32_t kMaxRandomCount = 32767;

std::string StackIdOf(std::string_view id) { return std::string(id.empty() ? kStdID : id); }

StackRef FindStack(clVarContext& context, const std::string& id) {
  const StackRef* found = context.Stacks().Find(id);
  return found ? *found : nullptr;
}

// Runs an event label with events allowed for its duration, whatever the calling
// line asked, and waits for it to end.
void RunStackEvent(const std::string& label) {
  const EventsAllowed events;
  int16_t mode = eventmode::kEvent;
  CallEventLabel(label, mode, false);
}

StackRef FindOrMakeStack(clVarContext& context, const std::string& id) {
  if (StackRef found = FindStack(context, id)) return found;
  auto made = std::make_shared<clStack>();
  const bool hasLabels = FindLabel("Stapel(" + id + ")_*") >= 0;
  made->ID(id, hasLabels ? clStack::LabelRunner(RunStackEvent) : clStack::LabelRunner());
  made->SetElementSink([](std::string_view text) { SysState().StackElement = std::string(text); });
  (void)context.Stacks().Add(id, made);
  return made;
}

std::optional<int32_t> Int32Of(std::string_view text) { return RoundToInt32(CalcExpr(text)); }
std::optional<int16_t> Int16Of(std::string_view text) { return RoundToInt16(CalcExpr(text)); }
double NumberOf(std::string_view text) { return CalcExpr(text); }

std::string_view SeparatorOr(const std::string& argument) {
  return argument.empty() ? kStackLineBreak : std::string_view(argument);
}

// The first item, replaced by every later item that better() prefers; the items
// are read one by one, so an event routine may change the stack meanwhile.
template <class Value, class Better>
Value BestItem(clStack& stack, Value (*valueOf)(std::string), Better better) {
  Value best = valueOf(stack.Item(1));
  for (int64_t position = 2; position <= stack.Count(); ++position) {
    Value candidate = valueOf(stack.Item(position));
    if (better(candidate, best)) best = std::move(candidate);
  }
  return best;
}

double ValueOf(std::string item) { return CalcExpr(item); }
std::string TextOf(std::string item) { return item; }

std::string Sum(clStack& stack) {
  double sum = 0;
  for (int64_t position = 1; position <= stack.Count(); ++position) {
    sum += CalcExpr(stack.Item(position));
  }
  return FormatNumber(sum);
}

// The word for true or false in the user's language.
std::string TruthText(bool value) {
  return FormatNumberWith(value ? -1 : 0, "True/False").value_or(value ? "-1" : "0");
}

using StackKeyAnswer = std::string (*)(clStack& stack, const std::string& argument);

// Every key looked up by name in a table built once: a loop that works a stack
// asks one on every pass.
const KeyTable<StackKeyAnswer>& StackKeys() {
  using S = clStack&;
  using A = const std::string&;
  static const KeyTable<StackKeyAnswer> kKeys = {
      {"TYP", [](S stack, A) { return TruthText(stack.FiFoMode()); }},
      {"KEINEDUPLIKATE", [](S stack, A) { return std::to_string(stack.NoDuplicates()); }},
      {"ANZAHL", [](S stack, A) { return std::to_string(stack.Count()); }},
      {"ABNEHMEN", [](S stack, A) { return stack.Pop(); }},
      {"ABLESEN", [](S stack, A) { return stack.Peek(); }},
      {"HERAUSNEHMEN",
       [](S stack, A argument) {
         const auto mode = Int16Of(argument);
         return mode ? stack.Pick(*mode, NumberOf) : std::string();
       }},
      {"MAXIMALANZAHL", [](S stack, A) { return std::to_string(stack.MaxItems()); }},
      {"LETZTERFEHLER", [](S stack, A) { return std::to_string(stack.LastError()); }},
      {"SUCHEN", [](S stack, A argument) { return std::to_string(stack.Search(argument)); }},
      {"L\xD6SCHEN",
       [](S stack, A argument) {
         if (argument.empty()) return std::to_string(stack.Clear());
         const auto position = Int32Of(argument);
         return position ? stack.Remove(*position) : std::string();
       }},
      {"WERT",
       [](S stack, A argument) {
         const auto position = Int32Of(argument);
         return position ? stack.Item(*position) : std::string();
       }},
      {"LISTE", [](S stack, A argument) { return stack.List(SeparatorOr(argument)); }},
      {"SUMME", [](S stack, A) { return Sum(stack); }},
      {"MAXIMUM",
       [](S stack, A) {
         return FormatNumber(BestItem(stack, ValueOf, [](double a, double b) { return a > b; }));
       }},
      {"MINIMUM",
       [](S stack, A) {
         return FormatNumber(BestItem(stack, ValueOf, [](double a, double b) { return a < b; }));
       }},
      {"L\xC4NGSTER",
       [](S stack, A) {
         return BestItem(stack, TextOf,
                         [](const auto& a, const auto& b) { return a.size() > b.size(); });
       }},
      {"K\xDCRZESTER",
       [](S stack, A) {
         return BestItem(stack, TextOf,
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
       }},
      {"AKTUELLESELEMENT", [](S, A) { return SysState().StackElement; }},
      {"SERIALISIERT", [](S stack, A) { return stack.Serialized(); }},
  };
  return kKeys;
}

std::string ReadKey(clStack& stack, const std::string& key, const std::string& argument) {
  const StackKeyAnswer* answer = FindKey(StackKeys(), key);
  return answer ? (*answer)(stack, argument) : std::string();
}

// ZUFALLSZAHLEN: "count;high;low" (low 1 when empty). Every whole number from low
// to high has the same chance.
void PushRandomNumbers(clStack& stack, const std::string& value) {
  std::string countText, highText, lowText, rest;
  SplitParams(value, countText, highText, lowText, rest, true);
  const auto count = RoundToInt32(CalcExpr(countText));
  const auto high = Int32Of(highText);
  const auto low = lowText.empty() ? std::optional<int32_t>(1) : Int32Of(lowText);
  if (!count || *count > kMaxRandomCount || !high || !low) return;
  stack.Clear();
  std::uniform_int_distribution<int32_t> draw(std::min(*low, *high), std::max(*low, *high));
  for (int32_t k = 0; k < *count; ++k) stack.Push(std::to_string(draw(RandomGenerator())));
}

void SwapItems(clStack& stack, const std::string& value) {
  std::string aText, bText, third = "~~", fourth;
  SplitParams(value, aText, bText, third, fourth, true);
  const auto a = Int16Of(aText);
  const auto b = Int16Of(bText);
  if (a && b) stack.Swap(*a, *b);
}

void Shuffle(clStack& stack) {
  // Seeded afresh from a nanosecond clock, so two shuffles in one tick differ.
  SeedRandomFromClock();
  stack.Sort(0, RandomFraction);
}

// VERARBEITEMIT: every item in turn becomes AKTUELLESELEMENT and is replaced by
// the value text expanded afresh. A routine that changes the stack under the walk
// ends it, so no item is processed twice.
void ProcessItems(clStack& stack, const std::string& originalValue) {
  const int64_t count = stack.Count();
  for (int64_t position = 1; position <= count && position <= stack.Count(); ++position) {
    const uint64_t before = stack.Version();
    SysState().StackElement = stack.Item(position);
    std::string expanded = SubstVars(originalValue, false, true);
    if (stack.Version() != before) return;
    stack.Item(position, std::move(expanded));
    if (stack.Version() > before + 1) return;
  }
}

// The stack, the key's argument, the value and the value as written (not expanded).
using StackKeyWrite = void (*)(clStack& stack, const std::string& argument,
                               const std::string& value, const std::string& originalValue);

const KeyTable<StackKeyWrite>& StackWrites() {
  using S = clStack&;
  using A = const std::string&;
  static const KeyTable<StackKeyWrite> kKeys = {
      {"TYP", [](S stack, A, A value, A) { stack.FiFoMode(CalcExpr(value) != 0); }},
      {"KEINEDUPLIKATE",
       [](S stack, A, A value, A) {
         if (const auto rule = Int16Of(value)) stack.NoDuplicates(*rule);
       }},
      {"L\xD6SCHEN",
       [](S stack, A argument, A, A) {
         if (argument.empty()) {
           stack.Clear();
         } else if (const auto position = Int32Of(argument)) {
           stack.Remove(*position);
         }
       }},
      {"MAXIMALANZAHL",
       [](S stack, A, A value, A) {
         if (const auto max = Int32Of(value)) stack.MaxItems(*max);
       }},
      {"AUFLEGEN", [](S stack, A, A value, A) { stack.Push(value); }},
      {"EINF\xDCGEN",
       [](S stack, A argument, A value, A) {
         if (const auto position = Int32Of(argument)) stack.Insert(value, *position);
       }},
      {"SORTIEREN",
       [](S stack, A, A value, A) {
         const auto mode = Int32Of(value);
         if (mode && *mode == 0) {
           Shuffle(stack);
         } else if (mode) {
           stack.Sort(*mode, RandomFraction);
         }
       }},
      {"ZUFALLSZAHLEN", [](S stack, A, A value, A) { PushRandomNumbers(stack, value); }},
      {"ENTFERNEN", [](S stack, A, A value, A) { stack.Filter(value, true); }},
      {"FILTERN", [](S stack, A, A value, A) { stack.Filter(value, false); }},
      {"TAUSCHEN", [](S stack, A, A value, A) { SwapItems(stack, value); }},
      {"WERT",
       [](S stack, A argument, A value, A) {
         if (const auto position = Int32Of(argument)) stack.Item(*position, value);
       }},
      {"LISTE", [](S stack, A argument, A value, A) { stack.List(SeparatorOr(argument), value); }},
      {"ANH\xC4NGEN",
       [](S stack, A argument, A value, A) { stack.Append(SeparatorOr(argument), value); }},
      {"VERARBEITEMIT", [](S stack, A, A, A originalValue) { ProcessItems(stack, originalValue); }},
      {"L\xD6SCHEDUPLIKATE",
       [](S stack, A, A value, A) {
         if (const auto mode = Int16Of(value)) stack.KillDuplicates(*mode);
       }},
      {"SERIALISIERT", [](S stack, A, A value, A) { stack.Serialized(value); }},
  };
  return kKeys;
}

void WriteKey(clStack& stack, const std::string& key, const std::string& argument,
              const std::string& value, const std::string& originalValue) {
  if (const StackKeyWrite* write = FindKey(StackWrites(), key)) {
    (*write)(stack, argument, value, originalValue);
  }
}

}  // namespace

void PrepareStacks() { SysState().StackElement.clear(); }

namespace {

// The key's parenthesised part is its argument when the reference has no
// argument text of its own.
std::string ReadStack(const std::string& index, const std::string& property,
                      const std::string& args) {
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  if (!context) return {};
  // Held for the whole read: an event routine may empty the context.
  const StackRef stack = FindStack(*context, StackIdOf(index));
  if (!stack) return {};
  if (!args.empty()) return ReadKey(*stack, property, args);
  std::string key = property;
  const std::string argument = TakeParenArg(key);
  return ReadKey(*stack, key, argument);
}

}  // namespace

std::string SubstStackProps(CategoryQuery& query) {
  if (query.query) return {};
  return ReadStack(query.index, query.property, query.args);
}

std::string ReadStackParts(const Reference& nameParts, const std::string& args) {
  return ReadStack(nameParts.index, nameParts.property, args);
}

void SetStackProps(const SysVarName& name, std::string& value, std::string& originalValue) {
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  if (!context) return;
  const StackRef stack = FindOrMakeStack(*context, StackIdOf(name.index));
  // A key without a parenthesised part, as a loop's push writes it, is the key
  // as it stands with no argument.
  if (name.property.find('(') == std::string::npos) {
    WriteKey(*stack, name.property, {}, value, originalValue);
    return;
  }
  std::string key = name.property;
  const std::string argument = TakeParenArg(key, false, true);
  WriteKey(*stack, key, argument, value, originalValue);
}

}  // namespace qz
