#include "sysvars/file_category.h"

#include <string_view>
#include <vector>

#include "core/expressions/expression.h"
#include "core/state/sys_state.h"
#include "model/text/splitters.h"
#include "platform/number.h"
#include "platform/text.h"
#include "system/folder_scan.h"

namespace qz {
namespace {

int32_t WholeNumber(std::string_view field) {
  return RoundToInt16(CalcExpr(TrimBlanks(field))).value_or(0);
}

std::string FileCount(const CategoryQuery& query) {
  if (query.query) return {};
  const std::string argument = query.args + ";;;";
  const std::vector<std::string_view> fields = SplitAt(argument, ";");
  std::string pattern(fields[0]);
  std::string folder;
  SplitPath(pattern, folder);
  AddBackslash(folder);
  SysStateRecord& state = SysState();
  return std::to_string(ScanFolder(folder, pattern, WholeNumber(fields[2]), WholeNumber(fields[1]),
                                   state.LastScanSize, state.LastScanFolderCount));
}

}  // namespace

std::string SubstFileProps(CategoryQuery& query) {
  const std::string& property = query.property;
  const SysStateRecord& state = SysState();
  if (property == "ANZAHL") return FileCount(query);
  if (property == "SUCHELISTE") return state.SearchList;
  if (property == "SUCHEPFAD") return state.SearchPath;
  if (property == "SUCHEABBRECHEN") return state.SearchAbort ? "1" : "0";
  if (property == "DURCHSUCHTERORDNER") return state.ScannedFolder;
  if (property ==
          "LETZTEGR\xD6\xDF"
          "E" ||
      property == "LETZTEGR\xD6SSE") {
    return std::to_string(state.LastScanSize);
  }
  if (property == "LETZTEANZAHLORDNER") return std::to_string(state.LastScanFolderCount);
  return query.preset;
}

}  // namespace qz
