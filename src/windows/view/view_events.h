#pragma once
// Window and element events of a script window as label names: the window's own
// prefix "Anzeige(<name>)_" is tried first, then "Anzeige_". Mode kDeferred arms
// the deferred label (15 ms) instead of running it.
#include <cstdint>
#include <string>

namespace qz {

class F_View;

inline constexpr int16_t kDeferredEvent = 99;

// "Anzeige_" + name.
std::string IRName(const std::string& name);
bool FireViewEvent(const F_View& view, const std::string& name, int16_t mode);
// "Element_<ID><suffix>", "Element(<ID>)<suffix>", "Element<suffix>", the first
// that runs.
bool FireElementEvent(const F_View& view, const std::string& id, const std::string& suffix,
                      int16_t mode);

}  // namespace qz
