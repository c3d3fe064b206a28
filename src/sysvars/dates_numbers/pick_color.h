#pragma once
// PickColor: the user chooses a colour in the colour dialog, starting from a
// given one; what the keyword FARBWAHL asks through SysVars().PickColor.
#include <cstdint>

namespace qz {

// The chosen colour (also left in colour) and cancelled false; on Cancel the
// start colour and cancelled true.
int32_t PickColor(int32_t& colour, bool& cancelled);

}  // namespace qz
