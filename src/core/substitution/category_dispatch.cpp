#include "core/substitution/category_dispatch.h"

#include <array>
#include <exception>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/run/dispatch.h"
#include "core/substitution/inline_categories.h"
#include "model/script/script_state.h"
#include "services/extension_service.h"
#include "services/sysvar_service.h"

namespace qz {
namespace {

using BuiltinReader = std::string (*)(CategoryQuery& query);

// How a category is read.
enum Flags : unsigned {
  kNoFlags = 0,
  kPreset = 1,          // the reader fills a preset, the upper-cased reference
  kSkippedInQuery = 2,  // in query mode the reader is not asked; the value stays empty
  kEnds = 4,            // the value, even an empty one, ends the resolution
  // Outside query mode a reader of the parts registered under the reader's name
  // (Dispatch().partsReaders) is asked in its place: a loop reads it on every
  // pass. Only for a category without a preset or alias.
  kPartsReader = 8,
};

struct CategoryEntry {
  std::string_view name;
  // The name the category's reader is registered under; empty when answered here.
  std::string_view reader;
  // The category's own answer, or the stand-in until a reader is registered.
  BuiltinReader builtin;
  unsigned flags;
  // Put in front of the index: the media alias of SOUND and VIDEO.
  std::string_view alias;
  // Answered here from the reference itself, in place of builtin, without a
  // query made of copies of every part: for a reader asked on every pass of a
  // loop.
  PartsReader fromParts = nullptr;

  bool Has(Flags flag) const { return (flags & flag) != 0; }
};

// A category read by the reader registered under its own name.
constexpr CategoryEntry Registered(std::string_view name, unsigned flags = kNoFlags) {
  return {name, name, nullptr, flags, {}};
}
// A category read by the reader of another name, with an alias before the index.
constexpr CategoryEntry Shared(std::string_view name, std::string_view reader,
                               std::string_view alias = {}) {
  return {name, reader, nullptr, kNoFlags, alias};
}
// A category answered here.
constexpr CategoryEntry Inline(std::string_view name, BuiltinReader answer,
                               unsigned flags = kNoFlags) {
  return {name, {}, answer, flags, {}};
}
// A category answered here from the reference as written and its argument text.
// Its reader gets no query flag, so in query mode it is not asked; it fills no
// preset, and an empty value passes the name on.
constexpr CategoryEntry FromParts(std::string_view name, PartsReader answer) {
  return {name, {}, nullptr, kSkippedInQuery, {}, answer};
}
// A registered reader with a stand-in until it is registered.
constexpr CategoryEntry RegisteredOr(std::string_view name, BuiltinReader standIn,
                                     unsigned flags = kNoFlags) {
  return {name, name, standIn, flags, {}};
}

// The categories in the order they are compared; the first match decides.
constexpr std::array kCategories = {
    Registered("DATEI", kPreset),
    Registered("DRUCKER", kPreset),
    RegisteredOr("FEHLER", SubstLastErrorProps, kPreset),
    Registered("BILDSCHIRM", kPreset),
    Registered("SKRIPT", kPreset),
    Inline("EDITOR", NoCategoryValue),
    Registered("PROGRAMM"),
    Registered("JOYSTICK", kPreset),
    Registered("OLEOBJEKT", kSkippedInQuery),
    Registered("DISK"),
    Shared("LAUFWERK", "DISK"),
    Shared("SOUND", "SOUND", "qzsound"),
    Shared("VIDEO", "SOUND", "qzvideo"),
    Registered("SYSTEM"),
    Registered("BILD"),
    Registered("PROZESS"),
    Registered("AUFNAHME"),
    Registered("WMI", kSkippedInQuery),
    Registered("DATUM"),
    Registered("FARBE"),
    Registered("PUNKT"),
    Registered("RECHTECK"),
    Registered("PLUGIN"),
    Registered("QZTENSION"),
    Registered("REGISTRY"),
    Registered("BEARBEITE"),
    Registered("FENSTER"),
    Registered("VAR", kPartsReader),
    Registered("DRAGDROP"),
    Registered("CLIPBOARD"),
    Registered("STRUKTUR"),
    Registered("STAPEL", kSkippedInQuery | kPartsReader),
    Registered("FLAGS"),
    Registered("TIMER"),
    Registered("CODE"),
    Registered("ACTIVEX", kSkippedInQuery),
    Inline("MESSAGE", MessageCategory),
    Registered("BALLOON"),
    Inline("=", NoCategoryValue),
    FromParts("FUNKTION", FunctionCategory),
    Inline("PARAMETER", ParameterCategory, kEnds),
    Registered("BEFEHLSPARAMETER"),
    Inline("KOPIEREN", CopyCategory),
    Inline("MUTTERVARIABLEN", ParentVariablesCategory),
    Inline("HAUPTVARIABLEN", MainVariablesCategory),
};

// The entry for categories outside the table that have a registered reader.
constexpr CategoryEntry kUnlisted = Inline({}, nullptr);

// Every dotted reference looks its category up: filed once by name rather than
// compared with the whole table, the first entry of a name kept. The entry found
// last is compared first, before anything is hashed: a reference in a loop names
// the same category every time.
const CategoryEntry* FindEntry(std::string_view category) {
  static const std::unordered_map<std::string_view, const CategoryEntry*> kByName = [] {
    std::unordered_map<std::string_view, const CategoryEntry*> byName;
    for (const CategoryEntry& entry : kCategories) byName.try_emplace(entry.name, &entry);
    return byName;
  }();
  thread_local const CategoryEntry* last = nullptr;
  if (last && last->name == category) return last;
  const auto found = kByName.find(category);
  if (found == kByName.end()) return nullptr;
  last = found->second;
  return last;
}

const CategoryReader* FindReader(std::string_view name) {
  const auto& readers = Dispatch().categories;
  const auto found = readers.find(name);
  return found == readers.end() ? nullptr : &found->second;
}

// Made in place, every text copied once.
CategoryQuery QueryFor(const Reference& ref, const CategoryEntry& entry) {
  return CategoryQuery{.category = ref.category,
                       .index = std::string(entry.alias) + ref.index,
                       .property = ref.property,
                       .args = ref.args,
                       .upperArgs = ref.upperArgs,
                       .reference = ref.reference,
                       .upperReference = ref.upperReference,
                       .query = ref.query,
                       .preset = entry.Has(kPreset) ? ref.upperReference : std::string()};
}

// The reader's value; a failing reader leaves the value as it stood: its preset.
template <class Reader>
std::string Read(Reader& reader, CategoryQuery& query) {
  try {
    return reader(query);
  } catch (const std::exception&) {
    return query.preset;
  }
}

// The entry's reader of the parts: its own, or the one registered under its
// reader's name beside that reader (registered).
PartsReader PartsReaderOf(const CategoryEntry& entry, const CategoryReader* registered) {
  if (entry.fromParts || !registered || !entry.Has(kPartsReader)) return entry.fromParts;
  const auto& readers = Dispatch().partsReaders;
  const auto found = readers.find(entry.reader);
  return found == readers.end() ? nullptr : found->second;
}

std::string ReadEntry(const CategoryEntry& entry, const CategoryReader* registered,
                      const Reference& ref) {
  if (const PartsReader fromParts = PartsReaderOf(entry, registered); fromParts && !ref.query) {
    return ReadFromParts(fromParts, ref, ref.args);
  }
  CategoryQuery query = QueryFor(ref, entry);
  return registered ? Read(*registered, query) : Read(*entry.builtin, query);
}

Answer Ask(const CategoryEntry& entry, const CategoryReader* registered, Reference& ref,
           std::string& value) {
  if (!(ref.query && entry.Has(kSkippedInQuery))) value = ReadEntry(entry, registered, ref);
  return value.empty() && !entry.Has(kEnds) ? Answer::kKeywords : Answer::kValue;
}

// The answer of a neighbour; a failing one gives none.
template <class Call>
std::string Quietly(Call call) {
  try {
    return call();
  } catch (const std::exception&) {
    return {};
  }
}

// The property of a script object in a context; false when the context holds no
// such object or reading it failed. The context is held for the call: the
// object's labels may replace it (a new macro context).
bool ReadObjectProperty(std::shared_ptr<clScriptContext> context, const std::string& reference,
                        std::string& value) {
  bool valid = false;
  try {
    value = SysVars().ReadObjProp(*context, reference, valid);
  } catch (const std::exception&) {
    valid = false;
  }
  if (!valid) value.clear();
  return valid;
}

}  // namespace

Answer DispatchCategory(Reference& ref, std::string& value) {
  value.clear();
  if (const CategoryEntry* entry = FindEntry(ref.category)) {
    const CategoryReader* registered = entry->reader.empty() ? nullptr : FindReader(entry->reader);
    if (!registered && !entry->builtin && !entry->fromParts) return Answer::kPass;
    return Ask(*entry, registered, ref, value);
  }
  if (const CategoryReader* registered = FindReader(ref.category)) {
    return Ask(kUnlisted, registered, ref, value);
  }
  return Answer::kPass;
}

PartsReader PartsReaderOf(std::string_view category) {
  const CategoryEntry* entry = FindEntry(category);
  if (!entry) return nullptr;
  return PartsReaderOf(*entry, entry->reader.empty() ? nullptr : FindReader(entry->reader));
}

StateReader StateReaderOf(std::string_view category) {
  const CategoryEntry* entry = FindEntry(category);
  // Only a category its registered reader reads in either mode, with nothing
  // put before its index and no reader of the parts in its place.
  if (!entry || entry->reader.empty() || !entry->alias.empty() || entry->Has(kSkippedInQuery) ||
      entry->Has(kPartsReader) || !FindReader(entry->reader)) {
    return nullptr;
  }
  const auto& readers = Dispatch().stateReaders;
  const auto found = readers.find(entry->reader);
  return found == readers.end() ? nullptr : found->second;
}

bool PartsReaderStays(std::string_view category) {
  const CategoryEntry* entry = FindEntry(category);
  return entry && entry->fromParts;
}

Answer AskLastResort(Reference& ref, std::string& value) {
  value = Quietly([&] { return Extensions().PluginDoSubst(ref.name, ref.args, ref.query); });
  if (!value.empty()) return Answer::kValue;
  if (ref.query) return Answer::kPass;
  value = Quietly([&] {
    return Extensions().ExtensionDoSubst(ref.category, ref.index, ref.property, ref.reference,
                                         ref.query);
  });
  if (!value.empty()) return Answer::kValue;
  if (ReadObjectProperty(SharedCurrentScript(), ref.reference, value)) return Answer::kValue;
  if (ReadObjectProperty(SharedMacroScript(), ref.reference, value)) return Answer::kValue;
  return Answer::kPass;
}

}  // namespace qz
