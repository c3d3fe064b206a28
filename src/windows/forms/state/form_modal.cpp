#include "windows/forms/state/form_modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include "windows/forms/surface.h"

namespace qz::forms {
namespace {

// Ends the loop when the watched window is hidden by a program or closed; a
// minimised window still counts as shown.
class HideWatch : public QObject {
 public:
  HideWatch(QWidget& window, QEventLoop& loop) : window_(&window), loop_(loop) {
    window.installEventFilter(this);
    connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  }
  ~HideWatch() override {
    if (window_) window_->removeEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Hide && !window_->isVisible()) {
      loop_.quit();
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QEventLoop& loop_;
};

}  // namespace

void ShowModal(Form& form) {
  QPointer<Surface> window = form.Widget();
  if (!window || form.Closing()) return;
  // Modality may change only while the window is hidden.
  if (window->isVisible()) form.Hide();
  window->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  HideWatch watch(*window, loop);
  form.Show();
  if (window && window->isVisible()) loop.exec();
  if (window && !window->isVisible()) window->setWindowModality(Qt::NonModal);
}

}  // namespace qz::forms
