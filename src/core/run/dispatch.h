#pragma once
// The tables the interpreter core dispatches on: command number -> handler for the
// run loop, category name -> reader for the substitution, and the resolver of the
// single keywords. The core owns them; each subsystem fills its entries in its
// registration function at start-up, tests fill them with fakes. An empty entry
// does nothing (a command) or is not there (a category, the keywords).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "model/script/command_numbers.h"
#include "platform/runtime.h"
#include "platform/text/text.h"

namespace qz {

class clScriptLine;
struct Reference;
enum class Answer;

// A command handler gets the current line; the result is an error number (0 = ok)
// for the commands whose caller reports it, ignored for the others.
using CommandHandler = std::function<int(clScriptLine& line)>;

// The parts of a dotted reference "CATEGORY(index).PROPERTY args" that a category
// reader receives.
struct CategoryQuery {
  std::string category;   // upper-cased, without "(index)"
  std::string index;      // upper-cased, empty when none; SOUND and VIDEO: the media alias
  std::string property;   // upper-cased
  std::string args;       // argument text as written
  std::string upperArgs;  // the same, upper-cased
  std::string reference;  // as written, without "Qz." and the argument text
  std::string upperReference;
  bool query = false;  // query mode: no dialogs, no errors, no changes
  std::string preset;  // for the readers that fill a preset: the upper-cased reference
};
// Returns the value; readers that fill a preset return the preset for a property
// they do not know.
using CategoryReader = std::function<std::string(CategoryQuery& query)>;
// A category's reader of the parts of a reference's name (category, index,
// property, the reference as written; its argument text aside) and its argument
// text, for a category read on every pass of a loop: it needs no query made of
// copies of every part. It is not asked in query mode, fills no preset, and an
// empty value passes the name on.
using PartsReader = std::string (*)(const Reference& nameParts, const std::string& args);
// A category's reader of the values it keeps in memory (the state a command left,
// DATEI.ENDE after a line read), for a reference read on every pass of a loop:
// from the parts of the reference's name and its argument text it gives, into
// value, what the category's reader gives for the same reference in either mode,
// when that is a text that is not empty and is had without a side effect, without
// running script code and without a failure; else false, with nothing done, and
// the reference is resolved as usual. Reading it twice gives the same as once.
using StateReader = bool (*)(const Reference& nameParts, std::string& value);

// Answers an undotted name with a built-in meaning ("GROSS abc", "WINDIR"): kValue
// with the value when the name is a keyword, kPass otherwise.
using KeywordResolver = std::function<Answer(Reference& ref, std::string& value)>;
// Tells whether an upper-cased name is a keyword, without reading it.
using KeywordTest = bool (*)(std::string_view name);

struct DispatchTables {
  // Command number -> handler (1..kLastBuiltinCommand). An empty slot does nothing.
  std::array<CommandHandler, kLastBuiltinCommand + 1> commands;
  // Category name (upper-case) -> reader, for the categories of other subsystems.
  std::unordered_map<std::string, CategoryReader, TextHash, std::equal_to<>> categories;
  // Category name (upper-case) -> reader of the parts, asked in place of the
  // category's reader of that name when both are registered, for the categories
  // that take one (STAPEL).
  std::unordered_map<std::string, PartsReader, TextHash, std::equal_to<>> partsReaders;
  // Category name (upper-case) -> reader of its kept values, registered beside
  // the category's reader of that name (DATEI).
  std::unordered_map<std::string, StateReader, TextHash, std::equal_to<>> stateReaders;
  // The single keywords; empty: no name is a keyword. Set them through
  // SetKeywords: a text prepared for the substitution remembers which of its
  // names are keywords under the registration stamped keywordsStamp.
  KeywordResolver ResolveKeyword;
  KeywordTest IsKeyword = nullptr;
  uint64_t keywordsStamp = 0;
};

inline DispatchTables& Dispatch() { return CurrentState<DispatchTables>(); }

// Registers the single keywords under a stamp no registration had before, in any
// runtime, so that what was decided under an earlier one is asked again.
inline void SetKeywords(KeywordResolver resolve, KeywordTest isKeyword) {
  static uint64_t registrations = 0;
  DispatchTables& tables = Dispatch();
  tables.ResolveKeyword = std::move(resolve);
  tables.IsKeyword = isKeyword;
  tables.keywordsStamp = ++registrations;
}

}  // namespace qz
