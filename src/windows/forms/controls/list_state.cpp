#include "windows/forms/controls/list_state.h"

#include <unordered_map>

namespace qz::forms {
namespace {

std::unordered_map<const QWidget*, ListWidgetState>& States() {
  static std::unordered_map<const QWidget*, ListWidgetState> states;
  return states;
}

}  // namespace

ListWidgetState& ListStateOf(QWidget& widget) {
  auto [entry, added] = States().try_emplace(&widget);
  if (added) {
    const QWidget* key = &widget;
    QObject::connect(&widget, &QObject::destroyed, [key] { States().erase(key); });
  }
  return entry->second;
}

const ListWidgetState* FoundListState(const QWidget& widget) {
  const auto found = States().find(&widget);
  return found == States().end() ? nullptr : &found->second;
}

}  // namespace qz::forms
