#include "window_sysvars/screen/screen_writer.h"

#include <QCursor>
#include <QLabel>
#include <QWidget>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "display/screens/monitors.h"
#include "display/x11/display_modes.h"
#include "display/x11/pointer_input.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "window_sysvars/screen/desktop_text.h"
#include "windows/forms/controls/control.h"

namespace qz {
namespace {

int32_t Int32Of(double value) {
  const std::optional<int32_t> number = RoundToInt32(value);
  if (!number) throw std::out_of_range("value");
  return *number;
}

int16_t DeviceNumber(const std::string& index) {
  if (index.empty()) return 1;
  const std::optional<int16_t> number = RoundToInt16(CalcExpr(index));
  if (!number) throw std::out_of_range("device");
  return std::max<int16_t>(*number, 1);
}

// Moves the pointer on the virtual screen; nullopt keeps that coordinate.
void MovePointer(std::optional<int32_t> x, std::optional<int32_t> y) {
  const QPoint origin = VirtualScreenOrigin();
  const QPoint now = QCursor::pos() - origin;
  QCursor::setPos(origin + QPoint(x.value_or(now.x()), y.value_or(now.y())));
}

// mm from 1 on, else a fraction of the primary screen's size.
int32_t PointerPixel(double v, double twipsPerPixel, int32_t screenPixels) {
  return Int32Of(v >= 1 ? v * kTwipsPerMm / twipsPerPixel : screenPixels * v);
}

// Low three bits: 1 left, 2 right, 3 middle, 4 left double click; 16 leaves
// out the release, 32 the press.
void ClickPointer(int16_t how) {
  const int kind = how & 7;
  if (kind < 1 || kind > 4) return;
  X11ClickPointer(kind == 4 ? 1 : kind, kind == 4 ? 2 : 1, (how & 32) == 0, (how & 16) == 0);
}

void ChangeMode(int16_t device, const std::string& value, bool frequencyOnly) {
  std::string w, h, b, f;
  if (frequencyOnly) {
    f = value;
  } else {
    if (TrimBlanks(value).empty()) {
      RestoreDisplayModes();
      return;
    }
    SplitParams(value, w, h, b, f, true);
  }
  const std::optional<DisplayDevice> current = GetDisplayDevice(device);
  DisplayMode mode = current ? current->current : DisplayMode{};
  if (!w.empty()) mode.width = Int32Of(CalcExpr(w));
  if (!h.empty()) mode.height = Int32Of(CalcExpr(h));
  if (!b.empty()) mode.bits = static_cast<int16_t>(Int32Of(CalcExpr(b)));
  if (!f.empty()) mode.frequency = Int32Of(CalcExpr(f));
  const ModeChange change = ChangeDisplayMode(device, mode);
  if (change == ModeChange::kDone) return;
  const char* suffix =
      change == ModeChange::kNotAvailable ? " nicht verf\xFCgbar" : " nicht einschaltbar";
  ReportScriptError("Bildschirmmodus " + DisplayModeText(mode) + suffix, "Bildschirm.Aufl\xF6sung");
}

void TextOnDesktop(int16_t n, const std::string& value) {
  std::string x, y, id, rest;
  SplitParams(value, x, y, id, rest, true, true);
  forms::Control* element = id.empty() ? nullptr : FindElement(CurrentScriptWindow(), id);
  if (!element) {
    RemoveDesktopTexts();
    return;
  }
  const auto* label = qobject_cast<const QLabel*>(element->Widget());
  if (element->Kind() != forms::ControlKind::kLabel || !label) return;
  QPoint at(Int32Of(CalcExpr(x) * kTwipsPerMm / Units().twipsPerPixelX),
            Int32Of(CalcExpr(y) * kTwipsPerMm / Units().twipsPerPixelY));
  if (n > 1) at += QPoint(GetMonitorLeft(n), GetMonitorTop(n));
  QFont font = label->font();
  font.setPixelSize(std::max(1, static_cast<int>(1.6 * font.pointSizeF())));
  DrawDesktopText(at + VirtualScreenOrigin(), label->text(), font,
                  label->palette().color(QPalette::WindowText));
}

}  // namespace

void SetScreenProps(const SysVarName& name, std::string& value, std::string&) {
  const std::string& key = name.property;
  const int16_t n = DeviceNumber(name.index);
  if (key == "AUFL\xD6SUNG") return ChangeMode(n, value, false);
  if (key == "FREQUENZ") return ChangeMode(n, value, true);
  if (key == "TEXTAUFDESKTOP") return TextOnDesktop(n, value);
  const double v = CalcExpr(value);
  if (key == "MAUSX") {
    MovePointer(PointerPixel(v, Units().twipsPerPixelX, GetMonitorWidth(1)), std::nullopt);
  } else if (key == "MAUSY") {
    MovePointer(std::nullopt, PointerPixel(v, Units().twipsPerPixelY, GetMonitorHeight(1)));
  } else if (key == "MAUSXP") {
    MovePointer(Int32Of(v), std::nullopt);
  } else if (key == "MAUSYP") {
    MovePointer(std::nullopt, Int32Of(v));
  } else if (key == "MAUSKNOPF" || key == "MAUSTASTE") {
    const std::optional<int16_t> how = RoundToInt16(v);
    if (how) ClickPointer(*how);
  }
}

}  // namespace qz
