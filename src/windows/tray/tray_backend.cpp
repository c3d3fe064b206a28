#include "windows/tray/tray_backend.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <map>

#include "windows/forms/state/form_modal.h"

namespace qz {
namespace {

QSystemTrayIcon::MessageIcon TrayMessageIcon(int iconType) {
  switch (iconType) {
    case 1:
      return QSystemTrayIcon::Information;
    case 2:
      return QSystemTrayIcon::Warning;
    case 3:
      return QSystemTrayIcon::Critical;
    default:
      return QSystemTrayIcon::NoIcon;
  }
}

// On X11 without a StatusNotifierItem host Qt shows each icon in a top-level
// widget of its own, docked into the XEmbed tray. The icons belong to the
// program, not to a window: their clicks pass a modal show of a script window.
void LetIconsPastModality() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("QSystemTrayIconSys")) {
      forms::KeepOutsideModality(*widget);
    }
  }
}

struct TrayMessage {
  QString title;
  QString text;
  QSystemTrayIcon::MessageIcon icon;
  int timeoutMs;
};

// An XEmbed tray docks a new icon a moment after it is shown; until then the
// icon's widget sits at the screen's origin, and Qt would aim the balloon
// there, far from the icon. So the balloon waits, a second at most, for the
// icon to reach its place. Under a StatusNotifierItem host the icon's place is
// unknown (an empty geometry) and the desktop's notification server places the
// message, so it goes at once.
constexpr int kPlacingStepMs = 50;
constexpr int kPlacingLimitMs = 1000;

void ShowWhenPlaced(QSystemTrayIcon* icon, const TrayMessage& message, int waitedMs) {
  const QRect place = icon->geometry();
  const bool placed = !place.isValid() || place.topLeft() != QPoint(0, 0);
  if (placed || waitedMs >= kPlacingLimitMs) {
    icon->showMessage(message.title, message.text, message.icon, message.timeoutMs);
    return;
  }
  // Parented to the icon: a removed icon takes its pending balloon with it.
  QTimer::singleShot(kPlacingStepMs, icon, [icon, message, waitedMs] {
    ShowWhenPlaced(icon, message, waitedMs + kPlacingStepMs);
  });
}

class SystemTray : public TrayBackend {
 public:
  bool Add(int icon, const QIcon& picture, const QString& tooltip) override {
    Remove(icon);
    // Qt's tray icons need the widgets application and a host to show them in.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    auto shown = std::make_unique<QSystemTrayIcon>();
    QObject::connect(
        shown.get(), &QSystemTrayIcon::activated,
        [this, icon](QSystemTrayIcon::ActivationReason reason) { Activated(icon, reason); });
    QObject::connect(shown.get(), &QSystemTrayIcon::messageClicked,
                     [this, icon] { MessageClicked(icon); });
    shown->setIcon(picture);
    shown->setToolTip(tooltip);
    shown->show();
    if (!shown->isVisible()) return false;
    LetIconsPastModality();
    icons_[icon] = std::move(shown);
    return true;
  }

  bool Modify(int icon, const QIcon& picture, const QString& tooltip) override {
    const auto found = icons_.find(icon);
    if (found == icons_.end() || !QSystemTrayIcon::isSystemTrayAvailable()) return false;
    found->second->setIcon(picture);
    found->second->setToolTip(tooltip);
    return found->second->isVisible();
  }

  void Remove(int icon) override { icons_.erase(icon); }

  void ShowMessage(int icon, const QString& title, const QString& text, int iconType,
                   int timeoutMs) override {
    const auto found = icons_.find(icon);
    if (found == icons_.end()) return;
    ShowWhenPlaced(found->second.get(), {title, text, TrayMessageIcon(iconType), timeoutMs}, 0);
  }

 private:
  std::map<int, std::unique_ptr<QSystemTrayIcon>> icons_;
};

}  // namespace

std::vector<int64_t> TrayMouseMessages(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return {traymsg::kLeftDown, traymsg::kLeftUp};
    case QSystemTrayIcon::DoubleClick:
      return {traymsg::kLeftDoubleClick};
    case QSystemTrayIcon::Context:
      return {traymsg::kRightDown, traymsg::kRightUp};
    default:
      return {};
  }
}

void TrayBackend::Activated(int icon, QSystemTrayIcon::ActivationReason reason) {
  const auto& notify = TrayBackendHolder().Notify;
  if (!notify) return;
  for (const int64_t message : TrayMouseMessages(reason)) notify(icon, message);
}

void TrayBackend::MessageClicked(int icon) {
  const auto& notify = TrayBackendHolder().Notify;
  if (notify) notify(icon, traymsg::kBalloonClicked);
}

std::unique_ptr<TrayBackend> MakeSystemTray() { return std::make_unique<SystemTray>(); }

TrayBackend& Tray() {
  std::unique_ptr<TrayBackend>& backend = TrayBackendHolder().backend;
  if (!backend) backend = MakeSystemTray();
  return *backend;
}

}  // namespace qz
