#pragma once
// SubstVars expands the [..] references of a text: user variables ("[Name]"),
// system variables ("[Qz.DATEI.NAME x]"), window values ("[Anzeige.TITEL]"),
// single keywords ("[GROSS abc]"), environment variables ("[%HOME%]"), each with an
// optional output format ("[Preis§0.00]"). Nearly every command passes its
// parameters through it. Texts are Windows-1252.
//
// First the escapes: "^M" -> CR LF, "^T" -> TAB, "^E" -> ESC (case-sensitive) and,
// with lineBreaks, the pilcrow (0xB6) -> CR LF. Then the innermost reference is
// expanded first ("[A[B]]" reads B, then the variable named A and B's value), and
// a value is scanned again for references unless it is final: the name ends in
// "$", or run option R is set. "[$]" ends the expansion and is removed; brackets
// without a partner stay as written; a "]" without a "[" before it ends the
// expansion. A value that reproduces its own reference ("[x]" holding "[x]") ends
// the expansion and the reference stays as written.
//
// Bounds: values that refer to each other in a cycle are scanned again at most a
// fixed number of times, the text does not grow beyond a fixed length, and
// expansions nested inside expansions (a reader that expands a text) stop at a
// fixed depth; in each case the text comes back as it stands.
//
// The expansion never fails: a failing step leaves its reference's value as it
// stood and the expansion goes on. Query mode asks for an expansion without side
// effects (no dialogs, no error reports, no changes); gQueryMode holds it while
// the expansion runs.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expressions/prepared_expression.h"
#include "core/substitution/variable_references.h"
#include "model/script/interpreter_hooks.h"

namespace qz {

struct SimpleVar;
class VarKey;
struct VarSlot;

// How many values holding a "]" are scanned again at most, in one expansion and
// the expansions nested in it together.
inline constexpr size_t kMaxRescans = 100000;
// The longest text an expansion makes.
inline constexpr size_t kMaxExpandedLength = size_t{256} << 20;
// How deeply expansions nest inside expansions.
inline constexpr int kMaxSubstDepth = 64;

// Expands a text. A text without "[" and without escapes comes back as it was
// passed, without copying.
std::string SubstVars(std::string text, bool queryMode = false, bool lineBreaks = true);

// Expands a text prepared by PrepareText (prepared_text.h): the same text, with
// the same effects, as SubstVars of the text as written, without query mode and
// with line breaks. A text with references is held for the expansion, since the
// owner of `text` may drop it meanwhile.
std::string ExpandPrepared(const std::shared_ptr<const PreparedText>& text);
// What ExpandPrepared gives for a text without references, which no variable
// changes: its own text (escapes taken out). nullptr for a text with references,
// and while a stand-in expands texts.
const std::string* ConstantExpansion(const PreparedText& text);

// How CalculatedAroundCall went: not taken (nothing done, the text is to be
// expanded and evaluated), calculated (the number is the value), or expanded
// (the reader ran, the text is the expansion, still to be evaluated).
enum class CallCalculation { kNotTaken, kCalculated, kExpanded };
// The value of a calculation prepared from a text with references around
// prepared ones, each read by its reader and each a slot of the calculation
// ("[s]+[Qz.STAPEL(s).WERT [i]]", "[Qz.FUNKTION.Fib [a]]+[Qz.FUNKTION.Fib [b]]").
// Each reader runs once, in order, as the expansion would run it; the number is
// worked out from the values when they fill the slots as they stand, and
// otherwise the expansion goes on as it goes on after them. Either way CalcExpr
// of ExpandPrepared(text) gives the same number with the same effects.
CallCalculation CalculatedAroundCall(const std::shared_ptr<const PreparedText>& text,
                                     const PreparedExpression& calculation, double& number,
                                     std::string& expansion);

// A stand-in for the whole expansion, for tests of modules that only pass their
// texts on; an empty function puts the real expansion back.
using Substitution =
    std::function<std::string(const std::string& text, bool queryMode, bool lineBreaks)>;
void SetSubstitution(Substitution expansion);
// Whether such a stand-in expands texts now.
bool SubstitutionStandsIn();

}  // namespace qz
