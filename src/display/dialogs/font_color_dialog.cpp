#include "display/dialogs/font_color_dialog.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

#include "display/dialogs/access_keys.h"
#include "display/dialogs/box_owner.h"
#include "display/dialogs/font_styles.h"
#include "platform/dialogs/common_dialogs.h"
#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialog_mode.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr size_t kLongestFace = 31;
constexpr double kLargestPointSize = 2048;
constexpr int32_t kLargestColour = 0xFFFFFF;

std::optional<double> SizeOfText(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  double size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!(size > 0 && size <= kLargestPointSize)) return std::nullopt;
  return size;
}

std::optional<int32_t> ColourOfText(std::string_view text) {
  if (!text.empty() && text.front() == '$') text.remove_prefix(1);
  int32_t colour = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), colour);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (colour < 0 || colour > kLargestColour) return std::nullopt;
  return colour;
}

std::string FontDialogSizeText(double size) {
  std::string text = QStringToAnsi(QString::number(size, 'g', 10));
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

bool AutomatedFontColor(FontChoice& font, int32_t& colour) {
  const std::string start =
      AnsiToUtf8(font.name) + ";" + FontDialogSizeText(font.size) + ";$" + std::to_string(colour);
  const std::optional<std::string> line = AutomatedDialogAnswer(start);
  const std::optional<FontColorAnswer> answer = line ? ParseFontColorAnswer(*line) : std::nullopt;
  LogAutomatedDialog("FontDialog", {"Schrift", start}, answer ? line : std::nullopt);
  if (!answer) return false;
  font.name = answer->name;
  font.size = answer->size;
  colour = answer->colour;
  return true;
}

QColor FontDialogQColor(int32_t colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int32_t FontDialogColourOf(const QColor& colour) {
  return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

// Qt's chooser finds the start style by its name, and a font made from a face
// alone names one the face may lack ("Normal" where the face has "Book"); the
// chooser then falls back to the face's first style, often a slanted one, and a
// person who only presses OK would get an italic font. The face's own style of
// the start's slant nearest its weight is named instead.
QString StartStyleName(const QFont& font) {
  return NearestStyle(font.family(), font.weight(), font.style() != QFont::StyleNormal);
}

bool QtFontColor(FontChoice& font, int32_t& colour) {
  QDialog dialog(DialogOwner());
  dialog.setWindowTitle(QStringLiteral("Schrift"));
  QFont start(AnsiToQString(font.name));
  if (font.size > 0) start.setPointSizeF(font.size);
  start.setBold(font.bold);
  start.setItalic(font.italic);
  start.setUnderline(font.underline);
  start.setStrikeOut(font.strikeout);
  start.setStyleName(StartStyleName(start));
  auto* chooser = new QFontDialog(start, &dialog);
  chooser->setWindowFlags(Qt::Widget);
  chooser->setOptions(QFontDialog::NoButtons);
  KeepStyleAcrossFamilies(*chooser, start);
  // The chooser is a dialog itself and closes on Return and Escape: that
  // confirms or cancels the whole dialog rather than leaving it empty.
  QObject::connect(chooser, &QDialog::accepted, &dialog, &QDialog::accept);
  QObject::connect(chooser, &QDialog::rejected, &dialog, &QDialog::reject);
  QColor chosenColour = FontDialogQColor(colour);
  auto* colourButton = new QPushButton(QStringLiteral("Farbe..."), &dialog);
  QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
    QColorDialog picker(chosenColour, &dialog);
    picker.setWindowTitle(QStringLiteral("Farbe"));
    GiveEachControlItsOwnKey(picker);
    if (picker.exec() == QDialog::Accepted) chosenColour = picker.selectedColor();
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(chooser);
  layout->addWidget(colourButton);
  layout->addWidget(buttons);
  GiveEachControlItsOwnKey(dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont chosen = chooser->currentFont();
  font.name = QStringToAnsi(chosen.family()).substr(0, kLongestFace);
  if (chosen.pointSizeF() > 0) font.size = chosen.pointSizeF();
  font.bold = chosen.bold();
  font.italic = chosen.italic();
  font.underline = chosen.underline();
  font.strikeout = chosen.strikeOut();
  colour = FontDialogColourOf(chosenColour);
  return true;
}

}  // namespace

std::optional<FontColorAnswer> ParseFontColorAnswer(const std::string& utf8Line) {
  const size_t second = utf8Line.rfind(';');
  if (second == std::string::npos || second == 0) return std::nullopt;
  const size_t first = utf8Line.rfind(';', second - 1);
  if (first == std::string::npos || first == 0) return std::nullopt;
  const std::optional<double> size = SizeOfText(utf8Line.substr(first + 1, second - first - 1));
  const std::optional<int32_t> colour = ColourOfText(std::string_view(utf8Line).substr(second + 1));
  if (!size || !colour) return std::nullopt;
  return FontColorAnswer{Utf8ToAnsi(utf8Line.substr(0, first)).substr(0, kLongestFace), *size,
                         *colour};
}

bool FontColorDialog(FontChoice& font, int32_t& colour) {
  if (DialogsAutomated()) return AutomatedFontColor(font, colour);
  DefaultPointer pointer;
  return QtFontColor(font, colour);
}

}  // namespace qz
