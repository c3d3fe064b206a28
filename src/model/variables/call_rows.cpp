// The rows of a call's parameter list left pending in a variable context: a
// function called in a loop binds them on every call, and few functions read
// them. They are written from the list filed under the call's ID when the first
// reader that may see one comes (clVarContext::ShowPendingRows), where they
// stand, so no other row moves and no view of another value goes stale.
#include "model/variables/call_rows.h"

#include <string>
#include <utility>

#include "model/variables/var_context.h"
#include "platform/text/text.h"

namespace qz {
namespace callrows {

std::string PositionName(std::string_view id, size_t n) {
  std::string name(id);
  name.append(kText).append("(").append(std::to_string(n + 1)).append(")");
  return name;
}

}  // namespace callrows

namespace {

// The whole argument text of a list split at every ";".
std::string JoinedArguments(const clVarContext::ParameterList& arguments) {
  std::string text;
  for (size_t n = 0; n < arguments.size(); ++n) {
    if (n > 0) text += ';';
    text += arguments[n];
  }
  return text;
}

// The value of pending row `row` of a call with these arguments.
std::string PendingValue(size_t row, const clVarContext::ParameterList& arguments) {
  if (row == 0) return JoinedArguments(arguments);
  if (row == 1) return std::to_string(arguments.size());
  return row - 2 < arguments.size() ? arguments[row - 2] : std::string();
}

}  // namespace

void clVarContext::WritePendingRows() const {
  // Contexts are made and held as mutable objects (std::shared_ptr); a const
  // reader stands for the one that writes the rows it may see.
  auto& self = const_cast<clVarContext&>(*this);
  const size_t rows = std::exchange(self.pendingRows_, 0);
  // The first row is "<ID>.Parameter": the ID the list is filed under.
  std::string_view id = rows_[0].Name;
  if (id.size() >= callrows::kText.size()) id.remove_suffix(callrows::kText.size());
  static const ParameterList kNone;
  const ParameterList* filed = ParaValues.Find(id);
  const ParameterList& arguments = filed ? *filed : kNone;
  for (size_t row = 0; row < rows; ++row) {
    SimpleVar& var = self.rows_[row];
    var.StartAnew();
    var.Value = PendingValue(row, arguments);
  }
  // Lookups that found nothing here may find a row now.
  self.tableId_ = NewTableId();
}

bool clVarContext::ShowsPendingRowsFor(std::string_view name) const {
  // Every name of the rows begins with the first one's, "<ID>.Parameter".
  const std::string_view first = rows_[0].Name;
  if (name.size() < first.size() || !EqualsNoCase(name.substr(0, first.size()), first)) {
    return false;
  }
  WritePendingRows();
  return true;
}

}  // namespace qz
