#pragma once
// A named balloon tip: its settings, and the tip window it has once it is
// attached to a script window (a tip the script shows and hides at a spot it
// chooses) or to an element (a tip that appears while the pointer rests on the
// element and goes after its visible time or when the pointer leaves). The
// owner is named by its handle and looked up on every use, so a window or
// element that was closed or unloaded is simply gone for the balloon.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "windows/balloons/balloon_tip.h"

namespace qz {

inline constexpr int32_t kDefaultBalloonDelayMs = 500;
inline constexpr int32_t kDefaultBalloonVisibleMs = 5000;

class clBalloon : public QObject {
 public:
  clBalloon();
  ~clBalloon() override;

  // 1 a balloon with a pointer, any other value a rectangle.
  int32_t Style = 1;
  bool Centered = false;
  int32_t Icon = 0;
  int32_t ForeColor = 0;
  int32_t BackColor = 0;
  std::string Title;
  std::string TipText;
  bool CloseButton = false;
  int32_t VisibleTime = kDefaultBalloonVisibleMs;
  int32_t DelayTime = kDefaultBalloonDelayMs;
  int64_t hwnd = 0;

  // The settings that act on a tip window already made.
  void SetTitle(const std::string& title);
  void SetIcon(int32_t icon);
  void SetForeColor(int32_t colour);
  void SetBackColor(int32_t colour);
  void SetTipText(const std::string& text);

  // Makes a new tip window for the owner (0: the stored owner); tracking: the
  // script shows it, else it follows the pointer over the owner. Always false.
  bool Create(int64_t owner, bool tracking);
  void Destroy();
  // Shows or hides a tracking tip at its last spot.
  void Show(bool activate);
  // Shows a tracking tip at a point of the owner's client area, in pixels.
  void ShowAt(int32_t x, int32_t y);

  // The tip window; nullptr before Create.
  BalloonTip* Tip() const { return tip_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BalloonLook LookNow() const;
  void ShowTracking();
  void ShowHover();
  void HideTip();

  std::unique_ptr<BalloonTip> tip_;
  QPointer<QWidget> owner_;
  bool tracking_ = false;
  std::optional<QPoint> trackPoint_;
  QTimer delay_;
  QTimer visible_;
};

}  // namespace qz
