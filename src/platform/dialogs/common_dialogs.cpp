// Each common dialog either takes its answer from the automated mode (and logs
// it) or asks the user in a Qt dialog. Answers from the answers file are outside
// input: a line that is not a valid answer for its dialog cancels it.
#include "platform/dialogs/common_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialog_mode.h"
#include "platform/files/dir_listing.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kCancelAnswer = "<Abbrechen>";
constexpr int kCustomColourCount = 16;
constexpr int kGreyStep = 16;
constexpr double kHeightPerPoint = 1.3;
constexpr double kClassicDpi = 96.0;
constexpr double kPointsPerInch = 72.0;
constexpr size_t kFaceNameLength = 32;

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The answer of the automated mode; nothing when the line cancels or is missing.
std::optional<std::string> AutomatedAnswer() {
  std::optional<std::string> line = ActiveDialogAutomation().NextAnswer();
  if (!line || *line == kCancelAnswer) return std::nullopt;
  return line;
}

void LogDialog(std::string_view kind, std::vector<std::string> fields,
               const std::optional<std::string>& answer) {
  fields.push_back(answer ? *answer : std::string(kCancelAnswer));
  ActiveDialogAutomation().Record(kind, fields);
}

QString NativeToQString(const std::string& native) { return QFile::decodeName(native.c_str()); }
std::string QStringToNative(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// ---- files

std::string_view FileModeWord(const FileDialogRequest& request) {
  if (request.multiple) return "multi";
  return request.mode == FileDialogRequest::Mode::kSave ? "save" : "open";
}

std::string FilterWithoutLastBar(std::string_view filter) {
  if (!filter.empty() && filter.back() == '|') filter.remove_suffix(1);
  return AnsiToUtf8(filter);
}

// "Texte (*.txt *.log)" for each name and pattern pair.
QStringList QtNameFilters(std::string_view filter) {
  const std::vector<std::string> parts = SplitAt(filter, '|');
  QStringList filters;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    QStringList masks;
    for (const std::string& mask : SplitAt(parts[i + 1], ';')) {
      const std::string_view trimmed = TrimBlanks(mask);
      if (!trimmed.empty()) masks << AnsiToQString(trimmed);
    }
    if (masks.isEmpty()) continue;
    filters << AnsiToQString(parts[i]) + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  return filters;
}

std::vector<std::string> AutomatedFiles(const FileDialogRequest& request) {
  const std::optional<std::string> answer = AutomatedAnswer();
  std::vector<std::string> files;
  if (answer) {
    for (const std::string& file : SplitAt(*answer, '\t')) {
      if (!file.empty()) files.push_back(file);
    }
    // One file unless several may be chosen.
    if (!request.multiple && files.size() > 1) files.clear();
  }
  LogDialog("FileDialog",
            {AnsiToUtf8(request.title), FilterWithoutLastBar(request.filter),
             std::string(FileModeWord(request))},
            files.empty() ? std::nullopt : answer);
  return files;
}

// The captions the dialog itself shows, in German like every box of the program.
void SetGermanLabels(QFileDialog& dialog, const QString& accept) {
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Name:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
  dialog.setLabelText(QFileDialog::Accept, accept);
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

QFileDialog::FileMode QtFileMode(const FileDialogRequest& request) {
  if (request.multiple) return QFileDialog::ExistingFiles;
  if (request.mustExist) return QFileDialog::ExistingFile;
  return QFileDialog::AnyFile;
}

std::vector<std::string> QtFiles(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), AnsiToQString(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.mode == FileDialogRequest::Mode::kSave ? QFileDialog::AcceptSave
                                                                      : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.mode == FileDialogRequest::Mode::kSave ? QFileDialog::AnyFile
                                                                    : QtFileMode(request));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  const QStringList filters = QtNameFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDirectory(request.initialFolder.empty() ? QDir::currentPath()
                                                    : NativeToQString(request.initialFolder));
  if (!request.startName.empty()) dialog.selectFile(NativeToQString(request.startName));
  SetGermanLabels(dialog, request.mode == FileDialogRequest::Mode::kSave
                              ? QStringLiteral("&Speichern")
                              : QStringLiteral("Ö&ffnen"));
  std::vector<std::string> files;
  if (dialog.exec() != QDialog::Accepted) return files;
  for (const QString& file : dialog.selectedFiles()) files.push_back(QStringToNative(file));
  return files;
}

// ---- folders

// The root itself or a folder below it; every folder when there is no root.
bool InsideRoot(const std::string& folder, const std::string& root) {
  if (root.empty()) return true;
  const QString clean = QDir::cleanPath(NativeToQString(root));
  const QString path = QDir::cleanPath(QFileInfo(NativeToQString(folder)).absoluteFilePath());
  return clean == QLatin1String("/") || path == clean || path.startsWith(clean + QLatin1Char('/'));
}

// Keeps the user inside the root and confirms only a folder that the masks allow.
class FolderBrowser : public QFileDialog {
 public:
  FolderBrowser(const FolderDialogRequest& request)
      : QFileDialog(QApplication::activeWindow(), AnsiToQString(request.title)),
        root_(request.root.empty() ? QString() : QDir::cleanPath(NativeToQString(request.root))),
        masks_(request.masks) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly, !request.showFiles);
    SetGermanLabels(*this, QStringLiteral("OK"));
    const QString start = NativeToQString(request.startFolder);
    setDirectory(!start.isEmpty() && Inside(start) ? start : root_);
    if (!root_.isEmpty()) {
      connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
        if (!Inside(folder)) setDirectory(root_);
      });
    }
  }

  void accept() override {
    const QStringList chosen = selectedFiles();
    const QString folder = chosen.isEmpty() ? directory().absolutePath() : chosen.front();
    if (!Inside(folder) || !FolderMatchesMasks(QStringToNative(folder), masks_)) {
      QApplication::beep();
      return;
    }
    QFileDialog::accept();
  }

 private:
  bool Inside(const QString& folder) const {
    return InsideRoot(QStringToNative(folder), QStringToNative(root_));
  }

  QString root_;
  std::string masks_;
};

std::optional<std::string> AutomatedFolder(const FolderDialogRequest& request) {
  std::optional<std::string> answer = AutomatedAnswer();
  if (answer) {
    *answer = WithoutTrailingSeparator(*answer);
    if (answer->empty() || !InsideRoot(*answer, request.root) ||
        !FolderMatchesMasks(*answer, request.masks)) {
      answer.reset();
    }
  }
  LogDialog("FolderDialog",
            {AnsiToUtf8(request.title), request.root.empty() ? request.startFolder : request.root},
            answer);
  return answer;
}

std::optional<std::string> QtFolder(const FolderDialogRequest& request) {
  FolderBrowser dialog(request);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return WithoutTrailingSeparator(QStringToNative(chosen.front()));
}

// ---- colours

QColor QtColour(int32_t colour) {
  const auto bits = static_cast<uint32_t>(colour);
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

int32_t ColourNumber(const QColor& colour) {
  return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

// A decimal colour number 0..0xFFFFFF.
std::optional<int32_t> ColourAnswer(std::string_view line) {
  const std::string_view word = TrimBlanks(line, " \t");
  int32_t colour = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), colour);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (colour < 0 || colour > 0xFFFFFF) return std::nullopt;
  return colour;
}

bool QtColourDialog(int32_t& colour) {
  for (int i = 0; i < kCustomColourCount; ++i) {
    QColorDialog::setCustomColor(i, QColor(i * kGreyStep, i * kGreyStep, i * kGreyStep));
  }
  QColorDialog dialog(QtColour(colour), QApplication::activeWindow());
  dialog.setWindowTitle(QStringLiteral("Farbe"));
  if (dialog.exec() != QDialog::Accepted) return false;
  colour = ColourNumber(dialog.selectedColor());
  return true;
}

// ---- fonts

double ScreenDpi() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  return screen ? screen->logicalDotsPerInchY() : kClassicDpi;
}

std::string SizeText(double size) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, size);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// "name;size": the name before the last ";", a whole or decimal size above 0.
std::optional<std::pair<std::string, double>> FontAnswer(const std::string& line) {
  const size_t split = line.rfind(';');
  if (split == std::string::npos || split == 0) return std::nullopt;
  const std::string_view number = TrimBlanks(std::string_view(line).substr(split + 1), " \t");
  double size = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), size);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (!(size > 0 && size < 10000)) return std::nullopt;
  return std::pair{Utf8ToAnsi(line.substr(0, split)), size};
}

bool AutomatedFont(FontChoice& font) {
  const std::optional<std::string> line = AutomatedAnswer();
  const auto choice = line ? FontAnswer(*line) : std::nullopt;
  LogDialog("FontDialog", {"Schrift", AnsiToUtf8(font.name) + ";" + SizeText(font.size)},
            choice ? line : std::nullopt);
  if (!choice) return false;
  font.name = choice->first.substr(0, kFaceNameLength);
  font.size = static_cast<double>(std::lround(choice->second));
  return true;
}

bool QtFont(FontChoice& font, bool effects) {
  QFont start(AnsiToQString(std::string_view(font.name).substr(0, kFaceNameLength)));
  // The dialog starts from the classic character height, as points of this screen.
  const double height = -FontHeightOfSize(font.size);
  if (height > 0) start.setPointSizeF(height * kPointsPerInch / ScreenDpi());
  start.setBold(font.bold);
  start.setItalic(font.italic);
  start.setUnderline(font.underline);
  start.setStrikeOut(font.strikeout);
  QFontDialog dialog(start, QApplication::activeWindow());
  dialog.setWindowTitle(QStringLiteral("Schrift"));
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont chosen = dialog.selectedFont();
  font.name = QStringToAnsi(chosen.family()).substr(0, kFaceNameLength);
  const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF()
                                                : chosen.pixelSize() * kPointsPerInch / ScreenDpi();
  font.size = static_cast<double>(std::lround(points));
  font.bold = chosen.weight() >= QFont::Bold;
  font.italic = chosen.italic();
  if (effects) {
    font.underline = chosen.underline();
    font.strikeout = chosen.strikeOut();
  }
  return true;
}

// ---- printers

std::optional<std::string> AutomatedPrint(const QPrinter& printer) {
  std::optional<std::string> answer = AutomatedAnswer();
  LogDialog("PrintDialog", {"Drucken", printer.printerName().toStdString()}, answer);
  if (answer) *answer = Utf8ToAnsi(*answer);
  return answer;
}

std::optional<std::string> QtPrint(QPrinter& printer) {
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QStringToAnsi(printer.printerName());
}

}  // namespace

std::vector<std::string> FileDialog(const FileDialogRequest& request) {
  if (DialogsAutomated()) return AutomatedFiles(request);
  DefaultPointer pointer;
  return QtFiles(request);
}

std::optional<std::string> FolderDialog(const FolderDialogRequest& request) {
  if (DialogsAutomated()) return AutomatedFolder(request);
  DefaultPointer pointer;
  return QtFolder(request);
}

bool FolderMatchesMasks(const std::string& nativeFolder, std::string_view masks) {
  if (masks.empty()) return true;
  for (const std::string& mask : SplitAt(masks, ';')) {
    const std::string_view pattern = TrimBlanks(mask);
    if (pattern.empty()) continue;
    ListRequest request;
    request.pattern = pattern;
    request.firstOnly = true;
    if (!ListDirectory(nativeFolder, request).empty()) return true;
  }
  return false;
}

bool ColorDialog(int32_t& colour) {
  if (DialogsAutomated()) {
    const std::optional<std::string> line = AutomatedAnswer();
    const std::optional<int32_t> chosen = line ? ColourAnswer(*line) : std::nullopt;
    LogDialog("ColorDialog", {"Farbe", std::to_string(colour)},
              chosen ? std::optional(std::to_string(*chosen)) : std::nullopt);
    if (chosen) colour = *chosen;
    return chosen.has_value();
  }
  DefaultPointer pointer;
  return QtColourDialog(colour);
}

int32_t FontHeightOfSize(double size) {
  const double height = std::round(size * kHeightPerPoint);
  if (!std::isfinite(height) || std::fabs(height) > 1e6) return 0;
  return -static_cast<int32_t>(height);
}

bool FontDialog(FontChoice& font, bool effects, int32_t& /*colour*/) {
  if (DialogsAutomated()) return AutomatedFont(font);
  DefaultPointer pointer;
  return QtFont(font, effects);
}

std::optional<std::string> PrintDialog(QPrinter& printer) {
  if (DialogsAutomated()) return AutomatedPrint(printer);
  DefaultPointer pointer;
  return QtPrint(printer);
}

}  // namespace qz
