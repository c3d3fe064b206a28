#include "windows/events/event_dispatch.h"

#include "core/calls/label_calls.h"
#include "core/calls/label_timer.h"
#include "windows/forms/controls/control.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"

namespace qz {

std::string IRName(const std::string& name) { return "Anzeige_" + name; }

bool FireViewEvent(const F_View& view, const std::string& name, int16_t mode) {
  const std::string tag = view.Tag();
  if (mode == kDeferredEvent) {
    if (!tag.empty() && StartLabelTimer("Anzeige(" + tag + ")_" + name, kDeferredLabelMs)) {
      return true;
    }
    return StartLabelTimer(IRName(name), kDeferredLabelMs);
  }
  int16_t callMode = mode;
  if (!tag.empty() && CallEventLabel("Anzeige(" + tag + ")_" + name, callMode, false)) return true;
  callMode = mode;
  return CallEventLabel(IRName(name), callMode, false);
}

bool FireElementEvent(const F_View& view, const std::string& id, const std::string& suffix,
                      int16_t mode) {
  return FireViewEvent(view, "Element_" + id + suffix, mode) ||
         FireViewEvent(view, "Element(" + id + ")" + suffix, mode) ||
         FireViewEvent(view, "Element" + suffix, mode);
}

bool FireCtlEvent(F_View& view, const forms::Control& control, const std::string& suffix,
                  int16_t mode) {
  std::string rest;
  view.ButtonID = SplitTag(control.Tag(), rest);
  return FireElementEvent(view, view.ButtonID, suffix, mode);
}

bool FireListEvent(const F_View& view, const std::string& id, const std::string& suffix,
                   int16_t mode) {
  return FireElementEvent(view, id, suffix, mode) ||
         FireViewEvent(view, "Liste_" + id + suffix, mode) ||
         FireViewEvent(view, "Liste(" + id + ")" + suffix, mode) ||
         FireViewEvent(view, "Liste" + suffix, mode);
}

bool FireElementClick(const F_View& view, const std::string& id, const std::string& suffix) {
  return FireElementEvent(view, id, suffix, 1) || FireElementEvent(view, id, {}, 1);
}

bool FireListClick(const F_View& view, const std::string& id, const std::string& suffix) {
  return FireListEvent(view, id, suffix, 1) || FireListEvent(view, id, {}, 1);
}

}  // namespace qz
