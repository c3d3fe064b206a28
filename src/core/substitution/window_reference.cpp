#include "core/substitution/window_reference.h"

#include <string_view>

#include "core/errors/error_report.h"
#include "core/substitution/window_values.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "model/script/run_state.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kCurrentWindow = "ANZEIGE.";
constexpr std::string_view kNamedWindow = "ANZEIGE(";
constexpr std::string_view kExists = ".EXISTIERT";

Answer MissingWindow(const Reference& ref, const std::string& window, std::string& value) {
  if (ref.name == kExists) {
    value = "0";
    return Answer::kValue;
  }
  if (!ref.query && Run().gRunning) {
    ReportScriptError("Zielfenster '" + window + "' nicht gefunden!", "Element");
  }
  value = "?";
  return Answer::kValue;
}

}  // namespace

bool HasWindowPrefix(const Reference& ref) {
  return ref.name.starts_with(kCurrentWindow) || ref.name.starts_with(kNamedWindow);
}

Answer ResolveWindowPrefix(Reference& ref, std::string& value) {
  std::string& name = ref.name;
  if (name.starts_with(kCurrentWindow)) {
    name.erase(0, kCurrentWindow.size() - 1);
  } else if (name.starts_with(kNamedWindow)) {
    const size_t close = name.find(").", kNamedWindow.size());
    if (close == std::string::npos) {
      // The reference names no window value; only it stays empty, the rest of the
      // text is expanded as usual.
      value.clear();
      return Answer::kValue;
    }
    const std::string window(TrimBlanks(
        std::string_view(name).substr(kNamedWindow.size(), close - kNamedWindow.size())));
    name.erase(0, close + 1);
    if (!ref.savedView) ref.savedView = Views().gCurrentView;
    if (!SelectView(window, false)) return MissingWindow(ref, window, value);
  }
  if (!name.starts_with('.')) return Answer::kPass;
  return ReadWindowValue(ref, value);
}

}  // namespace qz
