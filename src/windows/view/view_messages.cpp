// The messages of a script window's message sink (Form_Message): each is looked
// at once, only the size-limit message is marked processed.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/calls/label_calls.h"
#include "core/calls/label_timer.h"
#include "core/expressions/units.h"
#include "core/state/last_message.h"
#include "windows/events/event_dispatch.h"
#include "windows/forms/handles.h"
#include "windows/view/f_view.h"
#include "windows/view/menu_id_base.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

// A limit in pixels: a script's value may be anything, so it is held to the
// sizes a window can take (0 = none).
int Pixels(double mm, double twipsPerPixel) {
  const double px = kTwipsPerMm / twipsPerPixel * mm;
  if (!(px > 0)) return 0;
  return static_cast<int>(std::lround(std::min(px, double{QWIDGETSIZE_MAX})));
}

// The element that has the focus on the screen, in any script window.
forms::Control* ActiveControl() {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus) return nullptr;
  for (const auto& [handle, form] : forms::Handles().forms) {
    if (forms::Control* control = form->ControlOf(focus)) return control;
  }
  return nullptr;
}

}  // namespace

void F_View::OnMessage(forms::FormMessage& message, bool& processed, int64_t& result) {
  if (!hooked_ || IsClosing) return;
  Form_Message(message.number, message.wParam, message.lParam, processed, result, message.minMax);
}

void F_View::Form_Message(uint32_t uMsg, int64_t wParam, int64_t lParam, bool& MsgProcessed,
                          int64_t&, forms::MinMaxInfo* minMax) {
  const std::shared_ptr<F_View> keep = shared_from_this();
  namespace msg = forms::msg;
  switch (uMsg) {
    case msg::kMove:
      Form_Move();
      FireViewEvent(*this, "Bewegt", kDeferredEvent);
      return;
    case msg::kActivate:
      FireViewEvent(*this, wParam != 0 ? "Fokuserhalt" : "Fokusverlust", 1);
      return;
    case msg::kActivateApp:
      StartLabelTimer(wParam != 0 ? "Anwendung_Fokuserhalt" : "Anwendung_Fokusverlust",
                      kDeferredLabelMs);
      return;
    case msg::kSetCursor:
      OnSetCursor();
      return;
    case msg::kGetMinMaxInfo:
      if (minMax && (MinWidth > 0 || MaxWidth > 0 || MinHeight > 0 || MaxHeight > 0)) {
        ApplySizeLimits(*minMax);
        MsgProcessed = true;
      }
      return;
    case msg::kSysCommand:
      // Only the script's own system-menu entries; the system's commands start at 4096.
      if (static_cast<uint32_t>(wParam) < 4096) {
        FireViewEvent(*this, "SystemMen\xFC(" + std::to_string(wParam) + ")", 1);
      }
      return;
    case msg::kMenuSelect:
      OnMenuSelect(wParam);
      return;
    case msg::kMouseWheel:
      return;
    case msg::kMouseLeave:
      FireEnterLeave({});
      mouseInside_ = false;
      FireViewEvent(*this, "MausAustritt", 1);
      return;
    case msg::kHotkey:
      if (wParam == iAtom) FireViewEvent(*this, "Hotkey", 1);
      return;
    default:
      OnOtherMessage(uMsg, wParam, lParam);
  }
}

void F_View::ApplySizeLimits(forms::MinMaxInfo& info) const {
  const UnitMetrics& units = Units();
  forms::SetMinMaxTrackSize(
      info, Pixels(MinWidth, units.twipsPerPixelX), Pixels(MinHeight, units.twipsPerPixelY),
      Pixels(MaxWidth, units.twipsPerPixelX), Pixels(MaxHeight, units.twipsPerPixelY));
}

void F_View::OnSetCursor() {
  LastFocusID.clear();
  const forms::Control* active = ActiveControl();
  if (!active) return;
  std::string rest;
  LastFocusID = SplitTag(active->Tag(), rest);
  if (!LastFocusID.empty()) return;
  std::string name(forms::ControlKindName(active->Kind()));
  if (name.rfind("X__", 0) == 0) name.erase(0, 3);
  LastFocusID = name;
}

void F_View::OnMenuSelect(int64_t wParam) {
  const int item = static_cast<int>(wParam & 0xFFFF);
  if (item < 2) return;
  const forms::Control* menu =
      form_.Find(forms::ControlKind::kMenuItem, item - MenuIds().gMenuIdBase() - 3);
  if (!menu) return;
  const std::string id = menu->Tag().substr(0, menu->Tag().find('|'));
  if (id.empty()) return;
  TouchedMenu = id;
  FireViewEvent(*this,
                "Men\xFC"
                "Ber\xFC"
                "hrt",
                kDeferredEvent);
}

void F_View::OnOtherMessage(uint32_t uMsg, int64_t wParam, int64_t lParam) {
  if (!hasMessageLabel_) return;
  const std::string name = "Message_Empfang_" + std::to_string(uMsg);
  const std::string tag = Tag();
  const std::string probe = tag.empty() ? IRName(name) : "Anzeige(" + tag + ")_" + name;
  if (FindLabel(probe, true) < 0) return;
  RecordLastMessage(uMsg, lParam, wParam);
  FireViewEvent(*this, name, 1);
}

}  // namespace qz
