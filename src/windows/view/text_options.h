#pragma once
// The "M" option of text elements: without it a text holds no line breaks, and
// every CR LF that gets into it (pasted, set) becomes "¶".
#include "windows/forms/controls/control.h"

namespace qz {

void FlattenLineBreaks(forms::Control& text);

}  // namespace qz
