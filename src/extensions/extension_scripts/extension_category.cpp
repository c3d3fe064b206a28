#include "extensions/extension_scripts/extension_category.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/run/dispatch.h"
#include "extensions/extension_scripts/xtension.h"
#include "platform/text/number.h"

namespace qz {
namespace {

// The list's names joined by CR LF.
std::string JoinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += "\r\n";
    joined += name;
  }
  return joined;
}

// The name a numeric argument stands for; nothing for a position outside the list.
std::optional<std::string> ExtensionArgumentName(const std::string& argument,
                                                 const std::vector<std::string>& names) {
  if (!IsNumeric(argument)) return argument;
  const double position = StrToNumber(argument);
  if (position < 0 || position > static_cast<double>(names.size())) return std::nullopt;
  const auto index = static_cast<size_t>(position);
  return index == 0 ? std::string() : names[index - 1];
}

// The text in the parentheses after the category name as written (the query's
// index is upper-cased, and extension names keep their spelling).
std::string WrittenArgument(const CategoryQuery& query) {
  const size_t open = query.reference.find('(');
  if (open == std::string::npos) return query.index;
  const size_t close = query.reference.find(')', open);
  if (close == std::string::npos) return query.index;
  return query.reference.substr(open + 1, close - open - 1);
}

}  // namespace

std::string SubstExtensionProps(CategoryQuery& query) {
  const std::shared_ptr<clXtension> manager = XtensionManager();
  static const std::vector<std::string> kNoNames;
  const std::vector<std::string>& names = manager ? manager->GetXTensionNames() : kNoNames;
  const std::string& key = query.property;
  const std::optional<std::string> name = ExtensionArgumentName(WrittenArgument(query), names);
  if (!name) return {};
  if (key == "ANZAHL") return std::to_string(names.size());
  if (key == "LISTE") return JoinedNames(names);
  if (key == "NAME") return *name;
  const bool presence = key == "DA" || key == "INSTALLIERT";
  if (key != "VERSION" && !presence) return {};
  const std::string version = manager ? manager->GetVersion(*name) : std::string();
  if (presence) return version.empty() ? "0" : "1";
  return version;
}

}  // namespace qz
