#pragma once
// The shape element: a rectangle, square, oval, circle, rounded rectangle or
// rounded square painted in its rectangle, with the classic settings of a shape
// control (colours as red + 256 * green + 65536 * blue):
//
//   Shape        0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle,
//                5 rounded square (squares and circles centred, their side the
//                shorter side of the rectangle)
//   BackStyle    0 transparent (default), 1 the back colour fills the figure
//   FillStyle    0 solid, 1 transparent (default), 2 horizontal, 3 vertical,
//                4 upward diagonal, 5 downward diagonal, 6 cross, 7 diagonal cross
//   BorderStyle  0 transparent, 1 solid (default), 2 dash, 3 dot, 4 dash-dot,
//                5 dash-dot-dot, 6 inside solid
//   BorderWidth  pixels, 1 and more
//
// A shape takes no mouse input: clicks reach the window beneath it.
#include <QWidget>
#include <cstdint>

namespace qz::forms {

class ShapeWidget : public QWidget {
 public:
  explicit ShapeWidget(QWidget* parent = nullptr);

  int32_t Shape() const { return shape_; }
  int32_t BackStyle() const { return backStyle_; }
  int32_t FillStyle() const { return fillStyle_; }
  int32_t BorderStyle() const { return borderStyle_; }
  int32_t BorderWidth() const { return borderWidth_; }
  int32_t BorderColor() const { return borderColor_; }
  int32_t FillColor() const { return fillColor_; }
  int32_t BackColor() const { return backColor_; }
  // Each setter refuses a value outside its range (false) and keeps the setting.
  bool SetShape(int32_t value);
  bool SetBackStyle(int32_t value);
  bool SetFillStyle(int32_t value);
  bool SetBorderStyle(int32_t value);
  bool SetBorderWidth(int32_t value);
  bool SetBorderColor(int32_t value);
  bool SetFillColor(int32_t value);
  bool SetBackColor(int32_t value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool Change(int32_t& setting, int32_t value, int32_t lowest, int32_t highest);

  int32_t shape_ = 0;
  int32_t backStyle_ = 0;
  int32_t fillStyle_ = 1;
  int32_t borderStyle_ = 1;
  int32_t borderWidth_ = 1;
  int32_t borderColor_ = 0;
  int32_t fillColor_ = 0;
  int32_t backColor_ = 0xFFFFFF;
};

}  // namespace qz::forms
