#pragma once
// A text taken apart once for the substitution, so that expanding it again does
// not redo what cannot have changed. A reference's content is split into its
// parts as it is written (format, arguments, "Qz." prefix, final mark, dotted
// name), and a name that only the user variables can answer is recognised: not
// dotted (no category, window or object value), no environment or ">>" name, and
// no single keyword under the keyword registration it was checked against. What
// can change while the text waits for its next expansion is looked at again each
// time: the default object (a reference that begins with "."), the current
// script's variable prefix, the keyword registration, and every value.
//
// A prepared text knows its references from "[" to "]" in order. A "]" without a
// "[" of its own before it may close a reference around the last of them whose
// name is written out before its first blank ("[Qz.FUNKTION.Eins [i]]",
// "[s]+[Qz.STAPEL(s).WERT [i]]"): its name is taken apart in advance too, and
// the references after it are prepared the same way ("[Qz.FUNKTION.Fib
// [a]]+[Qz.FUNKTION.Fib [b]]"), up to the first "]" that is neither. The
// expansion uses them while its scan reaches them as written (no value scanned
// again stands in between) and scans on its own otherwise, so the result is
// always the one the scan gives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expressions/prepared_expression.h"
#include "core/run/dispatch.h"
#include "core/substitution/category_dispatch.h"
#include "core/substitution/reference.h"
#include "model/script/interpreter_hooks.h"
#include "model/script/script_context.h"
#include "model/variables/var_context.h"
#include "services/sysvar_service.h"

namespace qz {

class clScriptContext;
struct DispatchTables;

struct PreparedReference {
  size_t open = 0;   // of the "[" in the prepared text
  size_t close = 0;  // of the "]"
  // Just after the "]" before it (0 for none): the scan that stands there finds
  // this reference's "]" next.
  size_t after = 0;
  // It stands in the argument text of an enclosing reference.
  bool inside = false;
  std::string content;
  // Taken apart without a default object and without the variable prefix.
  Reference parts;
  bool markedFinal = false;  // the content ends in "$"
  // Its value is placed as it reads, to be scanned again: no format, and
  // neither the content nor the name ends in "$".
  bool placedAsItReads = false;
  bool defaultObjectApplies = false;  // the content begins with "."
  bool prefixRuleApplies = false;     // the variable prefix would make it a user variable
  // Nothing but a keyword or a user variable can answer the name; key is the
  // variable's name, and keyword tells whether the name was a keyword under the
  // registration keywordsStamp.
  bool userVariable = false;
  VarKey key;
  mutable VarSlot slot;  // where key was found last
  uint64_t keywordsStamp = 0;
  bool keyword = false;
  // Outside query mode read from its parts by this reader, one that no
  // registration replaces (a function call with its arguments written out),
  // which keeps in `site` what it worked out for its next read.
  PartsReader reader = nullptr;
  mutable FunctionCallSite site{};
  // Read by the reader of the values its category keeps, from its parts as
  // taken here ("[Qz.DATEI.ENDE]" in a loop); the value of its last read by a
  // calculation, kept for that calculation's slot.
  StateReader stateReader = nullptr;
  mutable std::string stateValue;
};

// Whether the single keywords may answer an upper-cased name: a keyword resolver
// without a test may claim any name.
bool MayBeKeyword(const DispatchTables& tables, std::string_view name);

// Takes the content between "[" and "]" apart.
PreparedReference PrepareReference(std::string_view content);

// True when the user variable of ref.key alone answers the reference now, under
// these keywords in this script; false when the resolution steps must run. The
// keywords are asked again only when their registration changed since the
// reference was prepared. Inline: asked for every reference of a line read on
// every pass.
[[gnu::always_inline]] inline bool PlainVariable(const PreparedReference& ref,
                                                const DispatchTables& tables,
                                                const clScriptContext& script) {
  if (!ref.userVariable) return false;
  const bool keyword = tables.keywordsStamp == ref.keywordsStamp
                           ? ref.keyword
                           : MayBeKeyword(tables, ref.parts.name);
  return !keyword && !(ref.prefixRuleApplies && script.VarPrefix);
}

// The reference as the resolution steps take it: its parts, or taken apart anew
// when the default object or the variable prefix applies to it now.
Reference TakenApart(const PreparedReference& ref, bool query);

// A reference that encloses the last prepared ones before it, its "[" before them and
// its name before the first blank, written out: neither a "." at its start, nor
// its argument text in parentheses (an index, "STAPEL(s).WERT", is part of its
// name), nor a "\xA7" in its text. Once they are placed as prepared,
// and the argument text holds neither a bracket nor a "\xA7", the scan would find
// this reference and take its name apart into these parts. Or one whose name,
// written out the same way but without a blank and dotted, ends in the one
// prepared reference inside it (see keyedName).
struct PreparedEnclosing {
  size_t open = 0;      // of the "[" in the prepared text
  size_t close = 0;     // of the "]"
  size_t argsFrom = 0;  // where the argument text begins in the content
  // The first of the prepared references inside its argument text, and one past
  // the last: the ones before it stand before its "[", the ones from `end` on
  // after its "]".
  size_t firstInside = 0;
  size_t end = 0;
  // The name, taken apart without a default object and without the variable
  // prefix: its dot keeps either from applying.
  Reference parts;
  // Outside query mode read from its parts by this reader (a function call),
  // which keeps in `site` what it worked out for its next read.
  PartsReader reader = nullptr;
  mutable FunctionCallSite site{};
  // Its argument text, outside the prepared references in it, holds a bracket
  // or a "\xA7": with their values placed, the scan takes it otherwise.
  bool argumentsMarked = false;
  // Its argument text is the one prepared reference inside it and nothing else
  // ("[a]" in "[Qz.FUNKTION.Fib [a]]").
  bool oneReference = false;
  // Its name ends in the one prepared reference inside it, which ends it
  // ("[Qz.VAR(a).[i]]"): parts are those of the name written before it (to
  // argsFrom), and the value placed there adds to its last part (TakesKey),
  // kept in `keyed` while its reader reads it. No argument text and no site: the
  // name is another one on every read.
  bool keyedName = false;
  mutable bool keyedInUse = false;
  mutable Reference keyed{};
};

class PreparedSubstitution final : public PreparedText {
 public:
  std::string written;  // as given: what a stand-in expansion receives
  std::string escaped;  // after the escapes, with line breaks
  bool opens = false;   // escaped holds a "[": without one it expands to itself
  std::vector<PreparedReference> references;
  // One of the references is read by the reader of its category's kept values.
  bool keptValues = false;
  // Every "]" of the text closes one of the references: once they are all
  // expanded, with no value scanned again, no "]" is left to find.
  bool complete = false;
  // Every "]" closes one of the references or of the enclosing ones; one past
  // the last "]" (0 for none).
  bool allPrepared = false;
  size_t closesEnd = 0;
  // The text read as a calculation, taken apart on the first such read
  // (prepared_calculation.h); empty when it is not of the form taken.
  mutable bool calculationTaken = false;
  mutable std::optional<PreparedExpression> calculation;
  // The references around prepared ones, in order, in a text that is not complete.
  std::vector<PreparedEnclosing> enclosings;
  // The text is the enclosing reference and nothing else, read by its reader:
  // one function call whose argument text holds the prepared references
  // ("[Qz.FUNKTION.Eins [i]]").
  bool wholeCall = false;
};

// Prepares a text for expansions with line breaks and without query mode.
std::shared_ptr<const PreparedText> PrepareText(std::string_view text);

}  // namespace qz
