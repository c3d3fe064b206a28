#include "window_commands/window_cmd/window_cmd.h"

#include <memory>
#include <string>

#include "core/expressions/expression.h"
#include "core/substitution/substitution.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "window_commands/window_cmd/frame_follower.h"
#include "window_commands/window_cmd/held_rect.h"
#include "window_commands/window_cmd/window_close.h"
#include "window_commands/window_cmd/window_finish.h"
#include "window_commands/window_cmd/window_options.h"
#include "windows/forms/state/window_services.h"
#include "windows/view/f_view.h"
#include "windows/view/view_functions.h"

namespace qz {
namespace {

struct ChosenWindow {
  std::shared_ptr<F_View> view;
  bool isNew = false;
};

// The one unnamed script window, loaded when there is none.
std::shared_ptr<F_View> DefaultView() {
  for (const std::shared_ptr<F_View>& view : OpenViews()) {
    if (view->Tag().empty()) return view;
  }
  return std::dynamic_pointer_cast<F_View>(Views().CreateView());
}

ChosenWindow ChooseWindow(const std::string& rawName) {
  ViewState& views = Views();
  ChosenWindow chosen;
  if (!rawName.empty()) {
    // A name that expands to nothing selects no window: the current one stays.
    const size_t before = views.gViews.size();
    SelectView(SubstVars(rawName), true);
    chosen.isNew = views.gViews.size() > before;
  } else if (!views.gCurrentView) {
    views.gCurrentView = DefaultView();
    if (views.SetCurrForm) views.SetCurrForm(views.gCurrentView.get());
    chosen.isNew = true;
  }
  chosen.view = std::dynamic_pointer_cast<F_View>(views.gCurrentView);
  return chosen;
}

// What every window command re-establishes before its options.
void PrepareWindow(F_View& view, WindowRequest& request, const std::string& title,
                   const clScriptLine& line) {
  forms::Form& form = view.Form();
  view.AnchorX.clear();
  view.AnchorY.clear();
  request.held = RectToStartFrom(form);
  if (!title.empty() && title != form.Caption()) form.SetCaption(title);
  forms::SetTopmost(form, false);
  view.MoveDirect = false;
  view.Elliptic = SingleLength(CalcExpr(line.GetOption("3")));
  request.frameWord = view.Elliptic != 0 ? 0 : forms::style::kCaption;
  view.SetAutoResize(false);
}

}  // namespace

int ScriptWindowCmd(clScriptLine& line) {
  const std::string title = line.GetOption(" ", true);
  const ChosenWindow chosen = ChooseWindow(line.GetOption("G"));
  if (!chosen.view) return 0;
  // The window object stays while the command works on it, even when a label
  // that an option runs closes the window.
  F_View& view = *chosen.view;
  WindowRequest request;
  request.isNew = chosen.isNew;
  PrepareWindow(view, request, title, line);
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    if (name.empty()) continue;
    const bool goOn = ApplyWindowOption(view, request, name[0], value, line);
    if (view.Form().Closed()) return 0;
    if (!goOn) break;
  }
  if (request.close) {
    CloseScriptWindow(view);
  } else {
    FinishWindow(view, request);
  }
  return 0;
}

}  // namespace qz
