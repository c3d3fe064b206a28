#include "window_sysvars/screen/desktop_text.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace qz {
namespace {

// Paints the text on its own; the window is shaped to what is painted, so it
// needs no compositor to look transparent.
class DesktopTextWindow : public QWidget {
 public:
  DesktopTextWindow(const QString& text, const QFont& font, const QColor& colour)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                             Qt::X11BypassWindowManagerHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    const QFontMetrics metrics(font);
    const QSize size(std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height()));
    picture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(0, metrics.ascent()), text);
    painter.end();
    resize(size);
    setMask(QBitmap::fromImage(picture_.createAlphaMask()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

std::vector<QPointer<QWidget>>& Texts() {
  static std::vector<QPointer<QWidget>> texts;
  return texts;
}

}  // namespace

void DrawDesktopText(QPoint at, const QString& text, const QFont& font, const QColor& colour) {
  auto* window = new DesktopTextWindow(text, font, colour);
  window->move(at);
  window->show();
  Texts().emplace_back(window);
}

void RemoveDesktopTexts() {
  for (const QPointer<QWidget>& text : Texts()) {
    if (text) text->close();
  }
  Texts().clear();
}

int DesktopTextCount() {
  int count = 0;
  for (const QPointer<QWidget>& text : Texts()) count += text ? 1 : 0;
  return count;
}

}  // namespace qz
