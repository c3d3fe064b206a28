#pragma once
// The notification area, behind a small interface: the system's tray (Qt's
// QSystemTrayIcon: a StatusNotifierItem over D-Bus where a host runs, else the
// XEmbed tray of X11) or a stand-in that tests install. Icons are numbered as
// the script numbers them; what the user does with an icon comes back as the
// classic mouse messages, which the service window's hub turns into labels.
#include <QIcon>
#include <QString>
#include <QSystemTrayIcon>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime.h"

namespace qz {

namespace traymsg {
inline constexpr int64_t kLeftDown = 513;
inline constexpr int64_t kLeftUp = 514;
inline constexpr int64_t kLeftDoubleClick = 515;
inline constexpr int64_t kRightDown = 516;
inline constexpr int64_t kRightUp = 517;
inline constexpr int64_t kBalloonClicked = 1029;
}  // namespace traymsg

// The mouse messages one activation of an icon stands for, in their order: a
// click is a press and a release; a middle click has none.
std::vector<int64_t> TrayMouseMessages(QSystemTrayIcon::ActivationReason reason);

class TrayBackend {
 public:
  virtual ~TrayBackend() = default;
  // Shows a new icon; false when the shell refused (no tray host, or the icon
  // did not appear), and then no icon of that number exists.
  virtual bool Add(int icon, const QIcon& picture, const QString& tooltip) = 0;
  // Changes a shown icon; false when the shell refused.
  virtual bool Modify(int icon, const QIcon& picture, const QString& tooltip) = 0;
  virtual void Remove(int icon) = 0;
  // A balloon message at a shown icon (iconType 0 none, 1 information, 2
  // warning, 3 error); a missing icon shows nothing.
  virtual void ShowMessage(int icon, const QString& title, const QString& text, int iconType,
                           int timeoutMs) = 0;

 protected:
  // Hand the user's actions on to the slot's Notify.
  void Activated(int icon, QSystemTrayIcon::ActivationReason reason);
  void MessageClicked(int icon);
};

// The system's tray through Qt.
std::unique_ptr<TrayBackend> MakeSystemTray();

// The backend in use: the system's tray unless a test installed another.
struct TrayBackendSlot {
  std::unique_ptr<TrayBackend> backend;
  // Where the icons' mouse messages go (icon number, message).
  std::function<void(int icon, int64_t message)> Notify;
};
inline TrayBackendSlot& TrayBackendHolder() { return CurrentState<TrayBackendSlot>(); }
TrayBackend& Tray();

}  // namespace qz
