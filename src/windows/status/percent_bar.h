#pragma once
// The percent bar of the status window: a sunken box with a persistent picture on which
// DrawPercentBar paints the filled part, as a gradient of 32 bands running to the
// window colour or as a box split every five value units. Drawing only paints the
// picture and asks for a repaint; it never lets events run, so the copy engine
// can draw once per file.
#include <QFrame>
#include <QImage>
#include <cstdint>

namespace qz {

// The value a bar shows: negative values 0, values above the maximum the maximum
// rounded to a whole number; a maximum that is not above 0 counts as 100.
int16_t ClampedBarValue(int16_t value, double maximum);

// Paints the bar of a value into the picture (cleared to background first);
// colour as scripts write it, a negative one a system colour. Returns the value
// drawn (ClampedBarValue).
int16_t DrawPercentBar(QImage& picture, QRgb background, int16_t value, bool gradient,
                       double maximum, int32_t colour);

class PercentBar : public QFrame {
 public:
  explicit PercentBar(QWidget* parent);

  void Draw(int16_t value, bool gradient, double maximum, int32_t colour);
  // The last value drawn (the classic tag of the box).
  int16_t Value() const { return value_; }
  // What the box shows inside its frame.
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage picture_;
  int16_t value_ = 0;
  bool drawn_ = false;
  bool gradient_ = false;
  double maximum_ = 100;
  int32_t colour_ = 0;
};

}  // namespace qz
