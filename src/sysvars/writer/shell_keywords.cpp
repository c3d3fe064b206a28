#include "sysvars/writer/shell_keywords.h"

#include <cstdint>

#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "system/file_ops/shell_file_operation.h"

namespace qz {
namespace {

// The flags as a 16-bit value; 0 allows undo.
int32_t ShellFlags(const std::string& part) {
  const int32_t flags = RoundToInt32(CalcExpr(part)).value_or(0);
  return static_cast<uint16_t>(flags == 0 ? shellop::kAllowUndo : flags);
}

}  // namespace

void WriteShellCopy(const SysVarName&, std::string& value, std::string&) {
  std::string source;
  std::string target;
  std::string flags;
  std::string rest = "~~";
  SplitParams(value, source, target, flags, rest, true);
  ShellFileOperation(shellop::kCopy, source, target, ShellFlags(flags));
}

void WriteShellDelete(const SysVarName&, std::string& value, std::string&) {
  std::string files;
  std::string flags;
  std::string rest = "~~";
  std::string unused;
  SplitParams(value, files, flags, rest, unused, true);
  ShellFileOperation(shellop::kDelete, files, "", ShellFlags(flags));
}

}  // namespace qz
