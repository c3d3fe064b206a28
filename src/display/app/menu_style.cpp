#include "display/app/menu_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace qz {
namespace {

class ScrollingMenuStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

void UseScrollingMenus() {
  QStyle* platform = QStyleFactory::create(QApplication::style()->name());
  // The application takes the style over; the proxy takes over the one it wraps.
  QApplication::setStyle(new ScrollingMenuStyle(platform));
}

}  // namespace qz
