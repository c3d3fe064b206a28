#include "windows/forms/form.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "display/x11/wm_states.h"
#include "platform/text/text.h"
#include "windows/forms/controls/control_widgets.h"
#include "windows/forms/form_event_filter.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/form_style.h"

namespace qz::forms {
namespace {

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// How long the window manager may take to say which frame a window will get.
constexpr std::chrono::milliseconds kFrameAnswerWait(500);

// A window manager takes or lets go of a window within milliseconds; the bound
// only keeps an unusual one from holding the program.
constexpr std::chrono::milliseconds kWmHandover(2000);
// A window manager moves a window it was asked to within this time even when
// busy; a window not there by then was not asked.
constexpr std::chrono::milliseconds kPlaceTaken(500);

// The frame parts the window manager frames a window by.
uint64_t FrameKind(uint32_t style, uint32_t exStyle) {
  return (uint64_t{style & (style::kCaption | style::kThickFrame)} << 32) |
         (exStyle & style::kExToolWindow);
}

// The frame last seen around a window of each frame kind on this display: the
// frame a window will get when the window manager does not say it in advance.
std::unordered_map<uint64_t, QMargins>& SeenFrames() {
  static std::unordered_map<uint64_t, QMargins> frames;
  return frames;
}

// The frame Qt's offscreen platform gives a window of these flags with its
// native window, asked once of a window made for the purpose, so that a form
// knows it before it has a native window of its own (one made early would have
// every later size limit refused aloud).
QMargins OffscreenFrame(Qt::WindowFlags flags) {
  static std::unordered_map<int, QMargins> frames;
  const auto [entry, added] = frames.try_emplace(flags.toInt());
  if (added) {
    QWindow probe;
    probe.setFlags(flags);
    probe.create();
    entry->second = probe.frameMargins();
  }
  return entry->second;
}

}  // namespace

void SetMinMaxTrackSize(MinMaxInfo& info, int minWidth, int minHeight, int maxWidth,
                        int maxHeight) {
  info.minWidth = minWidth;
  info.minHeight = minHeight;
  if (maxWidth > 0) info.maxWidth = maxWidth;
  if (maxHeight > 0) info.maxHeight = maxHeight;
}

Form::Form(FormEvents& events) : events_(events), widget_(new Surface()), handle_(NewHandle()) {
  Handles().forms[handle_] = this;
  filter_ = std::make_unique<FormEventFilter>(handle_);
  widget_->installEventFilter(filter_.get());
  // Moves over the bare window are reported without a button held too.
  widget_->setMouseTracking(true);
  for (ControlKind kind : kTemplateOrder) AddControl(kind, 0);
  const int64_t handle = handle_;
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, widget_,
                   [handle](Qt::ApplicationState state) {
                     if (Form* form = FormByHandle(handle)) {
                       form->Send(msg::kActivateApp, state == Qt::ApplicationActive ? 1 : 0);
                     }
                   });
}

Form::~Form() {
  Destroy();
  // The form may go while its own filter is still on the stack (a label closed
  // the window from inside an event): the filter goes later.
  filter_.release()->deleteLater();
}

int64_t Form::Handle() const {
  if (OnX11() && widget_ && widget_->isWindow() && widget_->testAttribute(Qt::WA_WState_Created)) {
    return static_cast<int64_t>(widget_->winId());
  }
  return handle_;
}

std::string Form::Caption() const {
  return widget_ ? QStringToAnsi(widget_->windowTitle()) : std::string();
}

void Form::SetCaption(std::string_view caption) {
  if (widget_) widget_->setWindowTitle(AnsiToQString(caption));
}

void Form::SetStyle(uint32_t style, uint32_t exStyle) {
  if (style == style_ && exStyle == exStyle_) return;
  ApplyStyle(style, exStyle);
  // The window manager's answer was for the frame parts the window had then;
  // Qt reads it too.
  if (FrameKind(style, exStyle) != askedFrameKind_ && frameAskedOf_ != 0) {
    if (TopLevelX11Window() == frameAskedOf_ && !widget_->isVisible()) {
      ForgetWmFrameExtents(frameAskedOf_);
    }
    frameAskedOf_ = 0;
    AskFrameBeforeShow();
    RefreshSizeLimits();
  }
}

void Form::ApplyStyle(uint32_t style, uint32_t exStyle) {
  constexpr uint32_t kStateBits = style::kExTopmost | style::kExAppWindow;
  const bool statesChanged = ((exStyle ^ exStyle_) & kStateBits) != 0;
  if ((exStyle ^ exStyle_) & style::kExAppWindow) {
    skipTaskbar_ = (exStyle & style::kExAppWindow) == 0;
  }
  style_ = style;
  exStyle_ = exStyle;
  // A child window inside another keeps its place there: window flags would
  // make it a top-level window again.
  if (!widget_ || !widget_->isWindow()) return;
  const Qt::WindowFlags flags = WindowFlagsOf(style, exStyle);
  if (flags == widget_->windowFlags()) {
    RefreshSizeLimits();
    if (statesChanged) ApplyWindowStates();
    return;
  }
  const bool shown = widget_->isVisible();
  // The window manager clears a withdrawn window's states; Qt, reading that
  // late, may show the window again in a state it left already.
  const std::optional<bool> maximized =
      shown && !(widget_->windowState() & Qt::WindowMinimized) ? WmMaximized() : std::nullopt;
  // Qt hides a window whose flags change; hidden first, it is handed back to
  // the window manager as every hidden window is, so the show after finds the
  // manager ready to take it again.
  rebuilding_ = shown;
  if (shown) Hide();
  widget_->setWindowFlags(flags);
  RefreshSizeLimits();
  if (shown) Show();
  if (maximized) HoldWmMaximized(*maximized);
  rebuilding_ = false;
  // A re-created window starts without the states.
  ApplyWindowStates();
}

bool Form::InNormalState() const {
  // Qt's state may be a stale notice's while the window manager maximised the
  // window again: both must say so.
  return widget_ &&
         !(widget_->windowState() &
           (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) &&
         WmMaximized() != true;
}

bool Form::Topmost() const { return (exStyle_ & style::kExTopmost) != 0; }

void Form::SetSkipsTaskbar(bool skip) {
  skipTaskbar_ = skip;
  const uint32_t exStyle = skip ? exStyle_ & ~style::kExAppWindow : exStyle_ | style::kExAppWindow;
  if (exStyle != exStyle_) {
    SetStyle(style_, exStyle);
  } else {
    ApplyWindowStates();
  }
}

// The X11 window of the form while it is a top-level window with one; 0 else
// (asking a child widget for its id would make it a native window).
uint64_t Form::TopLevelX11Window() const {
  if (!OnX11() || !widget_ || !widget_->isWindow()) return 0;
  return static_cast<uint64_t>(widget_->internalWinId());
}

void Form::ApplyWindowStates() const {
  const uint64_t window = TopLevelX11Window();
  if (window == 0) return;
  SetWmState(window, WmState::kAbove, Topmost());
  SetWmState(window, WmState::kSkipTaskbar, skipTaskbar_);
  // Qt keeps the opacity but does not always write it to the window.
  SetWmOpacity(window, static_cast<int>(std::lround(widget_->windowOpacity() * 255)));
}

std::optional<QMargins> Form::KnownFrame() const {
  if (injectedFrame_) return injectedFrame_;
  if (Offscreen() && widget_->isWindow()) return OffscreenFrame(widget_->windowFlags());
  if (!OnX11() || !widget_->isWindow()) return std::nullopt;
  const uint64_t window = TopLevelX11Window();
  // The window manager's extents are the frame while it holds the window, and
  // before it takes the window only as its answer to the request for it: one
  // that let a hidden window go may leave extents of its own on it (openbox
  // writes zeros), and a window shown again a moment ago still carries those.
  const bool held = window != 0 && WmManages(window);
  // A window without any border gets no frame (whatever an answer to the frame
  // it had before says).
  if (!held && !HasBorder(style_)) return QMargins();
  if (held || (window != 0 && window == frameAskedOf_)) {
    if (std::optional<QMargins> extents = WmFrameExtents(window)) {
      // A maximised window's frame is none a window of these parts has in the
      // normal state (the window manager drops the borders).
      if (InNormalState()) SeenFrames()[FrameKind(style_, exStyle_)] = *extents;
      return extents;
    }
  }
  if (held) return std::nullopt;
  const auto seen = SeenFrames().find(FrameKind(style_, exStyle_));
  if (seen != SeenFrames().end()) return seen->second;
  return std::nullopt;
}

QMargins Form::FrameMargins() const { return WmFrame() + QMargins(0, ClientTop(), 0, 0); }

QMargins Form::WmFrame() const {
  if (!widget_) return {};
  if (std::optional<QMargins> known = KnownFrame()) return *known;
  return MeasuredFrame();
}

QMargins Form::MeasuredFrame() const {
  const QRect frame = widget_->frameGeometry();
  const QRect client = widget_->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

void Form::InjectFrameMargins(std::optional<QMargins> margins) {
  injectedFrame_ = margins;
  FollowFrame();
}

QRectF Form::OuterTwips() const { return widget_ ? OuterTwipsIn(WmFrame()) : QRectF(); }

QRectF Form::OuterTwipsIn(const QMargins& wmFrame) const {
  if (!widget_) return {};
  const QRect frame = ClientRect().marginsAdded(wmFrame + QMargins(0, ClientTop(), 0, 0));
  return {PxToTwipsX(frame.x()), PxToTwipsY(frame.y()), PxToTwipsX(frame.width()),
          PxToTwipsY(frame.height())};
}

void Form::SetOuterTwips(const QRectF& twips) {
  if (!widget_) return;
  // One answer of the window manager serves the place, the size and what the
  // frame follower compares later.
  SetOuterTwipsBy(twips, KnownFrame());
}

void Form::SetOuterTwipsBy(const QRectF& twips, const std::optional<QMargins>& known) {
  placedFrame_ = known.value_or(MeasuredFrame());
  const QMargins frame = placedFrame_ + QMargins(0, ClientTop(), 0, 0);
  PlaceFrameAt(TwipsToPxX(twips.x()), TwipsToPxY(twips.y()), PlacingFrame(known));
  ResizeClient({TwipsToPxX(twips.width()) - frame.left() - frame.right(),
                TwipsToPxY(twips.height()) - frame.top() - frame.bottom()});
}

void Form::KeepNormalOuter() {
  if (widget_) normalOuter_ = OuterTwips();
}

std::optional<QRectF> Form::NormalOuterTwips() const {
  return widget_ ? normalOuter_ : std::nullopt;
}

void Form::FollowWindowState() {
  // Qt reports states from notices it may read late (one from a rebuild's
  // withdrawal arrives once the window is maximised again), and its normal
  // geometry follows them: only the window manager's own word tells a restore.
  if (widget_ && !(widget_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) &&
      WmMaximized() == false) {
    normalOuter_.reset();
  }
}

std::optional<bool> Form::WmMaximized() const {
  return qz::WmMaximized(TopLevelX11Window());
}

void Form::HoldWmMaximized(bool maximized) {
  const uint64_t window = TopLevelX11Window();
  if (RequestWmMaximized(window, maximized)) AwaitWmMaximized(window, maximized, kWmHandover);
}

void Form::PlaceRestoredOuter(const QRectF& twips) {
  // Until the window manager has handled the restore it reports the maximised
  // window's frame, and may take a place asked for meanwhile as the maximised
  // window's.
  AwaitWmMaximized(TopLevelX11Window(), false, kWmHandover);
  if (!widget_) return;
  // Its extents may still be the maximised window's a moment longer: the frame
  // last seen around a normal window of these parts places it.
  const auto seen = SeenFrames().find(FrameKind(style_, exStyle_));
  SetOuterTwipsBy(twips, injectedFrame_ || seen == SeenFrames().end()
                             ? KnownFrame()
                             : std::optional<QMargins>(seen->second));
  PlaceAgainIfOff();
}

void Form::PlaceAgainIfOff() {
  // The manager may restore the window to a place of its own. Qt, believing the
  // window already where it is asked to stand, then sends no place; when it
  // does send one it may name the client area's corner with the frame's
  // gravity (it reads no frame around the window at that moment), which puts
  // the frame's corner there. So a window not standing where it was placed a
  // moment later is moved there once more, through the manager directly.
  if (!widget_ || !widget_->isVisible()) return;
  const QPoint asked = widget_->geometry().topLeft();
  const qreal ratio = widget_->devicePixelRatioF();
  const QPoint origin(qRound(asked.x() * ratio), qRound(asked.y() * ratio));
  const uint64_t window = TopLevelX11Window();
  if (AwaitClientAt(window, origin, kPlaceTaken)) return;
  if (RequestWmClientAt(window, origin)) AwaitClientAt(window, origin, kPlaceTaken);
}

void Form::AskFrameBeforeShow() {
  if (!OnX11() || !widget_ || injectedFrame_ || !widget_->isWindow() || widget_->isVisible()) {
    return;
  }
  // Without the answer the window stays without a native window until it is
  // shown: Qt then has the window manager put the frame's corner where the
  // window was moved to, and the frame last seen on this display (or, once the
  // window is framed, the frame follower) gives the client area its size.
  if (!HasBorder(style_) || !WmAnswersFrameRequests()) return;
  // The native window carries the flags and size limits the window manager
  // frames a window by; a top-level widget may have one before it is shown.
  const auto window = static_cast<uint64_t>(widget_->winId());
  if (window == 0 || window == frameAskedOf_) return;
  frameAskedOf_ = window;
  askedFrameKind_ = FrameKind(style_, exStyle_);
  RequestWmFrameExtents(window, kFrameAnswerWait);
}

void Form::ResizeClient(QSize size) {
  size = size.expandedTo({1, 1}) + QSize(0, ClientTop());
  if (UserResizable(style_)) {
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget_->resize(size);
  } else if (normalSize_) {
    // A maximised window takes the size up once it is restored.
    normalSize_ = size;
  } else {
    // Lifting the limits of a window the user cannot size, even for a moment,
    // lets the window manager frame it as sizable, with a taller frame that
    // arrives after the window was placed.
    widget_->setFixedSize(size);
  }
  RefreshSizeLimits();
  KeepNativeGeometry();
}

double Form::ScaleWidth() const { return widget_ ? PxToMmX(widget_->width()) : 0; }
double Form::ScaleHeight() const { return widget_ ? PxToMmY(widget_->ClientSize().height()) : 0; }

void Form::SetInnerMm(double width, double height) {
  if (!widget_) return;
  ResizeClient({MmToPxX(width), MmToPxY(height)});
}

bool Form::Visible() const { return widget_ && widget_->isVisible(); }

void Form::Show() {
  if (!widget_ || closing_) return;
  RefreshSizeLimits();
  const bool hidden = !widget_->isVisible();
  widget_->show();
  // The window manager frames a window it takes in steps; Qt, reading the
  // window's place while it does, may keep a place the window had only for a
  // moment (the corner of a frame not yet moved), which a script reading the
  // window at once would take and set. So the show ends once the manager holds
  // the window.
  if (hidden) AwaitWmState(TopLevelX11Window(), true, kWmHandover);
}

void Form::MoveTwips(double left, double top) {
  if (widget_) MoveFrameTo(TwipsToPxX(left), TwipsToPxY(top));
}

void Form::MoveFrameTo(int left, int top) { PlaceFrameAt(left, top, PlacingFrame(KnownFrame())); }

std::optional<QMargins> Form::PlacingFrame(const std::optional<QMargins>& known) const {
  // Qt places a window by the frame it knows of, and it learns a shown window's
  // frame only some time after the window manager framed it: move() right after
  // show() puts the client area where the frame's corner belongs, a title bar
  // too high. So an injected frame (drawn by no one), the offscreen platform's
  // and the frame the window manager gave or promised a native window place the
  // client area inside it. Without either, move() places the frame's corner (on
  // a window not shown yet, the window manager does so when it frames it).
  const bool native =
      OnX11() && widget_->isWindow() && widget_->testAttribute(Qt::WA_WState_Created);
  return injectedFrame_ || native || Offscreen() ? known : std::nullopt;
}

void Form::PlaceFrameAt(int left, int top, const std::optional<QMargins>& frame) {
  if (frame) {
    widget_->setGeometry(QRect(QPoint(left + frame->left(), top + frame->top()), widget_->size()));
  } else {
    widget_->move(left, top);
  }
  KeepNativeGeometry();
}

void Form::KeepNativeGeometry() {
  // Qt hands a hidden window's place and size to its native window only when
  // it shows the window. A native window made before (to learn its frame)
  // keeps its first geometry meanwhile, and a configure notice the window
  // manager sends in between makes Qt take that stale geometry back into the
  // widget: the window would show at the size it was made with.
  if (!widget_->isWindow() || widget_->isVisible() ||
      !widget_->testAttribute(Qt::WA_WState_Created)) {
    return;
  }
  QWindow* native = widget_->windowHandle();
  if (!native) return;
  // A window never placed is left for the window manager to place.
  if (widget_->testAttribute(Qt::WA_Moved)) {
    native->setGeometry(widget_->geometry());
  } else {
    native->resize(widget_->size());
  }
}

void Form::Hide() {
  if (!widget_) return;
  // A window shown a moment ago may still be on its way: the window manager got
  // the map request but has not mapped the window yet. Withdrawn then, it is
  // mapped by the manager anyway, a map request to show it again finds it mapped
  // and goes by unseen, and the manager reads the withdrawal only afterwards and
  // drops the window for good. So a shown window is withdrawn once the manager
  // has taken it, and the hide ends once the manager has let it go.
  const uint64_t window = widget_->isVisible() ? TopLevelX11Window() : 0;
  AwaitWmState(window, true, kWmHandover);
  widget_->hide();
  AwaitWmState(window, false, kWmHandover);
  // What the manager left on the window is no answer to a request: a window
  // shown again asks anew.
  if (window != 0 && window == frameAskedOf_) frameAskedOf_ = 0;
}

Control& Form::AddControl(ControlKind kind, int index) {
  QWidget* widget = MakeControlWidget(kind, widget_);
  auto control = std::make_unique<Control>(*this, kind, index, widget, NewHandle());
  Control& added = *control;
  std::vector<Control*>& list = lists_[static_cast<size_t>(kind)];
  if (list.size() <= static_cast<size_t>(index)) list.resize(index + 1, nullptr);
  list[index] = &added;
  collection_.push_back(std::move(control));
  Handles().controls[added.Handle()] = &added;
  if (widget) {
    byWidget_[widget] = &added;
    widget->installEventFilter(filter_.get());
    // The mouse events of scrolling widgets go to their viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
      byWidget_[area->viewport()] = &added;
      area->viewport()->installEventFilter(filter_.get());
    }
    WireSignals(added);
  }
  return added;
}

void Form::WireSignals(Control& control) {
  QWidget* widget = control.Widget();
  const int64_t handle = control.Handle();
  // Each signal finds its control again by handle: it may have been unloaded.
  const auto change = [handle] {
    if (Control* changed = ControlByHandle(handle)) changed->Owner().Events().OnChange(*changed);
  };
  const auto click = [handle] {
    if (Control* clicked = ControlByHandle(handle)) clicked->Owner().Events().OnClick(clicked);
  };
  switch (control.Kind()) {
    case ControlKind::kText:
      QObject::connect(static_cast<QPlainTextEdit*>(widget), &QPlainTextEdit::textChanged, widget,
                       change);
      return;
    case ControlKind::kButton:
    case ControlKind::kOption:
      QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, widget,
                       click);
      return;
    case ControlKind::kVScroll:
    case ControlKind::kHScroll:
      QObject::connect(static_cast<QAbstractSlider*>(widget), &QAbstractSlider::valueChanged,
                       widget, change);
      return;
    case ControlKind::kList:
      QObject::connect(static_cast<QListWidget*>(widget), &QListWidget::itemSelectionChanged,
                       widget, click);
      return;
    case ControlKind::kDirList:
      QObject::connect(static_cast<QListWidget*>(widget), &QListWidget::itemClicked, widget, click);
      return;
    case ControlKind::kCombo:
    case ControlKind::kDriveList: {
      auto* combo = static_cast<DropDownCombo*>(widget);
      combo->onDropDown = [handle] {
        if (Control* dropped = ControlByHandle(handle)) {
          dropped->Owner().Events().OnDropDown(*dropped);
        }
      };
      if (control.Kind() == ControlKind::kCombo) {
        QObject::connect(combo, &QComboBox::activated, widget, click);
      } else {
        QObject::connect(combo, &QComboBox::activated, widget, change);
      }
      return;
    }
    default:
      return;
  }
}

Control* Form::Load(ControlKind kind) {
  if (closing_ || !IsElementList(kind) || !widget_) return nullptr;
  const std::vector<Control*>& list = lists_[static_cast<size_t>(kind)];
  size_t index = 1;
  while (index < list.size() && list[index]) ++index;
  return &AddControl(kind, static_cast<int>(index));
}

Control* Form::LoadAt(ControlKind kind, int index) {
  if (closing_ || !IsElementList(kind) || !widget_ || index < 1) return nullptr;
  if (Find(kind, index)) return nullptr;
  return &AddControl(kind, index);
}

bool Form::Unload(Control& control) {
  if (&control.Owner() != this || control.Index() == 0) return false;
  // What the control holds goes back onto the form rather than down with it.
  for (const auto& held : collection_) {
    if (held->Container() == &control) held->SetContainer(nullptr);
  }
  std::vector<Control*>& list = lists_[static_cast<size_t>(control.Kind())];
  list[control.Index()] = nullptr;
  while (list.size() > 1 && !list.back()) list.pop_back();
  Handles().controls.erase(control.Handle());
  std::erase_if(byWidget_, [&control](const auto& entry) { return entry.second == &control; });
  if (QWidget* widget = control.Widget()) {
    widget->hide();
    widget->deleteLater();
  }
  std::erase_if(collection_, [&control](const auto& held) { return held.get() == &control; });
  return true;
}

int Form::MaxIndex(ControlKind kind) const {
  return static_cast<int>(lists_[static_cast<size_t>(kind)].size()) - 1;
}

Control* Form::Find(ControlKind kind, int index) const {
  const std::vector<Control*>& list = lists_[static_cast<size_t>(kind)];
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}

std::vector<Control*> Form::Controls() const {
  std::vector<Control*> controls;
  controls.reserve(collection_.size());
  for (const auto& control : collection_) controls.push_back(control.get());
  return controls;
}

Control* Form::ControlOf(const QObject* widget) const {
  const auto found = byWidget_.find(widget);
  return found == byWidget_.end() ? nullptr : found->second;
}

int64_t Form::Send(FormMessage& message) {
  if (closing_ || closed_) return 0;
  bool processed = false;
  int64_t result = 0;
  events_.OnMessage(message, processed, result);
  return result;
}

int64_t Form::Send(uint32_t number, int64_t wParam, int64_t lParam) {
  FormMessage message{number, wParam, lParam, nullptr};
  return Send(message);
}

void Form::Post(uint32_t number, int64_t wParam, int64_t lParam) {
  if (!widget_) return;
  const int64_t handle = handle_;
  QTimer::singleShot(0, widget_, [handle, number, wParam, lParam] {
    Form* form = FormByHandle(handle);
    if (!form) return;
    if (number == msg::kClose) {
      form->Close(unload::kUser);
    } else {
      form->Send(number, wParam, lParam);
    }
  });
}

bool Form::Close(int mode) {
  // A user's close while the query runs is dropped; the program's own unload
  // may still close the form from inside the query's labels.
  if (closing_ || closed_ || (inQueryUnload_ && mode != unload::kProgram)) return false;
  inQueryUnload_ = true;
  const int64_t handle = handle_;
  const bool cancel = events_.OnQueryUnload(mode);
  // The query may have ended in a close of its own (the window's labels can
  // unload it); then this form is already gone and must not be touched.
  if (FormByHandle(handle) != this) return false;
  inQueryUnload_ = false;
  if (cancel || closed_) return false;
  closing_ = true;
  Destroy();
  events_.OnClosed();
  return true;
}

void Form::Destroy() {
  if (closed_) return;
  closed_ = true;
  closing_ = true;
  HandleRegistry& handles = Handles();
  handles.forms.erase(handle_);
  for (const auto& control : collection_) handles.controls.erase(control->Handle());
  byWidget_.clear();
  if (widget_) {
    widget_->hide();
    widget_->deleteLater();
  }
}

void Form::RefreshSizeLimits() {
  if (!widget_) return;
  const QMargins frame = WmFrame();
  limitsFrame_ = frame;
  if (!UserResizable(style_)) {
    // A window maximised while the user could size it, or rebuilt for new
    // frame parts while maximised, stays without a fixed size.
    if (widget_->windowState() & Qt::WindowMaximized) {
      SetMaximizedLimits(true);
    } else if (!normalSize_) {
      widget_->setFixedSize(widget_->size());
    }
    return;
  }
  // The user sizes the window: no fixed size waits for its restore.
  normalSize_.reset();
  MinMaxInfo info;
  FormMessage message{msg::kGetMinMaxInfo, 0, 0, &info};
  Send(message);
  const int frameWidth = frame.left() + frame.right();
  const int frameHeight = frame.top() + frame.bottom();
  // The minimum resizes the window at once: it is held to the screens' extent,
  // the largest size a user could drag the window to, so that a script's huge
  // limit never asks for a window image of that size.
  const QSize screens = widget_->screen() ? widget_->screen()->virtualSize() : QSize();
  const int minWidth = screens.isValid() ? std::min(info.minWidth, screens.width()) : info.minWidth;
  const int minHeight =
      screens.isValid() ? std::min(info.minHeight, screens.height()) : info.minHeight;
  widget_->setMinimumSize(std::max(0, minWidth - frameWidth), std::max(0, minHeight - frameHeight));
  widget_->setMaximumSize(info.maxWidth > 0 ? info.maxWidth - frameWidth : QWIDGETSIZE_MAX,
                          info.maxHeight > 0 ? info.maxHeight - frameHeight : QWIDGETSIZE_MAX);
}

void Form::SetMaximizedLimits(bool maximized) {
  if (!widget_ || UserResizable(style_)) return;
  if (maximized) {
    // The size it had before it was maximised, also once the window manager
    // has maximised it.
    if (!normalSize_) normalSize_ = widget_->normalGeometry().size();
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return;
  }
  if (!normalSize_) return;
  const QSize size = *normalSize_;
  normalSize_.reset();
  widget_->setFixedSize(size);
}

void Form::FollowFrame() {
  if (widget_ && WmFrame() != limitsFrame_) RefreshSizeLimits();
}

void Form::SetRegion(const QRegion& windowRegion) {
  if (!widget_) return;
  const QMargins frame = WmFrame();
  shapeMask_ = windowRegion.translated(-frame.left(), -frame.top());
  ApplyMask();
}

void Form::SetKeyMask(std::optional<QRegion> clientRegion) {
  keyMask_ = std::move(clientRegion);
  ApplyMask();
}

void Form::ApplyMask() {
  if (!widget_) return;
  if (!keyMask_) {
    widget_->setMask(shapeMask_);
    return;
  }
  const QRegion key = keyMask_->translated(0, ClientTop());
  QRegion kept = shapeMask_.isEmpty() ? key : shapeMask_.intersected(key);
  // An empty mask would show the whole window: one pixel outside it shows none.
  if (kept.isEmpty()) kept = QRegion(-1, -1, 1, 1);
  widget_->setMask(kept);
}

}  // namespace qz::forms
