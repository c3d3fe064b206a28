#pragma once
// Lengths of the forms layer: elements and the inner scale of a form in
// millimetres, form positions and outer sizes in twips, widgets in pixels. The
// screen's twips per pixel come from the core's unit metrics (15 at 96 dpi), so
// every conversion of the layer happens here and rounds to the nearest pixel.
namespace qz::forms {

int MmToPxX(double mm);
int MmToPxY(double mm);
double PxToMmX(double px);
double PxToMmY(double px);
int TwipsToPxX(double twips);
int TwipsToPxY(double twips);
double PxToTwipsX(int px);
double PxToTwipsY(int px);

}  // namespace qz::forms
