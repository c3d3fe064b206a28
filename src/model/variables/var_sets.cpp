// Saving and restoring the simple variables of a context (clVarContext::
// PushPopVariablen): one level, kept per context; the exceptions keep their values
// across the operation.
#include <string>
#include <utility>
#include <vector>

#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kMaxExceptions = 99;

struct KeptVariable {
  std::string name;
  std::string value;
};

// The names of the exceptions list with their current values; further names than
// the first 99 are not kept.
std::vector<KeptVariable> TakeExceptions(const clVarContext& context, std::string_view Ausnahmen) {
  std::vector<KeptVariable> kept;
  if (Ausnahmen.empty()) return kept;
  std::string list = std::string(Ausnahmen) + ",";
  for (int taken = 0; taken < kMaxExceptions; ++taken) {
    std::string piece;
    TakeHead(list, piece, ",", true);
    if (piece.empty()) break;
    std::string name(TrimBlanks(piece));
    std::string value = context.GetVar(name);
    kept.push_back({std::move(name), std::move(value)});
  }
  return kept;
}

}  // namespace

void clVarContext::PushPopVariablen(int16_t Flag, std::string_view Ausnahmen,
                                    std::string_view VarMask) {
  PushPopVariablenEx(Flag, Ausnahmen, saved_, VarMask);
}

void clVarContext::PushPopVariablenEx(int16_t Flag, std::string_view Ausnahmen, SavedSet& saved,
                                      std::string_view /*VarMask*/) {
  std::vector<KeptVariable> kept = TakeExceptions(*this, Ausnahmen);
  if (Flag == -1) {
    InitVars();
  } else if (Flag == 1) {
    saved.vars = TakeRows();
  } else {
    if (saved.vars.empty()) return;
    ReplaceVars(std::move(saved.vars));
    saved.vars.clear();
  }
  for (KeptVariable& variable : kept) SetVar(variable.name, std::move(variable.value));
}

}  // namespace qz
