#include "media/drawing_cmd/register_drawing.h"

#include "core/run/dispatch.h"
#include "media/drawing_cmd/draw_cmd.h"
#include "model/script/command_numbers.h"

namespace qz {

void RegisterDrawing() { Dispatch().commands[kDrawCommand] = DrawCmd; }

}  // namespace qz
