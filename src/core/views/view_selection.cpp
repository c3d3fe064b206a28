#include "core/views/view_selection.h"

#include <algorithm>

#include "core/expressions/units.h"
#include "core/views/view_registry.h"
#include "model/script/script_state.h"
#include "platform/text/text.h"

namespace qz {
namespace {

// A negative level count climbs at most this far: to the top of any real chain,
// and never forever around a chain that loops.
constexpr int32_t kMaxClimb = 32000;

int32_t ClimbLimit(int32_t levels) { return levels < 0 ? kMaxClimb : levels; }

// The whole number at the start of a text, 0 when it begins with no digit. A long
// run of digits stays at a cap far beyond any window count instead of overflowing.
size_t LeadingWholeNumber(std::string_view text) {
  constexpr size_t kCap = 1'000'000'000;
  size_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    number = std::min(kCap, number * 10 + static_cast<size_t>(c - '0'));
  }
  return number;
}

std::shared_ptr<ScriptView> FindByNumber(size_t n) {
  const auto& views = Views().gViews;
  return n <= views.size() ? views[n - 1] : nullptr;
}

bool NamesCurrentView(std::string_view name) {
  const auto& current = Views().gCurrentView;
  return current && EqualsNoCase(current->Tag(), name);
}

std::shared_ptr<ScriptView> CreateNamedView(std::string_view name) {
  std::shared_ptr<ScriptView> view = Views().CreateView();
  if (view) view->SetTag(std::string(name));
  return view;
}

}  // namespace

bool SelectView(std::string_view name, bool create) {
  name = name.substr(0, name.find('.'));
  if (name.empty()) return true;
  std::shared_ptr<ScriptView> found;
  const size_t number = name.front() == '#' ? LeadingWholeNumber(name.substr(1)) : 0;
  if (number > 0) {
    found = FindByNumber(number);
  } else {
    if (NamesCurrentView(name)) return true;
    found = FindView(name);
  }
  if (!found && create) found = CreateNamedView(name);
  ViewState& views = Views();
  if (found) views.gCurrentView = found;
  views.SetCurrForm(views.gCurrentView.get());
  return found != nullptr;
}

std::shared_ptr<ScriptView> FindView(std::string_view name) {
  for (const std::shared_ptr<ScriptView>& view : Views().gViews) {
    if (EqualsNoCase(view->Tag(), name)) return view;
  }
  return nullptr;
}

bool GetViewMousePos(float& x, float& y, int64_t& window) {
  ViewState& views = Views();
  const std::shared_ptr<ScriptView> current = views.gCurrentView;
  if (!current) return false;
  if (window == 0) window = current->Handle();
  const std::optional<QPoint> client = views.ScreenToClient(window, views.CursorPos());
  if (!client) return false;
  const UnitMetrics& units = Units();
  x = static_cast<float>(client->x() * units.twipsPerPixelX / kTwipsPerMm);
  y = static_cast<float>(client->y() * units.twipsPerPixelY / kTwipsPerMm);
  // Compared in single precision, as both sides are kept, so that the mouse on
  // the right or bottom edge counts as inside.
  return x >= 0 && x <= static_cast<float>(current->ScaleWidth()) && y >= 0 &&
         y <= static_cast<float>(current->ScaleHeight());
}

std::shared_ptr<clVarContext> GetVarContextUp(int32_t levels, int16_t& climbed) {
  std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  climbed = 0;
  for (int32_t limit = ClimbLimit(levels); context && climbed < limit; ++climbed) {
    std::shared_ptr<clVarContext> parent = context->ParentContext.lock();
    if (!parent) break;
    context = std::move(parent);
  }
  return context;
}

clScriptContext& GetScriptContextUp(int32_t levels, int16_t& climbed) {
  clScriptContext* context = &CurrentScript();
  climbed = 0;
  for (int32_t limit = ClimbLimit(levels); climbed < limit && context->ParentContext; ++climbed) {
    context = context->ParentContext;
  }
  return *context;
}

std::shared_ptr<clScriptContext> SharedScriptContextUp(int32_t levels) {
  int16_t climbed = 0;
  return std::shared_ptr<clScriptContext>(SharedCurrentScript(),
                                          &GetScriptContextUp(levels, climbed));
}

std::string BuildObjPath(std::string_view nameIndex, std::string_view property,
                         std::string_view propertyIndex, std::string_view objectName) {
  std::string path(objectName);
  if (!nameIndex.empty()) path.append("(").append(nameIndex).append(")");
  path.append(".").append(property);
  if (!propertyIndex.empty()) path.append("(").append(propertyIndex).append(")");
  return path;
}

}  // namespace qz
