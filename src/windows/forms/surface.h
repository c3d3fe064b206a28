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
//
// The drawing command draws on it as a DrawSurface: pen, fill and text state
// live there, what it draws goes into the kept image.
//
// Over everything the surface may show the rubber band of a mouse selection: it
// is shown, never drawn into the image, so the drawing is the same after the
// selection as before it.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "pictures/drawing/draw_surface.h"
#include "pictures/drawing/selection_rect.h"

namespace qz::forms {

class Surface : public QWidget, public DrawSurface {
 public:
  explicit Surface(QWidget* parent = nullptr);

  // The image to draw on, at least as large as the widget.
  QImage& Image();
  // The image as the surface shows it, opaque: the back colour and the
  // background picture where nothing was drawn.
  QImage SeenImage();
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

  // DrawSurface
  double ScaleWidth() const override;
  double ScaleHeight() const override;
  float PixelsPerMmX() const override;
  float PixelsPerMmY() const override;
  // The colour the widget's background shows.
  int32_t BackColor() const override;
  QFont Font() const override { return font(); }
  void SetFont(const QFont& font) override { setFont(font); }
  QImage* Pixels(bool seen) override;
  void Refresh() override { update(); }

  // The selection band in pixels of the widget; nullopt shows none.
  const std::optional<SelectionCorners>& SelectionBand() const { return band_; }
  void SetSelectionBand(std::optional<SelectionCorners> corners);

 protected:
  void Paint(const std::function<void(QPainter&)>& draw) override;
  void ClearDrawing() override { Clear(); }
  // Lays the back colour and the background picture under the drawing there.
  void MakeOpaque(const QRect& area) override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Grows the image to the widget's size, keeping what was drawn.
  void FitToWidget();

  // Draws the picture over the drawing as the stretch setting asks.
  void ShowPicture();
  // What the surface shows under its children, with the selection band.
  QImage ShownWithBand() const;
  // The area of the drawing laid over the back colour and the background picture.
  QImage Seen(const QRect& area) const;

  QImage image_;
  QImage background_;
  QImage picture_;
  bool stretch_ = false;
  bool borderLine_ = false;
  std::optional<SelectionCorners> band_;
  int topInset_ = 0;
  QPointer<QWidget> strip_;
};

}  // namespace qz::forms
