#include "sysvars/system/registry_category.h"

#include <cstdint>
#include <string_view>

#include "core/support/shared_helpers.h"
#include "platform/runtime.h"
#include "services/system_service.h"

namespace qz {
namespace {

constexpr std::string_view kDefaultValueName = "(Standard)";
constexpr std::string_view kRegistryLineBreak = "\r\n";

// Where the two walks stand; 0 as a root: no walk started.
struct RegistryWalks {
  int32_t RegKeyRoot = 0;
  std::string RegKeyPath;
  int32_t RegKeyIndex = 0;
  int32_t RegValueRoot = 0;
  std::string RegValuePath;
  int32_t RegValueIndex = 0;
  std::string RegValueData;
  int32_t RegValueType = 0;
};

RegistryWalks& Walks() { return CurrentState<RegistryWalks>(); }

// The root of a key text; the text becomes the path below it. A subkey walk
// works on the key text with a trailing "\".
int32_t TakeRoot(std::string& key, bool subkeys) {
  if (subkeys && (key.empty() || key.back() != '\\')) key += '\\';
  std::string letter;
  return GetRegRoot(letter, key);
}

std::string NextSubkey(const std::string& argument) {
  RegistryWalks& walks = Walks();
  if (!argument.empty()) {
    walks.RegKeyPath = argument;
    walks.RegKeyRoot = TakeRoot(walks.RegKeyPath, true);
    walks.RegKeyIndex = 0;
  }
  if (walks.RegKeyRoot == 0) return {};
  return System().EnumRegSubKey(walks.RegKeyRoot, walks.RegKeyPath, walks.RegKeyIndex);
}

std::string NextValue(const std::string& argument) {
  RegistryWalks& walks = Walks();
  if (!argument.empty()) {
    walks.RegValuePath = argument;
    walks.RegValueRoot = TakeRoot(walks.RegValuePath, false);
    walks.RegValueIndex = 0;
  }
  if (walks.RegValueRoot == 0) {
    walks.RegValueData.clear();
    walks.RegValueType = 0;
    return {};
  }
  const std::string name =
      System().EnumRegValue(walks.RegValueRoot, walks.RegValuePath, walks.RegValueIndex,
                            walks.RegValueData, walks.RegValueType);
  if (name.empty() && walks.RegValueIndex > 0) return std::string(kDefaultValueName);
  return name;
}

void AddLine(std::string& list, const std::string& line) {
  if (!list.empty()) list += kRegistryLineBreak;
  list += line;
}

std::string SubkeyList(std::string key) {
  if (key.empty()) return {};
  const int32_t root = TakeRoot(key, true);
  std::string list;
  int32_t index = 0;
  for (std::string name = System().EnumRegSubKey(root, key, index); !name.empty();
       name = System().EnumRegSubKey(root, key, index)) {
    AddLine(list, name);
  }
  return list;
}

std::string ValueList(std::string key) {
  if (key.empty()) return {};
  const int32_t root = TakeRoot(key, false);
  std::string list;
  int32_t index = 0;
  std::string data;
  int32_t type = 0;
  for (;;) {
    const std::string name = System().EnumRegValue(root, key, index, data, type);
    if (index == 0) return list;
    AddLine(list, name + "=" + data);
  }
}

}  // namespace

std::string SubstRegistryProps(CategoryQuery& query) {
  const std::string& property = query.property;
  if (property == "SCHL\xDCSSEL") return query.query ? std::string() : NextSubkey(query.args);
  if (property == "WERT") return query.query ? std::string() : NextValue(query.args);
  if (property == "WERTINHALT") return Walks().RegValueData;
  if (property == "WERTTYP") return std::to_string(Walks().RegValueType);
  if (property == "SCHL\xDCSSELLISTE") return SubkeyList(query.args);
  if (property == "WERTELISTE") return ValueList(query.args);
  return {};
}

}  // namespace qz
