// The events of the ActiveX elements that the window hosts: a control's own
// event becomes the element event "_<event name>" of its ID (the item ID without
// "AX__"), falling back on the element labels without suffix; focus changes keep
// the item ID as it is.
#include <memory>
#include <string_view>

#include "windows/events/event_dispatch.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

constexpr std::string_view kActiveXEventPrefix = "AX__";

}  // namespace

void F_View::objExtW_ObjectEvent(const std::string& ID, const ObjectEventInfo& Info) {
  // Plug-in controls of the service window carry other item IDs; a nested event
  // of this window's controls is dropped while one is handled.
  if (!ID.starts_with(kActiveXEventPrefix) || inObjectEvent_) return;
  const std::shared_ptr<F_View> keep = weak_from_this().lock();
  inObjectEvent_ = true;
  ButtonID = ID.substr(kActiveXEventPrefix.size());
  HostedEvents().gLastObjectEvent = Info;
  const std::string id = ButtonID;
  FireElementClick(*this, id, "_" + Info.name);
  inObjectEvent_ = false;
}

void F_View::objExtW_GotFocus(const std::string& ID) {
  const std::shared_ptr<F_View> keep = weak_from_this().lock();
  FireElementEvent(*this, ID, "_Aktiviert", 1);
}

void F_View::objExtW_LostFocus(const std::string& ID) {
  const std::shared_ptr<F_View> keep = weak_from_this().lock();
  FireElementEvent(*this, ID, "_Deaktiviert", 1);
}

}  // namespace qz
