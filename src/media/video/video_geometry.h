#pragma once
// The arithmetic of the video command's box: lengths in millimetres as the
// script gives them, the natural size of the video, fitting to its aspect,
// centring, and the pixel rectangle the device is told.
#include <cstdint>
#include <optional>

namespace qz {

struct VideoBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct VideoSizeMm {
  double width = 0;
  double height = 0;
};

// A length from the far edge: a negative value is added to the inner length.
double FromFarEdge(double value, double inner);

// Fits width and height to the natural aspect inside the box they make (one of
// them 0: it follows from the other). Nothing changes when both round to 0 or
// the natural size is unknown.
void FitToAspect(VideoBox& box, const VideoSizeMm& natural);

// Centres the box: inside the size given on the line (given, before fitting)
// where there is one, else in the room from its position to the inner far
// edge, with the natural size when the box has none.
void CentreVideo(VideoBox& box, const VideoSizeMm& given, const VideoSizeMm& inner,
                 const VideoSizeMm& natural);

struct PixelRect {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
};

// The box in pixels of the screen (twips per pixel of each direction), each
// value rounded to 16 bits; nothing when the box is all 0 or a value does not
// fit.
std::optional<PixelRect> VideoPixels(const VideoBox& box, double twipsPerPixelX,
                                     double twipsPerPixelY);

// Pixels of the screen as millimetres.
double PixelsToMm(int pixels, double twipsPerPixel);
// Millimetres as the natural size is shown: one decimal.
double RoundToTenth(double mm);

}  // namespace qz
