#pragma once
// The one callback interface through which a form reports what happens to it
// and to its controls. The script window implements it; the form's event filter
// is the only caller. A callback may run script labels that close the form or
// unload the control: the form and control passed in are only valid until then,
// so implementations look them up again by handle afterwards. OnChange reports a
// changed text, scroll-bar value, drive or folder; OnClick a click, a list's
// changed selection and a combo box's choice.
#include <cstdint>

#include "windows/forms/form_messages.h"

class QMimeData;

namespace qz::forms {

class Control;

// A mouse event: the button (1 left, 2 right, 4 middle; for a move the buttons
// held), the shift state (1 Shift, 2 Ctrl, 4 Alt) and the position in
// millimetres of the form's client area or of the control.
struct MouseArgs {
  int button = 0;
  int shift = 0;
  double x = 0;
  double y = 0;
};

// A drag over a form or control: its mouse values and the state (0 entering,
// 1 leaving, 2 moving over; 0 for a drop).
namespace dragstate {
inline constexpr int kEnter = 0;
inline constexpr int kLeave = 1;
inline constexpr int kOver = 2;
}  // namespace dragstate
struct DragArgs : MouseArgs {
  int state = dragstate::kEnter;
};

class FormEvents {
 public:
  virtual ~FormEvents() = default;

  virtual void OnActivate(bool active) = 0;
  virtual void OnResize() = 0;
  // Asked before the form closes (mode: the unload reason); true cancels.
  virtual bool OnQueryUnload(int mode) = 0;
  // After the form closed: its window is hidden and its handles are gone.
  virtual void OnClosed() = 0;
  // Every message of the form's message sink; processed stops the form's own
  // handling, result is its answer.
  virtual void OnMessage(FormMessage& message, bool& processed, int64_t& result) = 0;
  virtual void OnChange(Control& control) = 0;
  // A typed character (its Windows-1252 code or control code); setting key to 0
  // drops it.
  virtual void OnKeyPress(Control& control, int& key) = 0;
  virtual void OnGotFocus(Control& control) = 0;
  virtual void OnControlResize(Control& control) = 0;

  // The events below default to nothing. control is nullptr for the bare form.
  virtual void OnClick(Control* /*control*/) {}
  virtual void OnDoubleClick(Control* /*control*/) {}
  virtual void OnMouseDown(Control* /*control*/, const MouseArgs& /*args*/) {}
  // Also the first move over a control after the mouse entered it.
  virtual void OnMouseMove(Control* /*control*/, const MouseArgs& /*args*/) {}
  virtual void OnMouseUp(Control* /*control*/, const MouseArgs& /*args*/) {}
  // The form previews every key before the control with the focus: the classic
  // virtual-key code and the shift state; setting keyCode to 0 swallows the key.
  virtual void OnKeyDown(int& /*keyCode*/, int /*shift*/) {}
  virtual void OnKeyUp(int& /*keyCode*/, int /*shift*/) {}
  // A typed character as the form previews it, before OnKeyPress of the control.
  virtual void OnPreviewKeyPress(int /*key*/) {}
  virtual void OnLostFocus(Control& /*control*/) {}
  // The list of a combo box or drive list is about to open.
  virtual void OnDropDown(Control& /*control*/) {}
  // A menu item was chosen.
  virtual void OnMenuClick(Control& /*control*/) {}
  // Drag and drop (ole_drag_drop.h): a drag starts (fill the data, narrow the
  // allowed effects), a drag over (data nullptr when it leaves) or a drop (set
  // the effect), and the end of a drag with the effect the target chose.
  virtual void OnOleStartDrag(Control* /*control*/, QMimeData& /*data*/, int& /*allowed*/) {}
  virtual void OnOleDragOver(Control* /*control*/, const QMimeData* /*data*/, int& /*effect*/,
                             const DragArgs& /*args*/) {}
  virtual void OnOleDragDrop(Control* /*control*/, const QMimeData* /*data*/, int& /*effect*/,
                             const DragArgs& /*args*/) {}
  virtual void OnOleCompleteDrag(Control* /*control*/, int /*effect*/) {}
};

// The unload reasons of OnQueryUnload.
namespace unload {
inline constexpr int kUser = 0;     // close box, control menu, a posted close request
inline constexpr int kProgram = 1;  // the program's own unload
}  // namespace unload

}  // namespace qz::forms
