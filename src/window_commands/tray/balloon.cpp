#include "window_commands/tray/balloon.h"

#include <QCursor>
#include <QEvent>
#include <algorithm>

#include "platform/text/text.h"
#include "windows/forms/controls/control.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

// The pointer of a tip shown at the mouse keeps clear of the mouse cursor.
constexpr int kBelowCursor = 16;

QWidget* BalloonOwnerWidget(int64_t handle) {
  if (forms::Control* control = forms::ControlByHandle(handle)) return control->Widget();
  if (forms::Form* form = forms::FormByHandle(handle)) return form->Widget();
  return nullptr;
}

}  // namespace

clBalloon::clBalloon() {
  delay_.setSingleShot(true);
  visible_.setSingleShot(true);
  connect(&delay_, &QTimer::timeout, this, [this] { ShowHover(); });
  connect(&visible_, &QTimer::timeout, this, [this] { HideTip(); });
}

clBalloon::~clBalloon() { Destroy(); }

BalloonLook clBalloon::LookNow() const {
  BalloonLook look;
  look.balloonShape = Style == 1;
  look.centeredText = Centered;
  look.closeButton = CloseButton;
  look.icon = Icon;
  look.foreColor = ForeColor;
  look.backColor = BackColor;
  look.title = AnsiToQString(Title);
  look.text = AnsiToQString(TipText);
  return look;
}

// Like the classic tooltip, a live tip takes a new title only together with
// an icon; the rest waits for the next Create.
void clBalloon::SetTitle(const std::string& title) {
  Title = title;
  if (tip_ && !Title.empty() && Icon != 0) {
    BalloonLook look = tip_->Look();
    look.title = AnsiToQString(Title);
    look.icon = Icon;
    tip_->SetLook(look);
  }
}

void clBalloon::SetIcon(int32_t icon) {
  Icon = icon;
  if (tip_ && !Title.empty() && Icon != 0) {
    BalloonLook look = tip_->Look();
    look.title = AnsiToQString(Title);
    look.icon = Icon;
    tip_->SetLook(look);
  }
}

void clBalloon::SetForeColor(int32_t colour) {
  ForeColor = colour;
  if (!tip_) return;
  BalloonLook look = tip_->Look();
  look.foreColor = colour;
  tip_->SetLook(look);
}

void clBalloon::SetBackColor(int32_t colour) {
  BackColor = colour;
  if (!tip_) return;
  BalloonLook look = tip_->Look();
  look.backColor = colour;
  tip_->SetLook(look);
}

void clBalloon::SetTipText(const std::string& text) {
  TipText = text;
  if (!tip_) return;
  BalloonLook look = tip_->Look();
  look.text = AnsiToQString(text);
  tip_->SetLook(look);
}

bool clBalloon::Create(int64_t owner, bool tracking) {
  Destroy();
  if (owner == 0) owner = hwnd;
  hwnd = owner;
  QWidget* widget = BalloonOwnerWidget(owner);
  if (!widget) return false;
  owner_ = widget;
  tracking_ = tracking;
  tip_ = std::make_unique<BalloonTip>();
  tip_->SetLook(LookNow());
  if (!tracking_) widget->installEventFilter(this);
  // A closed window or an unloaded element takes its tip along.
  connect(widget, &QObject::destroyed, this, [this] { HideTip(); });
  return false;
}

void clBalloon::Destroy() {
  delay_.stop();
  visible_.stop();
  if (owner_) {
    owner_->removeEventFilter(this);
    disconnect(owner_, nullptr, this, nullptr);
  }
  owner_.clear();
  tip_.reset();
  trackPoint_.reset();
}

void clBalloon::Show(bool activate) {
  if (!tip_ || !tracking_) return;
  if (activate) {
    ShowTracking();
  } else {
    tip_->hide();
  }
}

void clBalloon::ShowAt(int32_t x, int32_t y) {
  if (!tip_ || !tracking_ || !owner_) return;
  trackPoint_ = owner_->mapToGlobal(QPoint(x, y));
  ShowTracking();
}

void clBalloon::ShowTracking() {
  if (!owner_) return;
  tip_->ShowFor(trackPoint_.value_or(owner_->mapToGlobal(QPoint(0, 0))));
}

void clBalloon::ShowHover() {
  if (!tip_ || !owner_ || !owner_->isVisible()) return;
  const QPoint spot = Centered ? owner_->mapToGlobal(QPoint(owner_->width() / 2, owner_->height()))
                               : QCursor::pos() + QPoint(0, kBelowCursor);
  tip_->ShowFor(spot);
  if (VisibleTime > 0) visible_.start(VisibleTime);
}

void clBalloon::HideTip() {
  delay_.stop();
  visible_.stop();
  if (tip_) tip_->hide();
}

bool clBalloon::eventFilter(QObject* watched, QEvent* event) {
  if (watched != owner_.data()) return false;
  switch (event->type()) {
    case QEvent::Enter:
      if (tip_ && !tip_->isVisible()) delay_.start(std::max(0, DelayTime));
      break;
    case QEvent::Leave:
    case QEvent::Hide:
      HideTip();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace qz
