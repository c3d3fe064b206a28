// The element command step by step: event labels are muted while the element is
// built; the target window is chosen; the options are walked; the element is
// found or created in its kind's list; the kind's settings and the finishing
// steps follow, or the element is removed.
#include "window_commands/element_cmd/element_cmd.h"

#include <memory>
#include <string>

#include "core/errors/error_report.h"
#include "core/substitution/substitution.h"
#include "core/views/view_selection.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/text/text.h"
#include "window_commands/element_cmd/element_build.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

// Mutes event labels for the command's time, so that building the element
// starts none of its labels; the finishing steps unmute them earlier.
class EventsMuted {
 public:
  EventsMuted() { Run().gSuppressEvents = true; }
  ~EventsMuted() { Run().gSuppressEvents = false; }
  EventsMuted(const EventsMuted&) = delete;
  EventsMuted& operator=(const EventsMuted&) = delete;
};

constexpr double kSmallestSize = 1;

void AtLeastOneMillimetre(double& size) {
  if (size > 0 && size < kSmallestSize) size = kSmallestSize;
}

// Text fields and picture boxes compare the ID before their option text, the
// other kinds their whole tag.
bool TagMatches(const forms::Control& member, const std::string& id) {
  const forms::ControlKind kind = member.Kind();
  if (kind == forms::ControlKind::kText || kind == forms::ControlKind::kPicture) {
    std::string rest;
    return EqualsNoCase(SplitTag(member.Tag(), rest), id);
  }
  return EqualsNoCase(member.Tag(), id);
}

forms::Control* FindInList(const forms::Form& form, forms::ControlKind list,
                           const std::string& id) {
  if (id.empty()) return nullptr;
  const int highest = form.MaxIndex(list);
  for (int index = 0; index <= highest; ++index) {
    forms::Control* member = form.Find(list, index);
    if (member && TagMatches(*member, id)) return member;
  }
  return nullptr;
}

// A new member after the highest one, starting as a copy of the template's
// place and size.
forms::Control* CreateMember(forms::Form& form, forms::ControlKind list) {
  const int next = MaxCtlIndex(form, list) + 1;
  if (next < 1 || next > 32767) return nullptr;
  forms::Control* member = form.LoadAt(list, next);
  if (!member) return nullptr;
  if (const forms::Control* model = form.Find(list, 0)) member->SetGeometry(model->Geometry());
  return member;
}

void Remove(forms::Control& element) {
  Guarded([&] { element.SetVisible(false); });
  element.SetTag({});
  if (element.Index() > 0) element.Owner().Unload(element);
}

// The window that option "7" names becomes current; false (reported) when there
// is none.
bool SelectTarget(const clScriptLine& line, std::string& target) {
  target = line.GetOption("7");
  if (target.empty()) return true;
  target = SubstVars(target, false, true);
  if (SelectView(target, false)) return true;
  Run().gSuppressEvents = false;
  ReportScriptError("Zielfenster '" + target + "' nicht gefunden!", "Element");
  return false;
}

}  // namespace

int ElementCmd(clScriptLine& line) {
  EventsMuted muted;
  std::string target;
  if (!SelectTarget(line, target)) return 0;
  F_View* current = CurrentScriptWindow();
  if (!current || current->Form().Closed()) return 0;
  const std::shared_ptr<F_View> window = current->shared_from_this();
  ElementRequest request = ReadElementOptions(line, *window, target);
  if (request.focusDone) return 0;
  AtLeastOneMillimetre(request.width);
  AtLeastOneMillimetre(request.height);

  const ElementKind kind = ChooseElementKind(request.kinds);
  forms::Form& form = window->Form();
  forms::Control* element = FindInList(form, ListOf(kind), request.id);
  const bool isNew = element == nullptr;
  if (isNew) {
    if (request.remove) return 0;
    element = CreateMember(form, ListOf(kind));
    if (!element) return 0;
  }
  if (request.remove) {
    Remove(*element);
    return 0;
  }
  const ElementBuild build{*window, *element, kind, isNew};
  ApplyKindSettings(request, build);
  FinishElement(request, build);
  return 0;
}

}  // namespace qz
