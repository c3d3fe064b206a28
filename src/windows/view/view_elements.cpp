// The input options a script window applies to its elements: "M" and "Z" of
// text elements, and the frame of picture boxes with an option text.
#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <string_view>

#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/forms/controls/control_kind.h"
#include "windows/forms/form_units.h"
#include "windows/forms/surface.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"
#include "windows/view/text_options.h"

namespace qz {
namespace {

constexpr std::string_view kNumberCharacters = "0123456789.,-:";
constexpr std::string_view kNumberControlCodes = "\x1B\x16\r\b\x03";

bool NumberKey(int key) {
  if (key <= 0 || key > 255) return false;
  const char c = static_cast<char>(key);
  return kNumberCharacters.find(c) != std::string_view::npos ||
         kNumberControlCodes.find(c) != std::string_view::npos;
}

// Draws the etched frame of a framed picture box with its caption.
void DrawFrame(forms::Surface& box, const std::string& caption) {
  box.Clear();
  QPainter painter(&box.Image());
  const QFont font = box.font();
  painter.setFont(font);
  const int top = static_cast<int>(std::lround(font.pointSizeF() * 0.6));
  const QRect edge(0, top, box.width() - 1, box.height() - top - 1);
  painter.setPen(box.palette().color(QPalette::Dark));
  painter.drawRect(edge.adjusted(0, 0, -1, -1));
  painter.setPen(box.palette().color(QPalette::Light));
  painter.drawRect(edge.adjusted(1, 1, 0, 0));
  if (!caption.empty()) {
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(box.palette().color(QPalette::Window));
    const int left = forms::MmToPxX(1.5);
    painter.drawText(QRect(left, 0, box.width() - left, box.height()), Qt::AlignLeft | Qt::AlignTop,
                     AnsiToQString(" " + caption + " "));
  }
  box.update();
}

}  // namespace

void FlattenLineBreaks(forms::Control& text) {
  std::string rest;
  SplitTag(text.Tag(), rest);
  if (rest.find('M') != std::string::npos) return;
  std::string value;
  text.Get("Text", value);
  std::string flattened = value;
  ReplaceText(flattened, "\r\n", "\xB6");
  if (flattened == value) return;
  // The caret stays behind what was put in: each line break before it becomes
  // one character.
  std::string start;
  text.Get("SelStart", start);
  const double caret = std::clamp(StrToNumber(start), 0.0, static_cast<double>(value.size()));
  std::string before = value.substr(0, static_cast<size_t>(caret));
  ReplaceText(before, "\r\n", "\xB6");
  // Writing back raises a further change, which finds nothing to replace.
  text.Set("Text", flattened);
  text.Set("SelStart", FormatNumber(static_cast<double>(before.size())));
}

void F_View::OnKeyPress(forms::Control& control, int& key) {
  if (control.Kind() != forms::ControlKind::kText) return;
  std::string rest;
  SplitTag(control.Tag(), rest);
  if (rest.find('Z') != std::string::npos && !NumberKey(key)) {
    key = 0;
    QApplication::beep();
  }
  if (rest.find('M') == std::string::npos && (key == 13 || key == 10)) key = 0;
}

void F_View::OnControlResize(forms::Control& control) {
  if (control.Kind() != forms::ControlKind::kPicture) return;
  std::string rest;
  SplitTag(control.Tag(), rest);
  forms::Surface* box = control.GetSurface();
  if (rest.empty() || !box) return;
  DrawFrame(*box, rest.substr(1));
}

}  // namespace qz
