#pragma once
// The wait of a blocking play ("play <alias> wait"): a nested event loop that
// keeps the program painting and the media clock running, but drops the user's
// keys and clicks (Escape only breaks the wait when the device was told
// "break <alias> on 27") and keeps every label (script timers, deferred labels,
// the animation tick, element events) from running script code meanwhile.
#include <functional>

namespace qz {

// Returns once finished() answers true (false) or the break key was pressed
// (true; the caller then stops the play). breakKey is a virtual key code, 0 none.
bool GuardedMediaWait(const std::function<bool()>& finished, int breakKey);

}  // namespace qz
