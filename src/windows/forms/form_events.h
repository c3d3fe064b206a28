#pragma once
// The one callback interface through which a form reports what happens to it
// and to its controls. The script window implements it; the form's event filter
// is the only caller. A callback may run script labels that close the form or
// unload the control: the form and control passed in are only valid until then,
// so implementations look them up again by handle afterwards.
#include <cstdint>

#include "windows/forms/form_messages.h"

namespace qz::forms {

class Control;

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
};

// The unload reasons of OnQueryUnload.
namespace unload {
inline constexpr int kUser = 0;     // close box, control menu, a posted close request
inline constexpr int kProgram = 1;  // the program's own unload
}  // namespace unload

}  // namespace qz::forms
