#include "windows/forms/controls/element_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace qz::forms {
namespace {

// The room between a graphical button's edge and its picture or caption.
constexpr int kInnerMargin = 3;

template <class Pick>
ElementButton* FindButton(QWidget* window, Pick pick) {
  if (!window) return nullptr;
  for (QPushButton* child : window->findChildren<QPushButton*>()) {
    auto* button = dynamic_cast<ElementButton*>(child);
    if (button && pick(*button)) return button;
  }
  return nullptr;
}

template <class Clear>
void ClearOthers(ElementButton& self, Clear clear) {
  for (QPushButton* child : self.window()->findChildren<QPushButton*>()) {
    auto* button = dynamic_cast<ElementButton*>(child);
    if (button && button != &self) clear(*button);
  }
}

}  // namespace

ElementButton::ElementButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void ElementButton::SetLook(ButtonLook look) {
  look_ = look;
  setCheckable(look == ButtonLook::kCheckBox);
  update();
}

void ElementButton::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void ElementButton::SetCancel(bool cancel) {
  if (cancel) ClearOthers(*this, [](ElementButton& other) { other.cancel_ = false; });
  cancel_ = cancel;
}

void ElementButton::SetDefaultButton(bool isDefault) {
  if (isDefault) ClearOthers(*this, [](ElementButton& other) { other.setDefault(false); });
  setDefault(isDefault);
}

void ElementButton::paintEvent(QPaintEvent* event) {
  switch (look_) {
    case ButtonLook::kSystem:
      QPushButton::paintEvent(event);
      return;
    case ButtonLook::kCheckBox:
      PaintCheckBox();
      return;
    case ButtonLook::kGraphical:
      PaintGraphical();
      return;
  }
}

void ElementButton::PaintGraphical() {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  // The back colour fills the whole face; the bevel is drawn over it.
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  const QRect inner = rect().adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
  const int shift = isDown() ? 1 : 0;
  QRect textArea = inner.translated(shift, shift);
  if (!picture_.isNull()) {
    const QSize size = picture_.size().boundedTo(inner.size());
    const QImage shown = size == picture_.size()
                             ? picture_
                             : picture_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int textHeight = text().isEmpty() ? 0 : fontMetrics().height();
    const int top = inner.top() + std::max(0, (inner.height() - textHeight - shown.height()) / 2);
    painter.drawImage(inner.left() + (inner.width() - shown.width()) / 2 + shift, top + shift,
                      shown);
    textArea.setTop(top + shown.height() + shift);
  }
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  QString caption = text();
  caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}

void ElementButton::PaintCheckBox() {
  QStylePainter painter(this);
  QStyleOptionButton option;
  option.initFrom(this);
  option.text = text();
  option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
  if (isDown()) option.state |= QStyle::State_Sunken;
  // The face is the button's back colour, as a check box on a coloured window shows it.
  if (autoFillBackground()) painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.drawControl(QStyle::CE_CheckBox, option);
}

void SetButtonChecked(QAbstractButton& button, bool checked) {
  const bool exclusive = button.autoExclusive();
  if (!checked) button.setAutoExclusive(false);
  button.setChecked(checked);
  button.setAutoExclusive(exclusive);
}

ElementButton* DefaultButtonOf(QWidget* window) {
  return FindButton(window, [](const ElementButton& button) { return button.isDefault(); });
}

ElementButton* CancelButtonOf(QWidget* window) {
  return FindButton(window, [](const ElementButton& button) { return button.Cancel(); });
}

}  // namespace qz::forms
