#pragma once
// What element properties hand on to parts of the window subsystem that fill
// them at start-up: balloon tips named by an element's ID (BALLOON.<property>,
// BALLOON), the element animation (ANIMATION), and the writer's element route
// for menu items, list elements and hosted controls. Until they are filled,
// reading gives "" and assigning does nothing.
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime.h"
#include "windows/forms/controls/control.h"

namespace qz {

class F_View;

struct ElementPropSlots {
  // A property of the balloon tip of that name; "" when there is none.
  std::function<std::string(const std::string& balloon, const std::string& property)>
      SubstBalloonProps = [](const std::string&, const std::string&) { return std::string(); };
  // Sets a property of the balloon tip of that name, making the balloon when needed.
  std::function<void(const std::string& balloon, const std::string& property,
                     const std::string& value)>
      SetBalloonProps = [](const std::string&, const std::string&, const std::string&) {};
  // A balloon tip on a text field: title, text and icon number.
  std::function<void(forms::Control& element, const std::string& title, const std::string& text,
                     int32_t icon)>
      ShowEditBalloon = [](forms::Control&, const std::string&, const std::string&, int32_t) {};
  // The writer's element route for IDs that no element bears, tried in this
  // order: a menu item, a list element, a hosted control of the window; each
  // tells whether it took the ID.
  std::function<bool(F_View& view, const std::string& id, const std::string& property,
                     const std::string& argument, const std::string& value)>
      WriteMenuItem = [](F_View&, const std::string&, const std::string&, const std::string&,
                         const std::string&) { return false; };
  std::function<bool(F_View& view, const std::string& id, const std::string& property,
                     const std::string& argument, const std::string& value)>
      WriteListElement = [](F_View&, const std::string&, const std::string&, const std::string&,
                            const std::string&) { return false; };
  std::function<bool(F_View& view, const std::string& id, const std::string& property,
                     const std::string& value)>
      WriteHostedControl = [](F_View&, const std::string&, const std::string&,
                              const std::string&) { return false; };
  // The value of a hosted control's property; nothing when the ID names none.
  std::function<std::optional<std::string>(F_View& view, const std::string& id,
                                           const std::string& property)>
      ReadHostedControl = [](F_View&, const std::string&, const std::string&) {
        return std::optional<std::string>();
      };
  // Starts, pauses or stops the movement of an element.
  std::function<void(forms::Control& element, const std::string& value)> AnimateElement =
      [](forms::Control&, const std::string&) {};
};

inline ElementPropSlots& ElementSlots() { return CurrentState<ElementPropSlots>(); }

}  // namespace qz
