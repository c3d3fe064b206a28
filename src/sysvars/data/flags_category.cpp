#include "sysvars/data/flags_category.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/expressions/expression.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/flag_set.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"

namespace qz {
namespace {

using FlagsRef = std::shared_ptr<clFlags>;

FlagsRef FindOrMakeFlags(clVarContext& context, std::string_view id) {
  const std::string_view key = id.empty() ? kStdID : id;
  auto& sets = context.FlagSets();
  if (const FlagsRef* found = sets.Find(key)) return *found;
  auto made = std::make_shared<clFlags>();
  (void)sets.Add(key, made);
  return made;
}

// The index an expression names; 0 when it cannot be read, and a value no
// 32-bit index holds lands beyond every flag.
int32_t IndexOf(std::string_view expression) {
  const double value = TryCalcExpr(expression).value_or(0);
  if (const std::optional<int32_t> index = RoundToInt32(value)) return *index;
  return value < 0 ? INT32_MIN : clFlags::kMaxIndex + 1;
}

// The lowest negative index that reads "0": it falls into the first character.
constexpr int32_t kLowestReadableIndex = -7;

std::string ReadFlag(clFlags& flags, int32_t index) {
  if (index < kLowestReadableIndex) return {};
  return flags.Flag(index) ? "1" : "0";
}

constexpr std::string_view kErase =
    "L\xD6"
    "SCHEN";

}  // namespace

std::string SubstFlagProps(CategoryQuery& query) {
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  if (!context) return {};
  const FlagsRef flags = FindOrMakeFlags(*context, query.index);
  std::string key = query.property;
  const std::string argument = TakeParenArg(key);
  if (key == "ANZAHL") return std::to_string(flags->Count());
  if (key == "ANZAHLGESETZT") return std::to_string(flags->CountSet());
  if (key == "INHALT") return flags->Flags();
  return ReadFlag(*flags, IndexOf(key == "FLAG" ? argument : key));
}

void SetFlagProps(const SysVarName& name, std::string& value, std::string&) {
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  if (!context) return;
  const FlagsRef flags = FindOrMakeFlags(*context, name.index);
  std::string key = name.property;
  const std::string argument = TakeParenArg(key, false, true);
  if (key == kErase) {
    flags->Flags(std::string(1, '\0'));
  } else if (key == "INHALT") {
    flags->Flags(value);
  } else {
    const int32_t index = IndexOf(key == "FLAG" ? argument : key);
    flags->Flag(index, TryCalcExpr(value).value_or(0) != 0);
  }
}

}  // namespace qz
