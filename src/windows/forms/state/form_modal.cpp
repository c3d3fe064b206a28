#include "windows/forms/state/form_modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "core/run/run_loop.h"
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

// The toolkit lets input through to the transients of a modal window: a window
// kept outside modality becomes the transient of the modal window that blocks
// it, whichever that is (a modal script window, a message box shown over it),
// and gets its own owner back once that window is gone. A modal window of its
// own (a box it owns) still blocks it.
class ModalityEscape : public QObject {
 public:
  explicit ModalityEscape(QWidget& window) : QObject(&window), window_(&window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::WindowBlocked) Escape();
    return false;
  }

 private:
  void Escape() {
    QWindow* own = window_ ? window_->windowHandle() : nullptr;
    QWindow* modal = QGuiApplication::modalWindow();
    if (!own || !modal || modal == own || !modal->isVisible()) return;
    if (own->isAncestorOf(modal, QWindow::IncludeTransients)) return;
    if (own->transientParent() != escapedTo_ || !escapedTo_) owner_ = own->transientParent();
    escapedTo_ = modal;
    own->setTransientParent(modal);
    connect(modal, &QWindow::visibleChanged, this, &ModalityEscape::ModalShown,
            Qt::UniqueConnection);
    connect(modal, &QObject::destroyed, this, &ModalityEscape::ReturnLater, Qt::UniqueConnection);
  }

  void ModalShown(bool shown) {
    if (!shown) ReturnLater();
  }

  // The modal window leaves the toolkit's list after it hid: the owner comes
  // back once that is done, so that a modal window still shown blocks anew.
  void ReturnLater() { QTimer::singleShot(0, this, &ModalityEscape::Return); }

  void Return() {
    QWindow* own = window_ ? window_->windowHandle() : nullptr;
    if (!own || own->transientParent() != escapedTo_) return;
    if (escapedTo_ && escapedTo_->isVisible()) return;
    escapedTo_ = nullptr;
    own->setTransientParent(owner_);
  }

  QPointer<QWidget> window_;
  QPointer<QWindow> escapedTo_;
  QPointer<QWindow> owner_;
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
  const ModalWaitMark waiting;
  form.Show();
  if (window && window->isVisible()) loop.exec();
  if (window && !window->isVisible()) window->setWindowModality(Qt::NonModal);
}

void KeepOutsideModality(QWidget& window) {
  if (window.property(kOutsideModalityKey).toBool()) return;
  window.setProperty(kOutsideModalityKey, true);
  new ModalityEscape(window);
}

}  // namespace qz::forms
