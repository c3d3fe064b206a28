#pragma once
// The proportional re-layout of a script window's elements: the layout is
// recorded once, and each resize with the re-layout on moves and sizes every
// recorded control in proportion to the window's new inner size. An element can
// opt out of parts of this through the flags of its extra property
// "AutoResizeTyp" (see ResizeFlag). When the number of controls changed since
// the recording (or the re-layout was switched off and on), the next resize
// takes the layout of that moment as the new base instead.
#include <QRectF>
#include <vector>

namespace qz {

class F_View;

namespace resize_flag {
inline constexpr int kKeepLeft = 1;
inline constexpr int kKeepTop = 2;
inline constexpr int kKeepWidth = 4;
inline constexpr int kKeepHeight = 8;
inline constexpr int kKeepAspect = 16;
inline constexpr int kAnchorRight = 32;
inline constexpr int kAnchorBottom = 64;
inline constexpr int kCentre = 128;
}  // namespace resize_flag

class clFormResizer {
 public:
  // Makes the window the one to lay out and records its layout.
  void Initialize(F_View& window);
  // Lays the recorded controls out for the window's current inner size; nothing
  // on a minimised window or when no inner size was recorded.
  void ResizeForm();
  // The window's resize: records anew when the control count changed, then
  // lays out; nothing while the re-layout is off.
  void OnResize();

  bool AutoResize() const { return autoResize_; }
  // Switching off forgets the recorded count, so switching on records anew.
  void SetAutoResize(bool on);

 private:
  struct Record {
    size_t index;  // position in the window's control collection
    QRectF geometry;
  };

  F_View* form_ = nullptr;
  bool autoResize_ = true;
  double width_ = 0;
  double height_ = 0;
  size_t count_ = 0;
  std::vector<Record> records_;
};

}  // namespace qz
