#pragma once
// The state one line of the drawing command builds up while its options are
// walked in their stored order: the surface, the pixel factors, position and
// size, colours, angles and the picture to draw after the walk. It lives for one
// line.
#include <cstdint>
#include <functional>
#include <string>

#include "pictures/drawing/draw_surface.h"

namespace qz {

class clScriptLine;

struct PictureState {
  std::string name;   // I
  bool draw = false;  // B
  float J = 0;        // source rectangle in millimetres; S, T 0 = the picture's
  float K = 0;
  float S = 0;
  float T = 0;
  bool flipVertical = false;     // $
  bool flipHorizontal = false;   // %
  bool keepProportions = false;  // &
  bool tile = false;             // 0 beginning with T
  bool centre = false;           // 0 beginning with Z
  std::string key;               // U
  int32_t transparent = 0;
  float V = 0;                 // rotation in degrees
  int16_t opacity = 0;         // 0 none, else 1 to 255
  bool pictureObject = false;  // 5
};

struct DrawState {
  // Finds the surface again: a label run by an error report may have closed it.
  std::function<DrawSurface*()> target;
  bool printer = false;
  float pxX = 0;
  float pxY = 0;
  float X = 0;
  float Y = 0;
  float W = 0;
  float H = 0;
  int32_t C = 0;
  bool cGiven = false;
  int32_t M = -1;
  bool edges = true;
  float A1 = 0;
  float A2 = 0;
  std::string text1;
  std::string text2;
  float R8 = 0;
  bool chord = false;
  float offX = 0;
  float offY = 0;
  bool endDocument = false;
  // What the line holds anywhere, whatever the order.
  bool holdsPolygon = false;      // option 6
  bool holdsThemedFrame = false;  // option 0 beginning with F
  PictureState picture;

  DrawSurface* Surface() const { return target ? target() : nullptr; }
};

}  // namespace qz
