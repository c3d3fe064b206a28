#include "window_commands/tray/edit_balloon.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/runtime.h"
#include "platform/text/text.h"
#include "window_commands/tray/balloon.h"
#include "windows/balloons/balloon_tip.h"
#include "windows/forms/controls/control.h"

namespace qz {
namespace {

// How far into the field the pointer reaches from its left edge.
constexpr int kPointerIntoField = 12;

class TextFieldBalloon : public QObject {
 public:
  TextFieldBalloon(QWidget& field, const BalloonLook& look) : field_(&field) {
    tip_.SetLook(look);
    field.installEventFilter(this);
    connect(&field, &QObject::destroyed, this, [this] { tip_.hide(); });
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { tip_.hide(); });
    tip_.ShowFor(field.mapToGlobal(QPoint(kPointerIntoField, field.height())));
    timer_.start(kDefaultBalloonVisibleMs);
  }
  ~TextFieldBalloon() override {
    if (field_) field_->removeEventFilter(this);
  }
  BalloonTip& Tip() { return tip_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::FocusOut:
      case QEvent::Hide:
        tip_.hide();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QPointer<QWidget> field_;
  BalloonTip tip_;
  QTimer timer_;
};

struct TextFieldBalloonState {
  std::unique_ptr<TextFieldBalloon> shown;
};

TextFieldBalloonState& TextFieldBalloons() { return CurrentState<TextFieldBalloonState>(); }

}  // namespace

void ShowEditBalloon(forms::Control& element, const std::string& title, const std::string& text,
                     int32_t icon) {
  HideEditBalloon();
  // Only a text field answers the request, as only an edit control does.
  QWidget* field = element.Widget();
  if (element.Kind() != forms::ControlKind::kText || !field || !field->isVisible()) return;
  BalloonLook look;
  look.title = AnsiToQString(title);
  look.text = AnsiToQString(text);
  look.icon = icon;
  TextFieldBalloons().shown = std::make_unique<TextFieldBalloon>(*field, look);
}

void HideEditBalloon() { TextFieldBalloons().shown.reset(); }

BalloonTip* ShownEditBalloon() {
  const auto& shown = TextFieldBalloons().shown;
  return shown && shown->Tip().isVisible() ? &shown->Tip() : nullptr;
}

}  // namespace qz
