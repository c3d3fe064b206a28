#include "sysvars/data/stack_category.h"

#include <algorithm>
#include <array>
#include <cstddef>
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
#include "sysvars/data/recent_sites.h"

namespace qz {
namespace {

using StackRef = std::shared_ptr<clStack>;

constexpr std::string_view kStackLineBreak = "\r\n";
// The argument of a key written without one.
const std::string kNoArgument;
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

std::optional<int32_t> Int32Of(std::string_view text) { return CalcInt32(text); }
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
// The value is the writer's to take: nothing reads it after the write. The value
// as written stands in the line, which script code may edit: a key that runs
// any copies it first.
using StackKeyWrite = void (*)(clStack& stack, const std::string& argument, std::string& value,
                               std::string_view originalValue);
// A key's write, and whether it runs nothing but the stack's own members: it
// takes the value as a text and calculates or expands nothing, so script code
// runs while it writes only when the stack has event labels.
struct StackKeyWriter {
  StackKeyWrite write;
  bool onlyTheStack = false;
};

const KeyTable<StackKeyWriter>& StackWrites() {
  using S = clStack&;
  using A = const std::string&;
  using V = std::string&;
  using O = std::string_view;
  constexpr bool kOnlyTheStack = true;
  static const KeyTable<StackKeyWriter> kKeys = {
      {"TYP", {[](S stack, A, V value, O) { stack.FiFoMode(CalcExpr(value) != 0); }}},
      {"KEINEDUPLIKATE", {[](S stack, A, V value, O) {
         if (const auto rule = Int16Of(value)) stack.NoDuplicates(*rule);
       }}},
      {"L\xD6SCHEN", {[](S stack, A argument, V, O) {
         if (argument.empty()) {
           stack.Clear();
         } else if (const auto position = Int32Of(argument)) {
           stack.Remove(*position);
         }
       }}},
      {"MAXIMALANZAHL", {[](S stack, A, V value, O) {
         if (const auto max = Int32Of(value)) stack.MaxItems(*max);
       }}},
      {"AUFLEGEN", {[](S stack, A, V value, O) { stack.Push(std::move(value)); }, kOnlyTheStack}},
      {"EINF\xDCGEN", {[](S stack, A argument, V value, O) {
         if (const auto position = Int32Of(argument)) stack.Insert(std::move(value), *position);
       }}},
      {"SORTIEREN", {[](S stack, A, V value, O) {
         const auto mode = Int32Of(value);
         if (mode && *mode == 0) {
           Shuffle(stack);
         } else if (mode) {
           stack.Sort(*mode, RandomFraction);
         }
       }}},
      {"ZUFALLSZAHLEN", {[](S stack, A, V value, O) { PushRandomNumbers(stack, value); }}},
      {"ENTFERNEN", {[](S stack, A, V value, O) { stack.Filter(value, true); }, kOnlyTheStack}},
      {"FILTERN", {[](S stack, A, V value, O) { stack.Filter(value, false); }, kOnlyTheStack}},
      {"TAUSCHEN", {[](S stack, A, V value, O) { SwapItems(stack, value); }}},
      {"WERT", {[](S stack, A argument, V value, O) {
         if (const auto position = Int32Of(argument)) stack.Item(*position, std::move(value));
       }}},
      {"LISTE",
       {[](S stack, A argument, V value, O) { stack.List(SeparatorOr(argument), value); },
        kOnlyTheStack}},
      {"ANH\xC4NGEN",
       {[](S stack, A argument, V value, O) { stack.Append(SeparatorOr(argument), value); },
        kOnlyTheStack}},
      {"VERARBEITEMIT",
       {[](S stack, A, V, O originalValue) { ProcessItems(stack, std::string(originalValue)); }}},
      {"L\xD6SCHEDUPLIKATE", {[](S stack, A, V value, O) {
         if (const auto mode = Int16Of(value)) stack.KillDuplicates(*mode);
       }}},
      {"SERIALISIERT", {[](S stack, A, V value, O) { stack.Serialized(value); }, kOnlyTheStack}},
  };
  return kKeys;
}

}  // namespace

void PrepareStacks() { SysState().StackElement.clear(); }

namespace {

// Byte for byte; the parts of a reference are a few bytes, compared in place
// without a call.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

// Where a stack reference led the last times it was read or written: the entry
// of the stack of that id in that context (none for a missing stack) and the
// key's action with its parenthesised part. A loop names the same stack and key
// on every pass; the site is taken again while the context is the current one
// and its stacks are as they were: a stack made, or the stacks emptied, gives
// the collection a new stamp, and so does a context made anew in the place of
// one that ended.
template <class Action>
struct StackSite {
  const clVarContext* context = nullptr;
  uint64_t stamp = 0;
  // The parts of the reference as given, and whether it brought an argument
  // text of its own (then the property is the key as it stands).
  std::string index;
  std::string property;
  bool withArgs = false;
  const StackRef* stack = nullptr;
  const Action* action = nullptr;
  std::string argument;

  StackSite() = default;
  StackSite(clVarContext& reached, const std::string& givenIndex, const std::string& givenProperty,
            bool givenWithArgs)
      : context(&reached), index(givenIndex), property(givenProperty), withArgs(givenWithArgs) {}

  // The site with the key's action, under the stamp the stacks have now.
  StackSite&& Settled(clVarContext& reached, const KeyTable<Action>& keys, std::string_view key) {
    action = FindKey(keys, key);
    stamp = reached.Stacks().Stamp();
    return std::move(*this);
  }

  // Whether the site still leads where it led: the context is the one it was
  // taken in and its stacks are as they were.
  bool Leads(clVarContext& current) const {
    return stamp == current.Stacks().Stamp() && context == &current;
  }
  bool Holds(clVarContext& current, const std::string& currentIndex,
             const std::string& currentProperty, bool currentWithArgs) const {
    return Leads(current) && withArgs == currentWithArgs && SameText(index, currentIndex) &&
           SameText(property, currentProperty);
  }
};

template <class Action>
using StackSites = RecentSites<StackSite<Action>>;

// The read sites, made before anything runs: a read asks for them on every pass.
constinit StackSites<StackKeyAnswer> gReadSites;

// The site of a read kept: the stack found (never made) and the key with its
// argument; a key with an argument text of its own is the property as it
// stands. Taking the key's parenthesised part may fail: nothing is kept then.
// Out of line: a loop's read takes the site it kept.
[[gnu::noinline]] const StackSite<StackKeyAnswer>& KeepReadSite(clVarContext& context,
                                                                const std::string& index,
                                                                const std::string& property,
                                                                bool withArgs) {
  StackSite<StackKeyAnswer> site(context, index, property, withArgs);
  site.stack = context.Stacks().Find(StackIdOf(index));
  std::string key = property;
  if (site.stack && !withArgs) site.argument = TakeParenArg(key);
  return gReadSites.Keep(site.Settled(context, StackKeys(), key));
}

const StackSite<StackKeyAnswer>& ReadSiteFor(clVarContext& context, const std::string& index,
                                             const std::string& property, bool withArgs) {
  if (const auto* site = gReadSites.Find(context, index, property, withArgs)) return *site;
  return KeepReadSite(context, index, property, withArgs);
}

// The site of a write, the stack made when it is missing. A key without a
// parenthesised part, as a loop's push writes it, is the key as it stands with
// no argument.
StackSite<StackKeyWriter> MakeWriteSite(clVarContext& context, const std::string& index,
                                        const std::string& property) {
  StackSite<StackKeyWriter> site(context, index, property, false);
  const std::string id = StackIdOf(index);
  (void)FindOrMakeStack(context, id);
  site.stack = context.Stacks().Find(id);
  std::string key = property;
  if (key.find('(') != std::string::npos) site.argument = TakeParenArg(key, false, true);
  return site.Settled(context, StackWrites(), key);
}

const StackSite<StackKeyWriter>& WriteSiteFor(clVarContext& context, const std::string& index,
                                              const std::string& property) {
  static StackSites<StackKeyWriter> sites;
  if (const auto* site = sites.Find(context, index, property, false)) return *site;
  return sites.Keep(MakeWriteSite(context, index, property));
}

// The key's parenthesised part is its argument when the reference has no
// argument text of its own.
std::string ReadStack(const std::string& index, const std::string& property,
                      const std::string& args) {
  // Not held: only the stack is used once script code may run.
  clVarContext* const context = CurrentScript().Variables.get();
  if (!context) return {};
  const StackSite<StackKeyAnswer>& site = ReadSiteFor(*context, index, property, !args.empty());
  if (!site.stack) return {};
  // Held for the whole read: an event routine may empty the context.
  const StackRef stack = *site.stack;
  const StackKeyAnswer* answer = site.action;
  if (!answer) return {};
  if (!args.empty()) return (*answer)(*stack, args);
  // A copy: an event routine may take the site for another reference.
  const std::string argument = site.argument;
  return (*answer)(*stack, argument);
}

// Writes through a site, which the write may replace or drop: what it needs of
// the site is taken first. Inline: a loop's push goes this way on every pass.
[[gnu::always_inline]] inline void WriteAt(const StackSite<StackKeyWriter>& site,
                                           std::string& value, std::string_view originalValue) {
  const StackKeyWriter* writer = site.action;
  if (!writer) return;
  clStack& stack = **site.stack;
  // Held while script code may run: an event routine or a calculation may
  // empty the context.
  StackRef held;
  if (!writer->onlyTheStack || stack.RaisesEvents()) held = *site.stack;
  if (site.argument.empty()) {
    writer->write(stack, kNoArgument, value, originalValue);
    return;
  }
  const std::string argument = site.argument;
  writer->write(stack, argument, value, originalValue);
}

// The site a line's kept name led to, kept with the name.
struct KeptStackSite final : KeptWriteSite {
  StackSite<StackKeyWriter> site;
};

// The site of a kept name, made anew in the line's keeping.
[[gnu::noinline]] KeptStackSite& KeepWriteSite(std::unique_ptr<KeptWriteSite>& site,
                                               clVarContext& context, const SysVarName& name) {
  auto made = std::make_unique<KeptStackSite>();
  made->site = MakeWriteSite(context, name.index, name.property);
  KeptStackSite& kept = *made;
  site = std::move(made);
  return kept;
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
  // Not held: only the stack is used once script code may run.
  clVarContext* const context = CurrentScript().Variables.get();
  if (!context) return;
  WriteAt(WriteSiteFor(*context, name.index, name.property), value, originalValue);
}

void WriteStackSite(const SysVarName& name, std::unique_ptr<KeptWriteSite>& site,
                    std::string& value, std::string_view originalValue) {
  clVarContext* const context = CurrentScript().Variables.get();
  if (!context) return;
  // Only this writer is handed the sites it made, also after the key changed.
  auto* kept = static_cast<KeptStackSite*>(site.get());
  if (!kept || !kept->site.Holds(*context, name.index, name.property, false)) {
    kept = &KeepWriteSite(site, *context, name);
  }
  WriteAt(kept->site, value, originalValue);
}

}  // namespace qz
