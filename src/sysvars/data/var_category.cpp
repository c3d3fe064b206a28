#include "sysvars/data/var_category.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/expressions/expression.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/array_variable.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"
#include "platform/text/short_text.h"
#include "platform/text/text.h"
#include "services/extension_service.h"
#include "sysvars/data/array_keys.h"
#include "sysvars/data/recent_sites.h"

namespace qz {
namespace {

using ArrayRef = std::shared_ptr<clVariablen>;

std::string_view ArrayIdOf(std::string_view id) { return id.empty() ? kStdID : id; }

// The array an id names; nullptr when there is none. A number is a position.
const ArrayRef* FindArray(clVarContext& context, std::string_view id) {
  auto& arrays = context.Arrays();
  if (IsNumeric(id)) {
    const int32_t position = RoundToInt32(CalcExpr(id)).value_or(0);
    if (position < 1 || static_cast<size_t>(position) > arrays.size()) return nullptr;
    return &arrays.Entries()[static_cast<size_t>(position) - 1].Value;
  }
  return arrays.Find(id);
}

const ArrayRef* FindOrMakeArray(clVarContext& context, std::string_view id) {
  if (const ArrayRef* found = FindArray(context, id)) return found;
  auto& arrays = context.Arrays();
  if (const ArrayRef* existing = arrays.Find(id)) return existing;
  (void)arrays.Add(id, std::make_shared<clVariablen>());
  return arrays.Find(id);
}

// Where an id led the last times it was read or written: the array of that id
// in that context (none for a missing one), its place in the context's arrays.
// A loop names the same array on every pass; the site is taken again while the
// context is the current one, its arrays are as they were (an array made, or the
// arrays emptied, gives the collection a new stamp, and so does a context made
// anew in the place of one that ended) and the numbers are read as they were
// (an id that is a number is a position).
struct ArraySite {
  const clVarContext* context = nullptr;
  uint64_t stamp = 0;
  uint32_t numbers = 0;
  std::string index;  // the id as given
  const ArrayRef* array = nullptr;

  ArraySite() = default;
  ArraySite(clVarContext& reached, std::string_view givenIndex, const ArrayRef* found)
      : context(&reached),
        stamp(reached.Arrays().Stamp()),
        numbers(LocaleMarksGeneration()),
        index(givenIndex),
        array(found) {}

  bool Holds(clVarContext& current, std::string_view currentIndex) const {
    return stamp == current.Arrays().Stamp() && context == &current &&
           SameText(index, currentIndex) && numbers == LocaleMarksGeneration();
  }
};

// The read sites, made before anything runs: a read asks for them on every pass.
constinit RecentSites<ArraySite> gArrayReadSites;

// The place of the array an id names for a read, which never makes one. An id
// that is a number is evaluated on every read, as it is written, and keeps no
// site. Out of line: a loop's read takes the site it kept.
[[gnu::noinline]] const ArrayRef* FindArrayAndKeep(clVarContext& context, std::string_view index) {
  const std::string_view id = ArrayIdOf(index);
  if (IsNumeric(id)) return FindArray(context, id);
  return gArrayReadSites.Keep(ArraySite(context, index, FindArray(context, id))).array;
}

const ArrayRef* ArrayToRead(clVarContext& context, std::string_view index) {
  if (const ArraySite* site = gArrayReadSites.Find(context, index)) return site->array;
  return FindArrayAndKeep(context, index);
}

std::string PatternOf(const std::string& value) { return value.empty() ? "*" : UpperAnsi(value); }

void CopyFromScript(const clVarContext& context, clVariablen& array, const std::string& value) {
  const std::string pattern = PatternOf(value);
  for (const SimpleVar& var : context.Vars()) {
    if (LikeMatch(UpperAnsi(var.Name), pattern)) array.SetValue(var.Name, var.Value);
  }
}

// The keys are taken first: an assignment may run script code that changes the
// array.
void CopyIntoScript(clVarContext& context, const clVariablen& array, const std::string& value) {
  const std::string pattern = PatternOf(value);
  std::vector<std::pair<std::string, std::string>> assignments;
  for (const clVariablen::Entry& entry : array.Entries()) {
    if (LikeMatch(entry.Key, pattern))
      assignments.emplace_back(entry.Key, array.GetValue(entry.Key));
  }
  for (auto& [name, text] : assignments) context.SetVar(name, std::move(text));
}

// The key of an array; empty without one. Held for the read: a key's
// calculation may run the error label, which may empty the context.
std::string ReadKey(const ArrayRef* array, std::string_view key, bool query) {
  if (!array) return {};
  const ArrayRef held = *array;
  return GetArrayVar(*held, key, query);
}

// Writes a key of the current context's array: an entry takes the value itself;
// the other keys go through the keys' writer with the context and the array
// held, since copying into the script runs script code that may empty the
// context, and so may a calculation that runs the error label.
void WriteKey(const ArrayRef& array, std::string_view property, std::string& value) {
  if (!property.starts_with('_') && property.find('(') == std::string_view::npos) {
    array->SetValue(property, std::move(value));
    return;
  }
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  const ArrayRef held = array;
  std::string key(property);
  TakeParenArg(key);
  if (key == "_KOPIEREAUSSKRIPT") {
    CopyFromScript(*context, *held, value);
  } else if (key == "_KOPIEREINSKRIPT") {
    CopyIntoScript(*context, *held, value);
  } else {
    SetArrayVar(*held, key, value);
  }
}

// The site a line's kept name led to: the array of its index.
struct KeptArraySite final : KeptWriteSite {
  ArraySite site;
};

// The site of a kept name, made (and the array with it) when the line has none or
// its site no longer leads where the name does. Out of line: the writes that
// follow take the site kept.
[[gnu::noinline]] const ArraySite& KeepArrayWriteSite(std::unique_ptr<KeptWriteSite>& kept,
                                                      clVarContext& context,
                                                      std::string_view index) {
  if (!kept) kept = std::make_unique<KeptArraySite>();
  ArraySite& site = static_cast<KeptArraySite&>(*kept).site;
  site = ArraySite(context, index, FindOrMakeArray(context, ArrayIdOf(index)));
  return site;
}

// The array a line's kept name leads to, made when missing. Only this writer is
// handed the sites it made. An id that is a number is evaluated on every write,
// as it is written, and keeps no site.
const ArrayRef& ArrayOfSite(std::unique_ptr<KeptWriteSite>& site, clVarContext& context,
                            std::string_view index) {
  const auto* kept = static_cast<const KeptArraySite*>(site.get());
  if (kept && kept->site.Holds(context, index)) return *kept->site.array;
  if (IsNumeric(ArrayIdOf(index))) return *FindOrMakeArray(context, ArrayIdOf(index));
  return *KeepArrayWriteSite(site, context, index).array;
}

}  // namespace

std::string SubstVarProps(CategoryQuery& query) {
  clVarContext* const context = CurrentScript().Variables.get();
  if (!context) return {};
  return ReadKey(FindArray(*context, ArrayIdOf(query.index)), query.property, query.query);
}

std::string ReadArrayParts(const Reference& nameParts, const std::string&) {
  clVarContext* const context = CurrentScript().Variables.get();
  if (!context) return {};
  return ReadKey(ArrayToRead(*context, nameParts.index), nameParts.property, false);
}

void SetVarProps(const SysVarName& name, std::string& value, std::string&) {
  clVarContext* const context = CurrentScript().Variables.get();
  if (!context) return;
  WriteKey(*FindOrMakeArray(*context, ArrayIdOf(name.index)), name.property, value);
}

void WriteArraySite(const SysVarName& name, std::unique_ptr<KeptWriteSite>& site,
                    std::string& value, std::string_view) {
  if (clVarContext* const context = CurrentScript().Variables.get()) {
    WriteKey(ArrayOfSite(site, *context, name.index), name.property, value);
  }
}

void WriteArrayKey(const SysVarName& name, std::string_view key,
                   std::unique_ptr<KeptWriteSite>& site, std::string& value) {
  if (clVarContext* const context = CurrentScript().Variables.get()) {
    WriteKey(ArrayOfSite(site, *context, name.index), key, value);
  }
}

std::string SubstCommandParameter(CategoryQuery& query) {
  const clVariablen* parameters = Extensions().ParameterObject();
  return parameters ? GetArrayVar(*parameters, query.property, query.query) : std::string();
}

void SetCommandParameter(const SysVarName& name, std::string& value, std::string&) {
  if (clVariablen* parameters = Extensions().ParameterObject()) {
    SetArrayVar(*parameters, name.property, value);
  }
}

}  // namespace qz
