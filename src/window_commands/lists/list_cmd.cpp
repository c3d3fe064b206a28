// The list command step by step: the script's own events are muted for the
// whole command; the target window is chosen; the options are walked; the
// element is found among the four list kinds, created, or removed; the common
// part sets it up (list_steps.cpp).
#include "window_commands/lists/list_cmd.h"

#include <memory>
#include <string>

#include "core/errors/error_report.h"
#include "core/substitution/substitution.h"
#include "core/views/view_selection.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "window_commands/lists/list_build.h"
#include "window_commands/lists/list_elements.h"
#include "windows/forms/form_units.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

class ListEventsMuted {
 public:
  ListEventsMuted() { Run().gSuppressEvents = true; }
  ~ListEventsMuted() { Run().gSuppressEvents = false; }
  ListEventsMuted(const ListEventsMuted&) = delete;
  ListEventsMuted& operator=(const ListEventsMuted&) = delete;
};

// A width or height above 0 and below 3 millimetres becomes 2.
void AtLeastTwoMillimetres(double& size) {
  constexpr double kSmallest = 3;
  constexpr double kGiven = 2;
  if (size > 0 && size < kSmallest) size = kGiven;
}

// The window that option "7" names becomes current; false (reported) when there
// is none.
bool SelectListTarget(const clScriptLine& line, std::string& target) {
  target = line.GetOption("7");
  if (target.empty()) return true;
  target = SubstVars(target, false, true);
  if (SelectView(target, false)) return true;
  Run().gSuppressEvents = false;
  ReportScriptError("Zielfenster '" + target + "' nicht gefunden!", "Liste");
  return false;
}

// A new member after the highest one of its list, at the template's place and
// size, in front of the other elements and last in the tab order (where the
// toolkit puts a new widget). A combo box is as high as its font makes it.
forms::Control* CreateListElement(forms::Form& form, forms::ControlKind list) {
  const int next = MaxCtlIndex(form, list) + 1;
  if (next < 1 || next > 32767) return nullptr;
  forms::Control* member = form.LoadAt(list, next);
  if (!member) return nullptr;
  QRectF place = member->Geometry();
  if (const forms::Control* model = form.Find(list, 0)) place = model->Geometry();
  QWidget* widget = member->Widget();
  if (widget && (list == forms::ControlKind::kCombo || list == forms::ControlKind::kDriveList)) {
    place.setHeight(forms::PxToMmY(widget->sizeHint().height()));
  }
  member->SetGeometry(place);
  if (widget) widget->raise();
  return member;
}

void RemoveListElement(forms::Control& element) {
  element.SetVisible(false);
  element.SetTag({});
  if (element.Index() > 0) element.Owner().Unload(element);
}

void RunListCommand(const clScriptLine& line, F_View& window, const std::string& target) {
  ListCmdRequest request = ReadListOptions(line, window, target);
  AtLeastTwoMillimetres(request.width);
  AtLeastTwoMillimetres(request.height);
  forms::Form& form = window.Form();
  forms::Control* element = FindListElement(form, request.id);
  const bool isNew = element == nullptr;
  if (isNew) {
    if (request.remove) return;
    element = CreateListElement(form, request.ControlList());
    if (!element) return;
  } else if (request.remove) {
    RemoveListElement(*element);
    return;
  }
  BuildListElement(request, {window, *element, isNew});
}

}  // namespace

int ListCmd(clScriptLine& line) {
  ListEventsMuted muted;
  std::string target;
  if (!SelectListTarget(line, target)) return 0;
  F_View* current = CurrentScriptWindow();
  if (!current || current->Form().Closed()) return 0;
  const std::shared_ptr<F_View> window = current->shared_from_this();
  // A failing step ends the command where it fails; the error stays pending
  // for the run loop, which goes on with the next line.
  Guarded([&] { RunListCommand(line, *window, target); });
  return 0;
}

}  // namespace qz
