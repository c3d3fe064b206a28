#pragma once
// Window and element events of a script window as label names: the window's own
// prefix "Anzeige(<name>)_" is tried first, then "Anzeige_". Element events try
// "Element_<ID><suffix>", "Element(<ID>)<suffix>", "Element<suffix>"; list events
// then "Liste_<ID><suffix>", "Liste(<ID>)<suffix>", "Liste<suffix>". The first
// label that runs ends the search. Mode kDeferredEvent arms the deferred label
// (15 ms) instead of running it.
#include <cstdint>
#include <string>

namespace qz {

class F_View;

namespace forms {
class Control;
}

inline constexpr int16_t kDeferredEvent = 99;

// "Anzeige_" + name.
std::string IRName(const std::string& name);
bool FireViewEvent(const F_View& view, const std::string& name, int16_t mode);
bool FireElementEvent(const F_View& view, const std::string& id, const std::string& suffix,
                      int16_t mode);
// ButtonID := the ID of the control's tag, then its element event.
bool FireCtlEvent(F_View& view, const forms::Control& control, const std::string& suffix,
                  int16_t mode);
bool FireListEvent(const F_View& view, const std::string& id, const std::string& suffix,
                   int16_t mode);
// The click-like events: the element (or list) event with the suffix, and only
// when none of its names ran, the same with the empty suffix.
bool FireElementClick(const F_View& view, const std::string& id, const std::string& suffix);
bool FireListClick(const F_View& view, const std::string& id, const std::string& suffix);

}  // namespace qz
