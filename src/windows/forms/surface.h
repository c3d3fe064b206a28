#pragma once
// A persistent drawing surface: the widget shows an image that keeps what was
// drawn on it (auto-redraw), for forms, picture boxes, images and shapes. The
// image follows the widget's size and keeps its content when it grows.
#include <QImage>
#include <QWidget>

namespace qz::forms {

class Surface : public QWidget {
 public:
  explicit Surface(QWidget* parent = nullptr);

  QImage& Image() { return image_; }
  // Clears the surface to transparent.
  void Clear();
  // Grows the image to the widget's size, keeping what was drawn; event filters
  // see a resize before the widget does, so drawing code calls it first.
  void FitToWidget();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage image_;
};

}  // namespace qz::forms
