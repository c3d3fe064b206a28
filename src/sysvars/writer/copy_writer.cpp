#include "sysvars/writer/copy_writer.h"

#include "model/script/script_state.h"

namespace qz {
namespace {

constexpr int32_t kAbortSlot = 0;
constexpr int32_t kRejectSlot = 1;

}  // namespace

void WriteCopyRequest(const SysVarName& name, std::string& value, std::string&) {
  const auto& variables = CurrentScript().Variables;
  if (!variables) return;
  if (name.property == "ABLEHNEN") variables->RuntimeVar(kRejectSlot, value);
  if (name.property == "ABBRECHEN") variables->RuntimeVar(kAbortSlot, value);
}

}  // namespace qz
