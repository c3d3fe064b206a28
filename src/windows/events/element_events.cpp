// The events of a script window's elements and of its bare surface: clicks,
// double clicks, the mouse buttons, focus, changes, scroll bars, lists and the
// drop-down of combo boxes, each turned into the candidate label names of its
// element kind. Some kinds take the whole tag as the ID (the same as the ID as
// long as no option text was appended to the element), the others the ID before
// character 255.

#include "core/state/mouse_button.h"
#include "model/script/run_state.h"
#include "windows/events/event_dispatch.h"
#include "windows/forms/controls/list_items.h"
#include "windows/forms/handles.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"
#include "windows/view/text_options.h"
#include "windows/view/view_functions.h"

namespace qz {
namespace {

using forms::Control;
using forms::ControlKind;

std::string IdOf(const Control& control) {
  std::string rest;
  return SplitTag(control.Tag(), rest);
}

std::string OptionsOf(const Control& control) {
  std::string rest;
  SplitTag(control.Tag(), rest);
  return rest;
}

// The kinds whose mouse-down and mouse-up are element events.
bool HasMouseButtonEvents(ControlKind kind) {
  switch (kind) {
    case ControlKind::kButton:
    case ControlKind::kImage:
    case ControlKind::kLabel:
    case ControlKind::kPicture:
    case ControlKind::kOption:
    case ControlKind::kText:
      return true;
    default:
      return false;
  }
}

// Sets a flag for the time of one firing; the firing does nothing while it is set.
class BusyGuard {
 public:
  explicit BusyGuard(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
  ~BusyGuard() {
    if (entered_) flag_ = false;
  }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;
  bool Entered() const { return entered_; }

 private:
  bool& flag_;
  bool entered_;
};

// A focus label of the kinds that have one: buttons and scroll bars by their
// tag, options and text fields through their own candidates, lists by their ID.
void FireFocusEvent(F_View& view, Control& control, const std::string& suffix) {
  const ControlKind kind = control.Kind();
  if (kind == ControlKind::kButton || kind == ControlKind::kVScroll ||
      kind == ControlKind::kHScroll) {
    view.ButtonID = control.Tag();
    FireElementEvent(view, view.ButtonID, suffix, 1);
  } else if (kind == ControlKind::kOption || kind == ControlKind::kText) {
    FireCtlEvent(view, control, suffix, 1);
  } else if (forms::IsListKind(kind)) {
    view.ButtonID = IdOf(control);
    FireListEvent(view, view.ButtonID, suffix, 1);
  }
}

// An element's mouse-button label, for the kinds that have one.
void FireMouseButtonEvent(F_View& view, Control& control, const std::string& suffix) {
  const ControlKind kind = control.Kind();
  if (HasMouseButtonEvents(kind)) {
    FireCtlEvent(view, control, suffix, 1);
  } else if (kind == ControlKind::kList || kind == ControlKind::kDirList) {
    view.ButtonID = IdOf(control);
    FireListEvent(view, view.ButtonID, suffix, 1);
  }
}

}  // namespace

void F_View::OnClick(Control* control) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  if (!control) {
    FireViewEvent(*this, "Klick", 1);
    return;
  }
  ElementClick(*control);
}

void F_View::ElementClick(Control& control) {
  switch (control.Kind()) {
    case ControlKind::kButton:
    case ControlKind::kOption:
    case ControlKind::kText:
    case ControlKind::kPicture:
      ButtonID = IdOf(control);
      FireElementClick(*this, ButtonID, "_Klick");
      return;
    case ControlKind::kImage:
    case ControlKind::kLabel:
      ButtonID = control.Tag();
      FireElementClick(*this, ButtonID, "_Klick");
      return;
    case ControlKind::kList:
      ListClick(control);
      return;
    case ControlKind::kCombo:
    case ControlKind::kDirList:
      ButtonID = IdOf(control);
      FireListClick(*this, ButtonID, "_Klick");
      return;
    default:
      return;
  }
}

void F_View::ListClick(Control& list) {
  // The selection changes that the reduction itself makes start no click.
  if (inListClick_) return;
  inListClick_ = true;
  ButtonID = IdOf(list);
  ListSingleSelect(list, OptionsOf(list));
  FireListClick(*this, ButtonID, "_Klick");
  inListClick_ = false;
}

void F_View::ListSingleSelect(Control& list, const std::string& optionText) {
  inListClick_ = true;
  if (optionText.find('M') == std::string::npos) forms::SelectCurrentOnly(list);
  inListClick_ = false;
}

void F_View::OnDoubleClick(Control* control) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  const std::string suffix = "_DoppelKlick";
  if (!control) {
    FireViewEvent(*this, "DoppelKlick", 1);
    return;
  }
  switch (control->Kind()) {
    case ControlKind::kImage:
    case ControlKind::kLabel:
      ButtonID = control->Tag();
      FireElementEvent(*this, ButtonID, suffix, 1);
      return;
    case ControlKind::kPicture:
    case ControlKind::kText:
      ButtonID = IdOf(*control);
      FireElementEvent(*this, ButtonID, suffix, 1);
      return;
    case ControlKind::kList:
    case ControlKind::kCombo:
      ButtonID = IdOf(*control);
      FireListEvent(*this, ButtonID, suffix, 1);
      return;
    default:
      return;
  }
}

void F_View::OnMouseDown(Control* control, const forms::MouseArgs& args) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  gMouseButton() = static_cast<int16_t>(args.button);
  if (!control) {
    WindowMouseDown(args);
    return;
  }
  // A press on a list first keeps its one selection, as the list's label expects.
  if (control->Kind() == ControlKind::kList) ListSingleSelect(*control, OptionsOf(*control));
  FireMouseButtonEvent(*this, *control, "_Zeigerknopf_rot");
}

void F_View::OnMouseUp(Control* control, const forms::MouseArgs& args) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  if (!control) {
    WindowMouseUp(args);
    return;
  }
  FireMouseButtonEvent(*this, *control, "_Maustaste_oben");
}

void F_View::OnMouseMove(Control* control, const forms::MouseArgs& args) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  if (control) {
    ElementMouseMove(*control);
  } else {
    WindowMouseMove(args);
  }
}

void F_View::ElementMouseMove(Control& control) {
  const int64_t handle = control.Handle();
  switch (control.Kind()) {
    case ControlKind::kButton:
    case ControlKind::kLabel:
    case ControlKind::kOption:
      ButtonID = control.Tag();
      FireEnterLeave(ButtonID);
      return;
    case ControlKind::kImage:
      ButtonID = control.Tag();
      if (!FireEnterLeave(ButtonID)) return;
      // The labels may have unloaded the image meanwhile.
      if (Control* image = forms::ControlByHandle(handle)) ShowHoverPicture(*image);
      return;
    case ControlKind::kPicture:
      ButtonID = IdOf(control);
      FireEnterLeave(ButtonID);
      if (!hasMoveLabel_) return;
      if (Control* box = forms::ControlByHandle(handle))
        FireCtlEvent(*this, *box, "_Mausbewegung", 1);
      return;
    case ControlKind::kText:
      ButtonID = IdOf(control);
      FireEnterLeave(ButtonID);
      return;
    case ControlKind::kList:
    case ControlKind::kDirList:
      ButtonID = IdOf(control);
      FireEnterLeave(ButtonID, true);
      return;
    default:
      return;
  }
}

void F_View::OnGotFocus(Control& control) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  const std::string suffix = "_Aktiviert";
  const ControlKind kind = control.Kind();
  if (kind == ControlKind::kText && OptionsOf(control).find('N') != std::string::npos) {
    SelectAllText(control);
  }
  FireFocusEvent(*this, control, suffix);
}

void F_View::OnLostFocus(Control& control) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  const std::string suffix = "_Deaktiviert";
  const ControlKind kind = control.Kind();
  // The elements whose lost focus a nested label must not fire again.
  const bool guarded = kind == ControlKind::kButton || kind == ControlKind::kList ||
                       kind == ControlKind::kCombo || kind == ControlKind::kOption ||
                       kind == ControlKind::kText;
  bool unguarded = false;
  BusyGuard guard(guarded ? inLostFocus_ : unguarded);
  if (!guard.Entered()) return;
  FireFocusEvent(*this, control, suffix);
}

void F_View::OnChange(Control& control) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  switch (control.Kind()) {
    case ControlKind::kText: {
      const int64_t handle = control.Handle();
      FlattenLineBreaks(control);
      if (!Open() || forms::ControlByHandle(handle) != &control) return;
      if (Run().gSuppressEvents) return;
      ButtonID = IdOf(control);
      FireElementEvent(*this, ButtonID,
                       "_Ver\xE4"
                       "ndert",
                       1);
      return;
    }
    case ControlKind::kVScroll:
    case ControlKind::kHScroll:
      ButtonID = control.Tag();
      FireScrollEvent();
      return;
    case ControlKind::kDriveList:
      ButtonID = IdOf(control);
      FireListClick(*this, ButtonID, "_Klick");
      return;
    case ControlKind::kDirList:
      ButtonID = IdOf(control);
      FireListEvent(*this, ButtonID,
                    "_Ver\xE4"
                    "ndert",
                    1);
      return;
    default:
      return;
  }
}

bool F_View::FireScrollEvent() {
  bool& noDoEvents = Run().gNoDoEvents;
  const bool saved = noDoEvents;
  noDoEvents = true;
  const bool ran = FireElementClick(*this, ButtonID, "_Klick");
  noDoEvents = saved;
  return ran;
}

void F_View::OnDropDown(Control& control) {
  if (IsClosing || control.Kind() != ControlKind::kCombo) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  ButtonID = IdOf(control);
  FireListEvent(*this, ButtonID, "_Aufgeklappt", 1);
}

}  // namespace qz
