#include "windows/view/view_events.h"

#include "core/calls/label_calls.h"
#include "core/calls/label_timer.h"
#include "windows/view/f_view.h"

namespace qz {

std::string IRName(const std::string& name) { return "Anzeige_" + name; }

bool FireViewEvent(const F_View& view, const std::string& name, int16_t mode) {
  const std::string tag = view.Tag();
  const std::string tagged = "Anzeige(" + tag + ")_" + name;
  if (mode == kDeferredEvent) {
    if (!tag.empty() && StartLabelTimer(tagged, kDeferredLabelMs)) return true;
    return StartLabelTimer(IRName(name), kDeferredLabelMs);
  }
  int16_t callMode = mode;
  if (!tag.empty() && CallEventLabel(tagged, callMode, false)) return true;
  callMode = mode;
  return CallEventLabel(IRName(name), callMode, false);
}

bool FireElementEvent(const F_View& view, const std::string& id, const std::string& suffix,
                      int16_t mode) {
  return FireViewEvent(view, "Element_" + id + suffix, mode) ||
         FireViewEvent(view, "Element(" + id + ")" + suffix, mode) ||
         FireViewEvent(view, "Element" + suffix, mode);
}

}  // namespace qz
