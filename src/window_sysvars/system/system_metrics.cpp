#include "platform/app/display_gate.h"
#include "window_sysvars/system/system_metrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>

namespace qz {
namespace {

int32_t StyleMetric(QStyle::PixelMetric metric) {
  QStyle* style = QApplication::style();
  return style ? style->pixelMetric(metric) : 0;
}

int32_t ScreenMetric(int32_t index, const QScreen& screen) {
  const QRect whole = screen.geometry();
  const QRect work = screen.availableGeometry();
  const QRect virtualDesktop = screen.virtualGeometry();
  switch (index) {
    case 0:
      return whole.width();
    case 1:
      return whole.height();
    case 16:
      return work.width();
    case 17:
      return work.height() - StyleMetric(QStyle::PM_TitleBarHeight);
    case 61:
      return work.width();
    case 62:
      return work.height();
    case 76:
      return virtualDesktop.x();
    case 77:
      return virtualDesktop.y();
    case 78:
      return virtualDesktop.width();
    case 79:
      return virtualDesktop.height();
    case 80:
      return static_cast<int32_t>(QGuiApplication::screens().size());
    default:
      return 0;
  }
}

}  // namespace

int32_t GetSystemMetrics(int32_t index) {
  if (!NeedDisplay() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  switch (index) {
    case 2:
    case 3:
    case 20:
    case 21:
      return StyleMetric(QStyle::PM_ScrollBarExtent);
    case 4:
      return StyleMetric(QStyle::PM_TitleBarHeight);
    case 5:
    case 6:
      return 1;
    case 7:
    case 8:
    case 32:
    case 33:
      return StyleMetric(QStyle::PM_DefaultFrameWidth);
    case 9:
    case 10:
      return StyleMetric(QStyle::PM_ScrollBarSliderMin);
    case 11:
    case 12:
    case 13:
    case 14:
      return StyleMetric(QStyle::PM_LargeIconSize);
    case 15:
      return QFontMetrics(QApplication::font()).height() +
             2 * StyleMetric(QStyle::PM_MenuBarVMargin) +
             2 * StyleMetric(QStyle::PM_MenuBarItemSpacing);
    case 19:
    case 75:
      return 1;
    case 23:
      return 0;
    case 43:
      return 3;
    case 49:
    case 50:
      return StyleMetric(QStyle::PM_SmallIconSize);
    default:
      break;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? ScreenMetric(index, *screen) : 0;
}

}  // namespace qz
