#pragma once
// Function calls read from a prepared text without the text being written out
// first: a text that is one call and nothing else ("[Qz.FUNKTION.Eins [i]]" in a
// loop) gets its argument text made from plain variables; a calculation whose
// slots are function calls and nothing else ("[Qz.FUNKTION.Fib [a]]+
// [Qz.FUNKTION.Fib [b]]" in a function), each call's argument text made of plain
// variables, has its calls read in order, as the expansion reads them, and their
// digits fill the slots. Where a call or its value would be taken otherwise, the
// walk stops and says how far it came, for the expansion to go on from there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/expressions/prepared_expression.h"
#include "core/substitution/category_dispatch.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/reference_resolution.h"

namespace qz {

struct DispatchTables;
class clScriptContext;

// A reference read from its parts, through the site of a prepared one when
// given; as in the resolution steps, a failure outside the reader gives an
// empty value at once. The value is given where it stands (ResultText), made
// in `own` when it stands nowhere else.
[[gnu::always_inline]] inline std::string_view ReadSafely(PartsReader reader,
                                                          const Reference& parts,
                                                          const std::string& args,
                                                          FunctionCallSite* site, bool& failed,
                                                          std::string& own) {
  try {
    if (site) return ReadFromPartsAt(reader, parts, args, *site, own);
    own = ReadByName(reader, parts, args);
    return own;
  } catch (const std::exception&) {
    failed = true;
    return {};
  }
}

// Appends to `args` the argument text the scan gives the call of `prepared`
// when it comes to it at `inPos` of the text, `written` characters of expansion
// before: the values of plain variables that hold no mark, with the text around
// them. False when the scan may take the call otherwise (`args` is then of no
// use).
bool CallArgumentText(const PreparedSubstitution& prepared, const PreparedEnclosing& call,
                      const clScriptContext& script, const DispatchTables& dispatch,
                      size_t inPos, size_t written, std::string& args);

// The argument text of a text that is one function call and nothing else, as the
// scan would give it to the reader: the references placed as prepared, each a
// plain variable that the scan would place as it is (no format, no final mark,
// nothing in its value that makes the scan take the call differently). False,
// with nothing changed, otherwise.
bool WholeCallArguments(const PreparedSubstitution& prepared, std::string& args);

// Digits with an optional sign, and nothing else; `slot` gets the whole number
// when the value starts with a digit and a double holds it exactly, as a slot
// filled with the value gets it.
bool SignedDigits(std::string_view value, SlotValue& slot);

// Whether the scan takes a call's value as final because of a "$" ending its
// content (its name as written and its argument text). Inline: asked for every
// call a walk reads.
inline bool ContentMarkedFinal(std::string_view text, const PreparedEnclosing& call,
                               const std::string& args) {
  if (!args.empty()) return args.back() == '$';
  return call.argsFrom > 0 && text[call.open + call.argsFrom] == '$';
}

// How far a walk along the calls came.
struct CallsAlong {
  // The most calls taken this way; a text with more goes the general way.
  static constexpr size_t kMostCalls = 4;
  // The longest value of digits kept in place (a sign and 31 digits); a longer
  // one is settled by the scan as any value is.
  static constexpr size_t kDigitsRoom = 32;
  enum class Stop {
    kNotTaken,  // nothing done: the text or the run is not of this form now
    kAll,       // every call gave digits, which fill the slots
    kBefore,    // stopped before call `taken` (or after the last), nothing of it done
    kRead,      // call `taken` was read, its value is `read`: the scan settles it
  };
  Stop stop = Stop::kNotTaken;
  size_t taken = 0;  // the calls whose digits were taken, in order
  bool failed = false;  // the read of call `taken` failed (kRead)
  // The digits of the calls taken, kept in place: strings for them were made
  // and given back on every calculation.
  std::array<std::array<char, kDigitsRoom>, kMostCalls> digits;
  std::array<uint8_t, kMostCalls> sizes;
  std::array<std::optional<double>, kMostCalls> wholes;
  std::string read;  // the value of call `taken` (kRead)
  std::string args;  // the argument text call `taken` was read with (kRead)

  // The value call `k` (one of those taken) gave.
  std::string_view Digits(size_t k) const { return {digits[k].data(), sizes[k]}; }
};

// Reads the calls of `prepared` as described above, inside an expansion under
// way (its depth and query mode set); slotCount: the number of the calculation's slots.
void WalkCallsAlong(const PreparedSubstitution& prepared, int32_t slotCount, CallsAlong& along);

}  // namespace qz
