#include "window_sysvars/windows/foreign_window_writer.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/expressions/whole_numbers.h"
#include "core/state/target_window.h"
#include "core/support/shared_helpers.h"
#include "display/desktop/window_finder.h"
#include "display/x11/desktop.h"
#include "model/text/splitters.h"
#include "window_commands/desktop/desktop_helpers.h"
#include "window_sysvars/windows/foreign_window_category.h"
#include "window_sysvars/windows/redraw_lock.h"
#include "window_sysvars/windows/window_frame.h"
#include "window_sysvars/windows/window_messages.h"
#include "window_sysvars/windows/window_style_word.h"
#include "windows/forms/form.h"
#include "windows/forms/form_messages.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/form_state.h"

namespace qz {
namespace {

// Further than any screen reaches: absurd lengths stay in range.
constexpr double kMaxFramePixels = 1.0e6;

using WindowWriter = void (*)(int64_t window, const std::string& value);

bool NotZero(const std::string& value) { return CalcExpr(value) != 0; }

void WriteForeignTitle(int64_t window, const std::string& value) { SetWindowTitle(window, value); }

void WriteParentWindow(int64_t window, const std::string& value) {
  forms::Form* child = forms::FormByHandle(window);
  if (!child) return;
  const int64_t parent = ExprInt64(value);
  if (parent == 0) {
    forms::DetachFromOwner(*child);
    return;
  }
  forms::Form* owner = forms::FormByHandle(parent);
  if (owner && owner != child) forms::EmbedIn(*child, *owner);
}

void WriteActivate(int64_t window, const std::string&) {
  if (forms::Form* form = forms::FormByHandle(window)) {
    if (QWidget* widget = form->Widget(); widget && widget->isVisible()) {
      widget->raise();
      widget->activateWindow();
    }
    return;
  }
  TheDesktop().Activate(static_cast<WindowId>(window));
}

void WriteLower(int64_t window, const std::string&) {
  if (forms::Form* form = forms::FormByHandle(window)) {
    if (form->Widget()) form->Widget()->lower();
    return;
  }
  TheDesktop().Lower(static_cast<WindowId>(window));
}

void WriteTopmost(int64_t window, const std::string& value) {
  SetTopmost(window, NotZero(value) ? 0 : 1);
}

void WriteDisabled(int64_t window, const std::string& value) {
  forms::Form* form = forms::FormByHandle(window);
  if (form && form->Widget()) form->Widget()->setEnabled(!NotZero(value));
}

template <bool kExtended>
void WriteStyle(int64_t window, const std::string& value) {
  ChangeWindowStyle(window, ExprInt32(value), kExtended);
}

template <uint32_t kBit>
void WriteStyleBit(int64_t window, const std::string& value) {
  const auto bit = static_cast<int32_t>(kBit);
  ChangeWindowStyle(window, NotZero(value) ? bit : -bit, false);
}

void WriteMovable(int64_t window, const std::string& value) {
  SetWindowMovable(window, NotZero(value));
}

void WriteMessage(int64_t window, const std::string& value) {
  std::string number;
  std::string wParam;
  std::string lParam;
  std::string rest = "~~";
  SplitParams(value, number, wParam, lParam, rest);
  SendWindowMessage(window, ExprInt32(number), ExprInt32(wParam), ExprInt32(lParam));
}

void WriteSystemCommand(int64_t window, const std::string& value) {
  SendWindowMessage(window, forms::msg::kSysCommand, ExprInt32(value), 0);
}

void WriteFlash(int64_t window, const std::string& value) {
  FlashWindowCount(window, ExprInt32(value));
}

// A length of the script's unit in screen pixels.
int ScriptLengthPixels(const std::string& value, bool vertical) {
  const double pixels = ConvertUnits(static_cast<float>(CalcExpr(value)), DefaultUnit(),
                                     scale::kPixels, vertical);
  if (!std::isfinite(pixels)) return 0;
  return static_cast<int>(std::lround(std::clamp(pixels, -kMaxFramePixels, kMaxFramePixels)));
}

// One side of the outer rectangle: 0 left, 1 top, 2 width, 3 height.
template <int kPart>
void WriteFramePart(int64_t window, const std::string& value) {
  std::optional<QRect> frame = WindowFrame(window);
  if (!frame) return;
  const int pixels = ScriptLengthPixels(value, kPart % 2 == 1);
  switch (kPart) {
    case 0:
      frame->moveLeft(pixels);
      break;
    case 1:
      frame->moveTop(pixels);
      break;
    case 2:
      frame->setWidth(std::max(pixels, 1));
      break;
    default:
      frame->setHeight(std::max(pixels, 1));
      break;
  }
  MoveWindowFrame(window, *frame);
}

void WriteTransparency(int64_t window, const std::string& value) {
  std::string percent;
  std::string colour;
  std::string third = "~~";
  std::string rest;
  SplitParams(value, percent, colour, third, rest);
  SetWindowTransparency(window, ExprInt16(percent), colour.empty() ? -1 : ParseColor(colour));
}

void WriteClose(int64_t window, const std::string&) {
  SendWindowMessage(window, forms::msg::kClose, 0, 0);
}

void WriteRedrawLock(int64_t window, const std::string& value) {
  LockWindowRedraw(NotZero(value) ? window : 0);
}

struct WriterRow {
  std::string_view name;
  WindowWriter write;
};

const std::array<WriterRow, 23> kWriterRows = {{
    {"TITEL", WriteForeignTitle},
    {"MUTTERNUMMER", WriteParentWindow},
    {"AKTIVIEREN", WriteActivate},
    {"NACHVORNE", WriteActivate},
    {"NACHHINTEN", WriteLower},
    {"IMMEROBEN", WriteTopmost},
    {"DEAKTIVIERT", WriteDisabled},
    {"FLAGS", WriteStyle<false>},
    {"MAXIMIERUNG", WriteStyleBit<winstyle::kMaximizeBox>},
    {"MINIMIERUNG", WriteStyleBit<winstyle::kMinimizeBox>},
    {"GR\xD6\xDF"
     "ENVER\xC4NDERUNG",
     WriteStyleBit<winstyle::kThickFrame>},
    {"VERSCHIEBBAR", WriteMovable},
    {"FLAGSX", WriteStyle<true>},
    {"MESSAGE", WriteMessage},
    {"SYSTEMBEFEHL", WriteSystemCommand},
    {"BLINKEN", WriteFlash},
    {"X", WriteFramePart<0>},
    {"Y", WriteFramePart<1>},
    {"BREITE", WriteFramePart<2>},
    {"H\xD6HE", WriteFramePart<3>},
    {"TRANSPARENZ", WriteTransparency},
    {"SCHLIE\xDF"
     "EN",
     WriteClose},
    {"KEINREFRESH", WriteRedrawLock},
}};

}  // namespace

void SetWindowProps(const SysVarName& name, std::string& value, std::string&) {
  const std::string search = ForeignSearchText(name.arguments, name.index);
  if (!search.empty()) {
    gTargetWnd() = 0;
    bool next = false;
    FindTargetWindow(search, next);
  }
  const int64_t window = gTargetWnd();
  // A window found earlier may have closed since.
  if (!WindowExists(window)) return;
  for (const WriterRow& row : kWriterRows) {
    if (name.property == row.name) {
      row.write(window, value);
      return;
    }
  }
}

}  // namespace qz
