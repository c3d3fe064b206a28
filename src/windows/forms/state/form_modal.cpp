#include "windows/forms/state/form_modal.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>
#include <utility>
#include <vector>

#include "windows/forms/handles.h"
#include "windows/forms/surface.h"

namespace qz::forms {
namespace {

// Ends the loop when the watched window is hidden by a program or closed; a
// minimised window still counts as shown, and so does a window whose native
// window is rebuilt for new frame parts.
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
      const Form* form = FormOfWidget(window_);
      if (!form || !form->Rebuilding()) loop_.quit();
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QEventLoop& loop_;
};

constexpr const char* kOutsideModalityKey = "quazorOutsideModality";

// The toolkit lets input through to the transients of the modal window: the
// marked windows become its transients while it is shown, and get their former
// owners back afterwards (an outer modal show's window, or none).
class OutsideModality {
 public:
  explicit OutsideModality(QWindow* modal) {
    if (!modal) return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      QWindow* window = widget->windowHandle();
      if (!window || !widget->property(kOutsideModalityKey).toBool()) continue;
      kept_.push_back({window, window->transientParent()});
      window->setTransientParent(modal);
    }
  }
  ~OutsideModality() {
    for (const auto& [window, owner] : kept_) {
      if (window) window->setTransientParent(owner);
    }
  }
  OutsideModality(const OutsideModality&) = delete;
  OutsideModality& operator=(const OutsideModality&) = delete;

 private:
  std::vector<std::pair<QPointer<QWindow>, QPointer<QWindow>>> kept_;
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
  if (window && window->isVisible()) {
    const OutsideModality outside(window->windowHandle());
    loop.exec();
  }
  if (window && !window->isVisible()) window->setWindowModality(Qt::NonModal);
}

void KeepOutsideModality(QWidget& window) { window.setProperty(kOutsideModalityKey, true); }

}  // namespace qz::forms
