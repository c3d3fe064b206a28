#pragma once
// The figures of the drawing command, each drawn at once with the state the
// walk has reached: ellipse, pie and chord (E), rectangle, rounded rectangle
// and themed frame (R), edge or gradient (3), line or point (L), polygon or
// flood fill (6) and clearing (Z). Without a surface each does nothing.
#include <string>

#include "media/drawing_cmd/draw_state.h"

namespace qz {

void DrawEllipse(DrawState& state);
// False when a themed frame was drawn: the command ends there.
bool DrawRectangle(DrawState& state, const clScriptLine& line);
void DrawEdgeOrGradient(DrawState& state, const std::string& value);
void DrawLineOrPoint(DrawState& state);
void DrawPolygonOrFill(DrawState& state);
void ClearSurface(DrawState& state);

}  // namespace qz
