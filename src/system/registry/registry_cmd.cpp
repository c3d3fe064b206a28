#include "system/registry/registry_cmd.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/support/shared_helpers.h"
#include "model/script/script_line.h"
#include "platform/files/paths.h"
#include "platform/text/number.h"
#include "system/registry/registry_files.h"
#include "system/registry/registry_store.h"
#include "system/script_variable.h"

namespace qz {
namespace {

// The root letters by the number of option R.
constexpr std::string_view kRootLetters = "UMSCDR";

enum class RegistryAction { kRead, kWrite, kDelete };

struct RegistryRequest {
  std::string key;
  std::string rootLetter = "U";
  std::string valueName;
  std::string variable;
  std::string data;
  int32_t type = regtype::kString;
  RegistryAction action = RegistryAction::kRead;
};

// The letter of a root number; "" (the classes root) outside 0-5.
std::string RootLetter(const std::string& number) {
  const std::optional<int32_t> index = RoundToInt32(CalcExpr(number));
  if (!index || *index < 0 || static_cast<size_t>(*index) >= kRootLetters.size()) return {};
  return std::string(1, kRootLetters[static_cast<size_t>(*index)]);
}

void ChooseType(const std::string& number, int32_t& type) {
  const std::optional<int32_t> choice = RoundToInt32(CalcExpr(number));
  if (choice == 1) type = regtype::kDword;
  if (choice == 2) type = regtype::kBinary;
}

RegistryRequest ReadRegistryOptions(const clScriptLine& line) {
  RegistryRequest request;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    switch (name.empty() ? '\0' : name[0]) {
      case ' ':
        request.key = value;
        break;
      case 'R':
        request.rootLetter = RootLetter(value);
        break;
      case '\xAE':
        request.valueName = value;
        break;
      case '=':
        request.variable = value;
        break;
      case 'E':
        request.action = RegistryAction::kWrite;
        break;
      case 'L':
        request.action = RegistryAction::kDelete;
        break;
      case 'T':
        request.data = value;
        break;
      case 'W':
        ChooseType(value, request.type);
        break;
      default:
        break;
    }
  }
  return request;
}

// A damaged store file met on the way (its readable records served): the
// script's error road, once for each.
void ReportDamagedStores() {
  for (const std::string& name : TakeDamageNotices()) {
    ReportScriptError(
        "Registry-Datei besch\xE4"
        "digt: " +
        ToScriptPath(name));
  }
}

bool NamesNoKey(std::string_view key) {
  return key.find_first_not_of("\\/") == std::string_view::npos;
}

}  // namespace

int RegistryCmd(clScriptLine& line) {
  RegistryRequest request = ReadRegistryOptions(line);
  int32_t root = GetRegRoot(request.rootLetter, request.key);
  switch (request.action) {
    case RegistryAction::kRead:
      SetScriptVar(request.variable, ReadRegValue(root, request.key, request.valueName));
      break;
    case RegistryAction::kWrite:
      WriteRegValue(root, request.key, request.valueName, request.type, request.data);
      break;
    case RegistryAction::kDelete:
      if (NamesNoKey(request.key)) {
        ReportScriptError("Es wurde kein Schl\xFCssel zum L\xF6schen angegeben!",
                          "Ung\xFCltiger L\xF6schbefehl");
        break;
      }
      DeleteRegValue(root, request.key, request.valueName, 0);
      break;
  }
  ReportDamagedStores();
  return 0;
}

}  // namespace qz
