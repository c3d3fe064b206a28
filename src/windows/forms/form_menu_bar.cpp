// The menu bar of a form. It lies in a strip at the top of the window widget,
// above the client area: the strip is kept out of the client area everywhere
// (drawing, element places, mouse positions, the inner size). The bar lies
// inside the outer rectangle, so a window that gets a bar keeps its place and
// size, and its client area gives the bar its room.
#include <QMenuBar>
#include <algorithm>

#include "windows/forms/form.h"

namespace qz::forms {

QMenuBar* Form::EnsureMenuBar() {
  if (menuBar_ || !widget_ || closing_) return menuBar_;
  menuBar_ = new QMenuBar(widget_);
  // The bar must not take the focus from the elements when it is clicked.
  menuBar_->setFocusPolicy(Qt::NoFocus);
  menuBar_->show();
  FitMenuBar();
  return menuBar_;
}

int Form::ClientTop() const { return widget_ ? widget_->TopInset() : 0; }

QRect Form::ClientRect() const {
  if (!widget_) return {};
  const QRect whole = widget_->geometry();
  return whole.adjusted(0, ClientTop(), 0, 0);
}

void Form::FitMenuBar() {
  if (!menuBar_ || !widget_) return;
  const int height =
      std::max(menuBar_->heightForWidth(widget_->width()), menuBar_->sizeHint().height());
  menuBar_->setGeometry(0, 0, widget_->width(), height);
  if (height != ClientTop()) SetClientTop(height);
}

void Form::SetClientTop(int pixels) {
  const QSize client = widget_->ClientSize();
  widget_->SetTopInset(pixels, menuBar_);
  // The elements on the form itself keep their places in the client area.
  for (const auto& control : collection_) {
    QWidget* held = control->Widget();
    if (held && held->parentWidget() == widget_) control->SetGeometry(control->Geometry());
  }
  if (widget_->ClientSize() != client) events_.OnResize();
}

}  // namespace qz::forms
