#pragma once
// The window of a balloon tip: a frameless tool-tip window of our own, drawn as
// a balloon with a pointer or as a plain rectangle, with an optional title and
// title icon, a close button and its text. It never takes the focus. The pointer
// points at the spot the tip is shown for; the tip opens below that spot and
// above it where the screen ends.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace qz {

struct BalloonLook {
  bool balloonShape = true;
  bool centeredText = false;
  bool closeButton = false;
  int32_t icon = 0;  // 0 none, 1 information, 2 warning, 3 error
  // red + 256 * green + 65536 * blue; 0 takes the system's tool-tip colours.
  int32_t foreColor = 0;
  int32_t backColor = 0;
  QString title;
  QString text;
};

class BalloonTip : public QWidget {
 public:
  BalloonTip();

  void SetLook(const BalloonLook& look);
  const BalloonLook& Look() const { return look_; }
  // Shows the tip for a point of the screen.
  void ShowFor(QPoint screenPoint);

  QColor Background() const;
  QColor TextColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // The body's rectangle inside the window (the pointer lies outside it).
  QRect Body() const;
  QRect CloseBox() const;
  QSize BodySize() const;
  void Shape();

  BalloonLook look_;
  bool pointerBelow_ = false;
  int pointerX_ = 0;
};

}  // namespace qz
