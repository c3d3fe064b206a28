#include "sysvars/file_category.h"

#include <string_view>
#include <vector>

#include "core/expressions/expression.h"
#include "core/state/sys_state.h"
#include "model/text/splitters.h"
#include "platform/number.h"
#include "platform/text.h"
#include "reader/file_search.h"
#include "system/file_read/read_file_cmd.h"
#include "system/folder_scan.h"
#include "system/version_resource/ressource.h"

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

// The second form of a reference, [Qz.DATEI.VERSION(key) file]: the argument is
// the parenthesised key, and the file follows the property name after a blank.
bool IsKeyForm(const CategoryQuery& query) {
  return query.property.find(' ') != std::string::npos && !query.args.empty();
}

// The property name, without the file name of the second form.
std::string_view PropertyName(const CategoryQuery& query) {
  const std::string_view property = query.property;
  return property.substr(0, property.find(' '));
}

// The file the argument names; none in the second form.
std::string ArgumentPath(const CategoryQuery& query) {
  return IsKeyForm(query) ? std::string() : FindFilePath(query.args);
}

std::string VersionString(const CategoryQuery& query, const std::string& path,
                          std::string_view key) {
  clRessource resource;
  resource.SetFilename(path);
  return resource.GetVInfo(key).value_or(query.preset);
}

// VERSION: the product version of the file, or in the second form the string
// the key names ("CompanyName", "FileDescription", ...).
std::string ProductVersion(const CategoryQuery& query) {
  if (!IsKeyForm(query)) return VersionString(query, ArgumentPath(query), "ProductVersion");
  const std::string_view reference = query.reference;
  const std::string_view file = TrimBlanks(reference.substr(reference.find(' ')));
  return VersionString(query, FindFilePath(file), query.args);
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
  if (property == "ENDE") return FileReadState().gReadFileEof ? "-1" : "0";
  if (property == "SUCHZEILE") return std::to_string(state.SearchLine);
  if (PropertyName(query) == "VERSION") return ProductVersion(query);
  if (PropertyName(query) == "DATEIVERSION") {
    return VersionString(query, ArgumentPath(query), "FileVersion");
  }
  return query.preset;
}

}  // namespace qz
