#include "extensions/plugins/reference_arguments.h"

namespace qz {

void TakeParenthesisedArguments(std::string& reference, std::string& args) {
  const size_t dot = reference.find('.');
  if (!args.empty() || dot == std::string::npos || !reference.ends_with(')')) return;
  const size_t open = reference.find('(', dot);
  if (open == std::string::npos) return;
  args = reference.substr(open + 1, reference.size() - open - 2);
  reference.resize(open);
}

}  // namespace qz
