#pragma once
// A form: one top-level window with its caption, tag, virtual style word, outer
// rectangle in screen twips, inner scale in millimetres, drawing surface, and
// its controls, kept in per-kind lists (member 0 the invisible template) and in
// the control collection in classic order: the 16 templates first, then every
// loaded control in load order. What happens to the form and its controls goes
// to one FormEvents object through one event filter; messages go through Send
// and Post.
//
// Closing goes through Close alone (close box, posted close requests and the
// program's unload alike): it asks OnQueryUnload, and when that does not cancel,
// hides the window, forgets the handles and lets Qt delete the widgets later, so
// a handler further up the stack never meets a destroyed widget.
#include <QMargins>
#include <QMenuBar>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "windows/forms/controls/control.h"
#include "windows/forms/controls/control_kind.h"
#include "windows/forms/form_events.h"
#include "windows/forms/form_messages.h"
#include "windows/forms/surface.h"

namespace qz::forms {

class FormEventFilter;

class Form {
 public:
  explicit Form(FormEvents& events);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  FormEvents& Events() const { return events_; }
  // The window; nullptr once it is gone.
  Surface* Widget() const { return widget_; }
  // The X11 window id on X11 once the window has one, else the synthetic handle.
  int64_t Handle() const;

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  std::string Caption() const;
  void SetCaption(std::string_view caption);

  uint32_t Style() const { return style_; }
  uint32_t ExStyle() const { return exStyle_; }
  // Re-applies the window flags only when they change (Qt re-creates the native
  // window for new flags). The topmost bit and the application-window bit (the
  // taskbar button) are window-manager states instead: changing them never
  // re-creates, moves or activates the window.
  void SetStyle(uint32_t style, uint32_t exStyle);
  bool Topmost() const;
  // The help topic of the window; kept for scripts, no help viewer reads it.
  int32_t HelpContextID() const { return helpContextId_; }
  void SetHelpContextID(int32_t id) { helpContextId_ = id; }
  // No taskbar button; kept in step with the application-window bit.
  bool SkipsTaskbar() const { return skipTaskbar_; }
  void SetSkipsTaskbar(bool skip);

  // The outer rectangle in screen twips; before a window manager framed the
  // window it counts the frame the window will get (FrameMargins).
  QRectF OuterTwips() const;
  // The same around the client area with the given window manager's frame
  // (without the menu bar), which the caller read once.
  QRectF OuterTwipsIn(const QMargins& wmFrame) const;
  void SetOuterTwips(const QRectF& twips);
  // The window manager's frame (without the menu bar) the last SetOuterTwips
  // went by. The window manager may change the frame at any moment, so asking
  // for it again can give another frame than the one the window stands by.
  QMargins PlacedFrame() const { return placedFrame_; }
  // Before the window's first show: asks the window manager, once per native
  // window and frame, for the frame the window will get, so that an outer size
  // set now (and what is placed from the far edges of the client area) is right
  // from the first show. Call it once the window has its frame parts.
  void AskFrameBeforeShow();
  void MoveTwips(double left, double top);
  // The window manager's frame around the client area: injected margins when a
  // test gave some, else on X11 _NET_FRAME_EXTENTS of a window the manager
  // holds, or its answer to the request before a show; for a window the manager
  // does not hold (hidden, or shown a moment ago) without an answer, the frame
  // last seen on a window with the same frame parts on this display, so a
  // window reads the same outer rectangle across a hide and a show; on the
  // offscreen platform the frame it gives a window of these flags, also before
  // the window has its native window; else what Qt measured, zero before the
  // window is framed.
  QMargins FrameMargins() const;
  // The window manager's frame alone, without the menu bar.
  QMargins WmFrame() const;
  // A frame for a window that no window manager frames (tests on the offscreen
  // platform); nullopt goes back to the measured frame.
  void InjectFrameMargins(std::optional<QMargins> margins);
  // The client area in millimetres.
  double ScaleWidth() const;
  double ScaleHeight() const;
  // Sizes the client area to the given millimetres.
  void SetInnerMm(double width, double height);

  // Properties by name, without regard to case; values as Windows-1252 text,
  // positions and outer sizes in twips, the inner size in millimetres.
  PropResult Get(std::string_view name, std::string& value) const;
  PropResult Set(std::string_view name, std::string_view value);

  bool Visible() const;
  void Show();
  void Hide();
  // New frame parts rebuild the native window of a shown window: it is hidden
  // and shown again meanwhile, which is no hide of the program's (a modal show
  // goes on waiting).
  bool Rebuilding() const { return rebuilding_; }

  // Loads the next free member of the kind's list with the template's settings;
  // nullptr for the single kinds (Pic1, MT_Menu) and once the form is closed.
  Control* Load(ControlKind kind);
  // Loads the member with that number (above 0) when it is free; nullptr
  // otherwise, as Load.
  Control* LoadAt(ControlKind kind, int index);
  // Unloads a loaded member (never a template); false when it is none.
  bool Unload(Control& control);
  // The highest index in use of the kind's list (0: only the template).
  int MaxIndex(ControlKind kind) const;
  Control* Find(ControlKind kind, int index) const;
  // The kind's list by index, the template at 0; a free index holds nullptr.
  std::span<Control* const> Members(ControlKind kind) const {
    return lists_[static_cast<size_t>(kind)];
  }
  // The control collection in its classic order.
  std::vector<Control*> Controls() const;
  size_t ControlCount() const { return collection_.size(); }
  Control* ControlOf(const QObject* widget) const;

  // Delivers a message to the events' message sink at once; nothing for a form
  // that is closing or closed.
  int64_t Send(FormMessage& message);
  int64_t Send(uint32_t number, int64_t wParam = 0, int64_t lParam = 0);
  // Delivers it later from the event loop; msg::kClose closes the form as the
  // close box does.
  void Post(uint32_t number, int64_t wParam = 0, int64_t lParam = 0);

  // The one way to close; false when the close was cancelled or is under way.
  bool Close(int mode);
  bool Closing() const { return closing_; }
  bool Closed() const { return closed_; }

  // Asks the message sink for the size limits and applies them (a fixed border
  // keeps the current size).
  void RefreshSizeLimits();
  // A window manager does not maximise a window whose smallest and largest size
  // are one: a window the user cannot size has its fixed size lifted before it
  // is maximised (true) and gets back the size it had once it is no longer
  // maximised (false).
  void SetMaximizedLimits(bool maximized);
  // The outer rectangle (twips) of the window in its normal state, kept as the
  // program maximises or minimises it: a window rebuilt for new frame parts
  // meanwhile comes back to it, whatever frame it had in between. Nothing once
  // the window manager restored the window on its own (the user's restore: the
  // user may move it and maximise it again).
  void KeepNormalOuter();
  std::optional<QRectF> NormalOuterTwips() const;
  // Qt reports a new window state: the kept rectangle goes when the window
  // manager shows the window in its normal state, not merely Qt.
  void FollowWindowState();
  // Whether the window manager shows the window maximised; nullopt while no
  // manager holds it (hidden, or not on X11 with one).
  std::optional<bool> WmMaximized() const;
  // Asks the window manager itself to show a window it holds maximised or not,
  // and waits until it does (Qt may take the request for one it already sent).
  void HoldWmMaximized(bool maximized);
  // Places a window just restored from maximised in that rectangle.
  void PlaceRestoredOuter(const QRectF& twips);
  // Sends the widget's place to the window manager again when the window does
  // not stand there a moment after it was placed.
  void PlaceAgainIfOff();
  // The limits hold the outer size: applies them again once the window manager
  // has framed the window or changed its frame.
  void FollowFrame();
  // Clips the window to a region given in window coordinates (its shape); an
  // empty region gives the whole window back.
  void SetRegion(const QRegion& windowRegion);
  // The pixels of a colour key cut out of the window: the region of the client
  // area that stays (empty: nothing stays); nullopt cuts nothing. It applies
  // together with the shape: the window shows what both keep.
  void SetKeyMask(std::optional<QRegion> clientRegion);
  // The window's menu bar, nullptr before the first call of EnsureMenuBar. The
  // bar sits above the client area, inside the outer rectangle: the window
  // keeps its outer size and the elements their places in the client area,
  // which gives the bar its room.
  QMenuBar* MenuBar() const { return menuBar_; }
  QMenuBar* EnsureMenuBar();
  // Fits the strip above the client area to the bar after its entries changed.
  void FitMenuBar();
  // Pixels from the top of the window widget to the client area (the bar).
  int ClientTop() const;

  // Sends the window-manager states (topmost, no taskbar button, opacity) again,
  // as a window that is about to be mapped needs them.
  void ApplyWindowStates() const;

 private:
  // SetOuterTwips by the given frame (nullopt: as Qt measured it).
  void SetOuterTwipsBy(const QRectF& twips, const std::optional<QMargins>& known);
  // Neither maximised nor minimised nor full screen.
  bool InNormalState() const;
  // Resizes the client area and sets the size limits again.
  void ResizeClient(QSize size);
  Control& AddControl(ControlKind kind, int index);
  void WireSignals(Control& control);
  void Destroy();
  void ApplyMask();
  uint64_t TopLevelX11Window() const;
  // Places the window's outer top-left corner.
  void MoveFrameTo(int left, int top);
  // Places the corner by the given frame (see PlacingFrame), by Qt's without.
  void PlaceFrameAt(int left, int top, const std::optional<QMargins>& frame);
  // The frame that places a window by its client area: an injected one or,
  // for a native window on X11, the window manager's known one.
  std::optional<QMargins> PlacingFrame(const std::optional<QMargins>& known) const;
  // The frame as Qt measured it around the client area.
  QMargins MeasuredFrame() const;
  // Gives a hidden window's native window the widget's place and size.
  void KeepNativeGeometry();
  // Sets the words and the window flags they map to.
  void ApplyStyle(uint32_t style, uint32_t exStyle);
  // The frame when it is known without measuring: injected, the window
  // manager's extents, or the one last seen for a window not framed yet.
  std::optional<QMargins> KnownFrame() const;
  // The client area in screen pixels.
  QRect ClientRect() const;
  // Sets the strip above the client area, keeping the client area's size.
  void SetClientTop(int pixels);

  FormEvents& events_;
  QPointer<Surface> widget_;
  QPointer<QMenuBar> menuBar_;
  std::unique_ptr<FormEventFilter> filter_;
  int64_t handle_;
  std::string tag_;
  uint32_t style_ = 0;
  uint32_t exStyle_ = 0;
  int32_t helpContextId_ = 0;
  std::vector<std::unique_ptr<Control>> collection_;
  std::array<std::vector<Control*>, kControlKindCount> lists_;
  std::unordered_map<const QObject*, Control*> byWidget_;
  QMargins limitsFrame_;  // the frame the size limits were applied with
  // The fixed size of a window the user cannot size, while it is maximised.
  std::optional<QSize> normalSize_;
  // KeepNormalOuter: the outer rectangle.
  std::optional<QRectF> normalOuter_;
  std::optional<QMargins> injectedFrame_;
  QMargins placedFrame_;
  uint64_t frameAskedOf_ = 0;    // the X11 window whose frame was asked for
  uint64_t askedFrameKind_ = 0;  // the frame parts it was asked for
  bool skipTaskbar_ = false;
  QRegion shapeMask_;               // client coordinates, empty: no shape
  std::optional<QRegion> keyMask_;  // client coordinates
  bool inQueryUnload_ = false;
  bool rebuilding_ = false;
  bool closing_ = false;
  bool closed_ = false;
};

}  // namespace qz::forms
