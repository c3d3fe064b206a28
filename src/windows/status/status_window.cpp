// Places are the classic ones in twips: every control 60 twips from the left and
// as wide as the client area less 120, so they follow a width set by the script.
#include "windows/status/status_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "display/dialogs/box_owner.h"
#include "display/x11/wm_functions.h"
#include "display/x11/wm_states.h"
#include "platform/text/text.h"
#include "windows/forms/form_units.h"
#include "windows/forms/state/form_modal.h"
#include "windows/status/percent_bar.h"

namespace qz {
namespace {

constexpr double kClientWidth = 5535;
constexpr double kClientHeight = 1995;
constexpr double kMargin = 60;
constexpr double kTextTop = 60;
constexpr double kTextHeight = 735;
constexpr double kLineTop = 780;
constexpr double kLineHeight = 435;
constexpr double kBarTop = 1200;
constexpr double kBarHeight = 255;
constexpr double kButtonTop = 1560;
constexpr double kButtonHeight = 375;
// X11 window sizes are 16-bit; a script's width beyond that would only cost the
// bar's picture memory.
constexpr int kWidestWindow = 32767;

QLabel* NewLabel(QWidget* parent, const QString& text, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(alignment);
  return label;
}

}  // namespace

StatusWindow::StatusWindow(std::function<void()> onCancel)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      text_(NewLabel(this, QStringLiteral("-"), Qt::AlignHCenter | Qt::AlignTop)),
      statusLine_(NewLabel(this, QString(), Qt::AlignLeft | Qt::AlignVCenter)),
      bar_(new PercentBar(this)),
      cancel_(new QPushButton(QStringLiteral("&Abbrechen"), this)) {
  setWindowTitle(QStringLiteral("Status"));
  connect(cancel_, &QPushButton::clicked, this, std::move(onCancel));
  setFixedSize(forms::TwipsToPxX(kClientWidth), forms::TwipsToPxY(kClientHeight));
  PlaceControls();
  // The script's own progress window: Cancel works while the script runs,
  // whatever window is modal then, and no box hides it.
  forms::KeepOutsideModality(*this);
  KeepInSight(*this);
}

std::string StatusWindow::Caption() const { return QStringToAnsi(windowTitle()); }
void StatusWindow::SetCaption(const std::string& caption) {
  setWindowTitle(AnsiToQString(caption));
}
std::string StatusWindow::MainText() const { return QStringToAnsi(text_->text()); }
void StatusWindow::SetMainText(const std::string& text) { text_->setText(AnsiToQString(text)); }
std::string StatusWindow::StatusLine() const { return QStringToAnsi(statusLine_->text()); }

void StatusWindow::SetStatusLine(const std::string& text) {
  const QString line = AnsiToQString(text);
  statusLine_->setText(line);
  statusLine_->setToolTip(line);
  if (!line.isEmpty()) statusLine_->setAlignment(Qt::AlignCenter);
}

void StatusWindow::ClearStatusLine() { statusLine_->clear(); }

void StatusWindow::SetLeftTwips(double twips) { move(forms::TwipsToPxX(twips), y()); }
void StatusWindow::SetTopTwips(double twips) { move(x(), forms::TwipsToPxY(twips)); }

void StatusWindow::SetWidthTwips(double twips) {
  setFixedWidth(std::clamp(forms::TwipsToPxX(twips), 1, kWidestWindow));
}

void StatusWindow::Centre() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize outer = frameGeometry().size();
  move(area.x() + (area.width() - outer.width()) / 2,
       area.y() + (area.height() - outer.height()) / 2);
}

void StatusWindow::DisableCancel() { cancel_->setEnabled(false); }
bool StatusWindow::CancelEnabled() const { return cancel_->isEnabled(); }

void StatusWindow::SetTopmost(bool topmost) {
  topmost_ = topmost;
  KeepAboveAsOwned();
}

// While a modal window holds the others, the status window is that window's
// transient so that Cancel still takes input, but the window manager does not
// learn of an owner given to a window already shown: the status window is kept
// above the others until it has its own owner back, or the modal window,
// centred on the screen like it, would hide Cancel.
void StatusWindow::KeepAboveAsOwned() {
  const QWindow* handle = windowHandle();
  const QWindow* owner = handle ? handle->transientParent() : nullptr;
  const bool ownedByModal = owner && owner->modality() != Qt::NonModal;
  SetWmState(static_cast<uint64_t>(winId()), WmState::kAbove, topmost_ || ownedByModal);
}

void StatusWindow::ShowOwnedBy(QWidget* owner) {
  const auto window = static_cast<uint64_t>(winId());
  if (QWindow* handle = windowHandle()) {
    handle->setTransientParent(owner && owner->winId() ? owner->windowHandle() : nullptr);
    connect(handle, &QWindow::transientParentChanged, this, &StatusWindow::KeepAboveAsOwned,
            Qt::UniqueConnection);
  }
  SetWmState(window, WmState::kSkipTaskbar, true);
  KeepAboveAsOwned();
  if (!isVisible()) SetWmMoveOnly(window);
  show();
}

void StatusWindow::closeEvent(QCloseEvent* event) {
  // No close box: the window goes when the program unloads it.
  event->ignore();
}

void StatusWindow::keyPressEvent(QKeyEvent* event) {
  // Esc presses Cancel, wherever the focus is; a disabled button ignores it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cancel_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void StatusWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}

void StatusWindow::PlaceControls() {
  const int left = forms::TwipsToPxX(kMargin);
  const int width = std::max(0, this->width() - 2 * left);
  text_->setGeometry(left, forms::TwipsToPxY(kTextTop), width, forms::TwipsToPxY(kTextHeight));
  statusLine_->setGeometry(left, forms::TwipsToPxY(kLineTop), width,
                           forms::TwipsToPxY(kLineHeight));
  bar_->setGeometry(left, forms::TwipsToPxY(kBarTop), width, forms::TwipsToPxY(kBarHeight));
  cancel_->setGeometry(left, forms::TwipsToPxY(kButtonTop), width,
                       forms::TwipsToPxY(kButtonHeight));
}

}  // namespace qz
