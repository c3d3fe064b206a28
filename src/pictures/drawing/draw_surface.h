#pragma once
// DrawSurface: what the drawing command draws on. Script windows and picture
// boxes implement it over their kept image; the printer implements it over its
// page. It holds the pen, fill and text state the command sets (colours are red +
// 256 * green + 65536 * blue) and offers the operations the command uses, with
// positions and sizes in millimetres: Line (with box and fill), PSet, Cls,
// Print, PaintPicture and Refresh, and Figure for the figures it draws in pixels.
//
// Pixels: a position v in millimetres becomes v * PixelsPerMm, rounded to the
// nearest whole number with halves going to the even neighbour, held within
// +-kMaxDrawPx so that absurd lengths never reach the painter. Painting is
// aliased; dashed pens exist only at width 1; draw mode 7 combines the pen with
// what is there by XOR.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace qz {

inline constexpr int kMaxDrawPx = 1 << 20;
inline constexpr int32_t kCopyPen = 13;
inline constexpr int32_t kXorPen = 7;

// v * factor, rounded halves to even and held within +-kMaxDrawPx.
int ToDrawPx(float v, float factor);

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  // The drawable size in millimetres.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  // Device pixels per millimetre (32-bit, as the command computes with them).
  virtual float PixelsPerMmX() const = 0;
  virtual float PixelsPerMmY() const = 0;
  virtual int32_t BackColor() const = 0;
  virtual QFont Font() const = 0;
  virtual void SetFont(const QFont& font) = 0;
  // The device whose resolution measures text (nullptr: the screen).
  virtual const QPaintDevice* MetricsDevice() const { return nullptr; }
  // The bottom of the printable area in device pixels below the drawing
  // origin, on a surface made of pages; none on a surface without pages.
  virtual std::optional<int> PageBottomPx() const { return std::nullopt; }
  // On a surface made of pages: a new page, the drawing position at its top
  // left. Nothing elsewhere.
  virtual void NextPage() {}
  // The pixels drawn on, for the steps that work on them directly; with seen,
  // every pixel first takes the colour that shows there (what lies under the
  // drawing included), for the steps that read them. nullptr on a surface
  // without pixel memory.
  virtual QImage* Pixels(bool seen) = 0;
  // Shows what was drawn.
  virtual void Refresh() = 0;

  // Pen and fill. The setters refuse values out of range (false, unchanged):
  // width 1 to 32767 pixels, style 0 to 6, mode 1 to 16 (13 copy, 7 XOR; the
  // others copy), fill style 0 to 7, colours 0 to &HFFFFFF.
  int32_t ForeColor() const { return foreColor_; }
  bool SetForeColor(int32_t colour);
  int32_t FillColor() const { return fillColor_; }
  bool SetFillColor(int32_t colour);
  int32_t FillStyle() const { return fillStyle_; }
  bool SetFillStyle(int32_t style);
  int32_t DrawWidth() const { return drawWidth_; }
  bool SetDrawWidth(double width);
  int32_t DrawStyle() const { return drawStyle_; }
  bool SetDrawStyle(double style);
  int32_t DrawMode() const { return drawMode_; }
  bool SetDrawMode(double mode);
  // False: text cells are filled with the back colour.
  bool FontTransparent() const { return fontTransparent_; }
  void SetFontTransparent(bool on) { fontTransparent_ = on; }
  double FontSize() const { return Font().pointSizeF(); }
  // The width of the widest line and the height of all lines (lines end with
  // CR LF) in millimetres, in the surface's font.
  double TextWidth(std::string_view ansiText) const;
  double TextHeight(std::string_view ansiText) const;

  // The drawing position in millimetres.
  float CurrentX() const { return currentX_; }
  float CurrentY() const { return currentY_; }
  void SetCurrent(float x, float y);

  // A clip that the text output command lays over the surface; everything drawn
  // here stays inside it until it is released.
  const std::optional<QRegion>& TextMask() const { return textMask_; }
  void SetTextMask(std::optional<QRegion> mask) { textMask_ = std::move(mask); }

  // A line from (x1, y1) to (x2, y2), or with box the rectangle with these
  // corners (both included), its interior filled by fill style and fill colour.
  // The drawing position moves to (x2, y2).
  void Line(float x1, float y1, float x2, float y2, int32_t colour, bool box);
  // One point in the pen's width; the drawing position moves there.
  void PSet(float x, float y, int32_t colour);
  // Clears what was drawn (the background shows again); the position goes to 0, 0.
  void Cls();
  // Writes the text at the drawing position in the surface's font and the fore
  // colour, without a line end; CR LF starts a new line at x = 0. The position
  // stays behind the text. On a surface made of pages a line that would pass
  // the printable bottom goes on at the top of a new page.
  void Print(std::string_view ansiText);
  // Whether a line whose top is at topPx (pixels) and that is heightPx high
  // would pass the printable bottom of a page, below the page's top (a line at
  // the top always stands on its page, however high it is).
  bool LinePassesPageBottom(int topPx, int heightPx) const;
  // Draws the source rectangle of the picture into the destination rectangle,
  // all in millimetres; a negative destination width or height mirrors.
  void PaintPicture(const QImage& picture, float x, float y, float width, float height,
                    float sourceX, float sourceY, float sourceWidth, float sourceHeight);
  // The box a closed figure is drawn on: with line style 6 a wide pen stays
  // inside the box, so the box shrinks by half the pen's width.
  QRect InsideFrame(const QRect& box) const;
  // Draws a figure in pixels with the pen and fill set up. bounds is where it
  // may change pixels (the pen's width is added): with XOR only pixels there
  // change, each combined once with the colour that shows there.
  void Figure(const QRect& bounds, const std::function<void(QPainter&)>& draw);
  // Draws in pixels with neither pen nor fill set up (pictures, texts), under
  // the text mask.
  void Plain(const std::function<void(QPainter&)>& draw);

 protected:
  // Runs the drawing on the surface's painter (antialiasing off).
  virtual void Paint(const std::function<void(QPainter&)>& draw) = 0;
  // Forgets what was drawn; the background shows again.
  virtual void ClearDrawing() = 0;
  // Makes the pixels of the area carry the colours seen there, so that XOR
  // combines with them.
  virtual void MakeOpaque(const QRect& area) = 0;

 private:
  QPen Pen() const;
  QBrush Brush() const;

  int32_t foreColor_ = 0;
  int32_t fillColor_ = 0;
  int32_t fillStyle_ = 1;
  int32_t drawWidth_ = 1;
  int32_t drawStyle_ = 0;
  int32_t drawMode_ = kCopyPen;
  bool fontTransparent_ = true;
  float currentX_ = 0;
  float currentY_ = 0;
  std::optional<QRegion> textMask_;
};

}  // namespace qz
