#include "sysvars/dates_numbers/pick_color.h"

#include "platform/dialogs/common_dialogs.h"

namespace qz {

int32_t PickColor(int32_t& colour, bool& cancelled) {
  const int32_t start = colour;
  cancelled = !ColorDialog(colour);
  if (cancelled) colour = start;
  return colour;
}

}  // namespace qz
