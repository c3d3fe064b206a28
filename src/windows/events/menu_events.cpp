// A chosen menu item: ButtonID := the item ID (its tag before the first "|"),
// then "Menü(<ID>)_Klick", "Menü_<ID>_Klick", "Menü(<ID>)", "Menü_<ID>" and
// "Menü", each with the window prefixes, until one runs.
#include "windows/events/event_dispatch.h"
#include "windows/forms/controls/control.h"
#include "windows/view/f_view.h"

namespace qz {

void F_View::OnMenuClick(forms::Control& control) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  M_Item_Click(control);
}

void F_View::M_Item_Click(const forms::Control& item) {
  const std::string& tag = item.Tag();
  ButtonID = tag.substr(0, tag.find('|'));
  const std::string menu = "Men\xFC";
  const std::string candidates[] = {
      menu + "(" + ButtonID + ")_Klick",
      menu + "_" + ButtonID + "_Klick",
      menu + "(" + ButtonID + ")",
      menu + "_" + ButtonID,
      menu,
  };
  for (const std::string& name : candidates) {
    if (FireViewEvent(*this, name, 1)) return;
  }
}

}  // namespace qz
