#pragma once
// References of plain user variables had without an expansion: a name read as
// "[" + name + "]" would read it, and a calculation whose references are all
// such variables, worked out from their texts as they stand. Each gives what
// the expansion (substitution.h) gives, or says that it must run.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/expressions/prepared_expression.h"

namespace qz {

class PreparedText;
class PreparedSubstitution;
struct SubstitutionState;
struct SimpleVar;
class VarKey;
struct VarSlot;

// The value the calculation prepared from a text gives for the values of the
// text's references, when expanding it would put each user variable's text in
// place of its reference as it stands and do nothing else: every reference a
// plain variable without format (or a value its category keeps, read by the
// category's reader of those, StateReader), no value holding a bracket, no
// bound in reach, no stand-in, no stop request. The caller's text holds no bracket of its own
// beside its references. Each variable's text is read as its slot comes up (a
// value the variable keeps as a whole number with that number), and once the
// value is had, what the end of that expansion leaves is left.
// PreparedExpression::kNothing when the expansion must run, or the calculation
// gives nothing; nothing is changed then.
double CalculatedFromPlainReferences(const PreparedText& text,
                                     const PreparedExpression& calculation);

// ExpandPrepared (substitution.h) of a text that ends in its one reference, a
// plain variable holding a whole number ("VAR(a).[i]" assigned to on every
// pass), in its two parts: the text before the reference and the digits placed
// for it, with the same effects. False, with nothing done, when the expansion
// must run. The digits stay valid until the next write to a variable.
bool ExpandedAroundLastNumber(const PreparedText& text, std::string_view& before,
                              std::string_view& digits);

// The variable of the current script that the reference "[" + name + "]" reads,
// when expanding that reference gives the variable's text exactly as it stands and
// does nothing else: a name without blanks, brackets, escapes, dots, parentheses,
// format or final mark that no keyword answers, a variable that exists, and a text
// that brings no "]" to scan again (unless values are final). nullptr when the
// expansion must run. The variable stays valid until the next write to a variable.
const SimpleVar* VariableAsReferenceReads(std::string_view name);
// Whether a name is a keyword, as the keyword registration stamped `stamp`
// answered; stamp 0 (nothing registered) makes no name one.
struct KeywordMemo {
  uint64_t stamp = 0;
  bool keyword = false;
};
// The same with the name made ready for lookups (VarKey(name)), the slot it was
// last found in and what the keywords last said of it, for a caller that looks
// it up again.
const SimpleVar* VariableAsReferenceReads(std::string_view name, const VarKey& key, VarSlot& slot,
                                          KeywordMemo& keyword);

// A prepared text whose references are all plain variables gives in `expansion`
// what the scan gives when no value holds a bracket. False, with `expansion`
// left as it was, when the scan may go otherwise.
bool PlainReferencesPlaced(SubstitutionState& state, const PreparedSubstitution& prepared,
                           std::string& expansion);

// A prepared text that is one plain variable's reference and nothing else
// ("[x]") gives in `value` what the scan places for it (valid until the next
// write to a variable). False when the scan has more to do.
bool WholeVariableValue(SubstitutionState& state, const PreparedSubstitution& prepared,
                        std::string_view& value);

}  // namespace qz
