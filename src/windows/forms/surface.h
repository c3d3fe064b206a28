#pragma once
// A persistent drawing surface: the widget shows an image that keeps what was
// drawn on it (auto-redraw), for forms, picture boxes, images and shapes. The
// image follows the widget's size and keeps its content when it grows.
//
// A widget that was never shown has had no resize event yet (a window the script
// draws on before it shows it): the image is grown to the widget's size whenever
// it is handed out, so nothing drawn then is lost.
//
// Under the drawing lies the background picture (a window's Picture): it is
// shown from the top-left corner, clearing the drawing leaves it, and it stays
// until it is replaced or emptied.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace qz::forms {

class Surface : public QWidget {
 public:
  explicit Surface(QWidget* parent = nullptr);

  // The image to draw on, at least as large as the widget.
  QImage& Image();
  // Clears the surface to transparent.
  void Clear();
  // The background picture; a null image when there is none.
  const QImage& Background() const { return background_; }
  void SetBackground(const QImage& picture);

  // The assigned picture of an image or picture box: it replaces the drawing,
  // at its own size, or stretched over the whole widget while stretching is on
  // (then again after every resize).
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  // A strip at the top of the widget that another widget covers (a window's menu
  // bar, kept as wide as the surface): the drawing and the background begin
  // below it. 0 at first.
  int TopInset() const { return topInset_; }
  void SetTopInset(int pixels, QWidget* strip);
  // The part of the widget below the top strip.
  QSize ClientSize() const;

  // The sunken frame line of images and picture boxes (off at first).
  bool BorderLine() const { return borderLine_; }
  void SetBorderLine(bool on);

  // What figures drawn on the surface are filled with: a colour (red + 256 *
  // green + 65536 * blue) and a fill style (0 solid to 7, 1 transparent).
  int32_t FillColor() const { return fillColor_; }
  void SetFillColor(int32_t colour) { fillColor_ = colour; }
  int32_t FillStyle() const { return fillStyle_; }
  void SetFillStyle(int32_t style) { fillStyle_ = style; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Grows the image to the widget's size, keeping what was drawn.
  void FitToWidget();

  // Draws the picture over the drawing as the stretch setting asks.
  void ShowPicture();

  QImage image_;
  QImage background_;
  int32_t fillColor_ = 0;
  int32_t fillStyle_ = 1;
  QImage picture_;
  bool stretch_ = false;
  bool borderLine_ = false;
  int topInset_ = 0;
  QPointer<QWidget> strip_;
};

}  // namespace qz::forms
