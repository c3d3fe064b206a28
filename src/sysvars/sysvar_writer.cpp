#include "sysvars/sysvar_writer.h"

#include <string_view>

#include "sysvars/system_writer.h"

namespace qz {
namespace {

// The key: the name before its first blank, without one trailing "$".
std::string KeyOf(const std::string& name) {
  std::string key = name.substr(0, name.find(' '));
  if (key.ends_with('$')) key.pop_back();
  return key;
}

// The category: the key before its first ".", without a trailing "(index)".
std::string_view CategoryOf(std::string_view key) {
  std::string_view category = key.substr(0, key.find('.'));
  const size_t open = category.find('(');
  if (category.ends_with(')') && open != std::string_view::npos)
    category = category.substr(0, open);
  return category;
}

}  // namespace

bool SetSysVar(const std::string& Name, std::string& Value, std::string& /*VarName*/,
               std::string& /*OriginalValue*/) {
  const std::string key = KeyOf(Name);
  // An undotted name, and a name behind "Qz." (category QZ), could only be a
  // single keyword, and the writer takes none.
  if (key.find('.') == std::string::npos) return false;
  return CategoryOf(key) == "SYSTEM" && SetSystemProps(key, Value);
}

}  // namespace qz
