// The common dialogs of the dialog service as Qt's own dialogs: the file and
// folder dialogs in Qt's widget form, so that they look alike everywhere and
// tests can drive them.
#include "display/dialogs/common_dialog_faces.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QScreen>
#include <QTreeView>
#include <cmath>

#include "display/dialogs/access_keys.h"
#include "display/dialogs/box_owner.h"
#include "display/dialogs/font_styles.h"
#include "platform/dialogs/common_dialogs.h"
#include "platform/dialogs/dialog_faces.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kCustomColourCount = 16;
constexpr int kGreyStep = 16;
constexpr double kClassicDpi = 96.0;
constexpr double kPointsPerInch = 72.0;

// "Texte (*.txt *.log)" for each name and pattern pair: Qt reads the patterns
// from the parentheses; the dialog shows the name alone (HideNameFilterDetails).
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

// The captions the dialog itself shows, in German like every box of the program.
void SetGermanLabels(QFileDialog& dialog, const QString& accept) {
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Name:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
  dialog.setLabelText(QFileDialog::Accept, accept);
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

// The detail view's type column is as wide as the longest type shown once a
// folder is read ("Einfaches Textdokument" whole); the user may size it after.
void ShowTypesWhole(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!view || !model) return;
  constexpr int kTypeColumn = 2;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, view,
                   [view] { view->resizeColumnToContents(kTypeColumn); });
}

QFileDialog::FileMode QtFileMode(const FileDialogRequest& request) {
  if (request.multiple) return QFileDialog::ExistingFiles;
  if (request.mustExist) return QFileDialog::ExistingFile;
  return QFileDialog::AnyFile;
}

std::vector<std::string> QtFiles(const FileDialogRequest& request) {
  QFileDialog dialog(DialogOwner(), AnsiToQString(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.mode == FileDialogRequest::Mode::kSave ? QFileDialog::AcceptSave
                                                                      : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.mode == FileDialogRequest::Mode::kSave ? QFileDialog::AnyFile
                                                                    : QtFileMode(request));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  const QStringList filters = QtNameFilters(request.filter);
  // The script's name of a filter is shown as it is given, often with its own
  // "(*.txt)" already.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDirectory(request.initialFolder.empty() ? QDir::currentPath()
                                                    : NativeToQString(request.initialFolder));
  if (!request.startName.empty()) dialog.selectFile(NativeToQString(request.startName));
  SetGermanLabels(dialog, request.mode == FileDialogRequest::Mode::kSave
                              ? QStringLiteral("&Speichern")
                              : QStringLiteral("Ö&ffnen"));
  ShowTypesWhole(dialog);
  std::vector<std::string> files;
  if (dialog.exec() != QDialog::Accepted) return files;
  for (const QString& file : dialog.selectedFiles()) files.push_back(QStringToNative(file));
  return files;
}

// Keeps the user inside the root and confirms only a folder that the masks allow.
class FolderBrowser : public QFileDialog {
 public:
  FolderBrowser(const FolderDialogRequest& request)
      : QFileDialog(DialogOwner(), AnsiToQString(request.title)),
        root_(request.root.empty() ? QString() : QDir::cleanPath(NativeToQString(request.root))),
        masks_(request.masks) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly, !request.showFiles);
    SetGermanLabels(*this, QStringLiteral("OK"));
    ShowTypesWhole(*this);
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
    return FolderInsideRoot(QStringToNative(folder), QStringToNative(root_));
  }

  QString root_;
  std::string masks_;
};

std::optional<std::string> QtFolder(const FolderDialogRequest& request) {
  FolderBrowser dialog(request);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QStringToNative(chosen.front());
}

QColor QtColour(int32_t colour) {
  const auto bits = static_cast<uint32_t>(colour);
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

int32_t ColourNumber(const QColor& colour) {
  return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

bool QtColourDialog(int32_t& colour) {
  for (int i = 0; i < kCustomColourCount; ++i) {
    QColorDialog::setCustomColor(i, QColor(i * kGreyStep, i * kGreyStep, i * kGreyStep));
  }
  QColorDialog dialog(QtColour(colour), DialogOwner());
  dialog.setWindowTitle(QStringLiteral("Farbe"));
  GiveEachControlItsOwnKey(dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  colour = ColourNumber(dialog.selectedColor());
  return true;
}

double ScreenDpi() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  return screen ? screen->logicalDotsPerInchY() : kClassicDpi;
}

bool QtFont(FontChoice& font, bool effects) {
  QFont start(AnsiToQString(font.name));
  // The dialog starts from the classic character height, as points of this screen.
  const double height = -FontHeightOfSize(font.size);
  if (height > 0) start.setPointSizeF(height * kPointsPerInch / ScreenDpi());
  start.setBold(font.bold);
  start.setItalic(font.italic);
  start.setUnderline(font.underline);
  start.setStrikeOut(font.strikeout);
  QFontDialog dialog(start, DialogOwner());
  dialog.setWindowTitle(QStringLiteral("Schrift"));
  KeepStyleAcrossFamilies(dialog, start);
  GiveEachControlItsOwnKey(dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont chosen = dialog.selectedFont();
  font.name = QStringToAnsi(chosen.family());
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

}  // namespace

void RegisterCommonDialogFaces() {
  DialogFaces& faces = Faces();
  faces.fileDialog = QtFiles;
  faces.folderDialog = QtFolder;
  faces.colorDialog = QtColourDialog;
  faces.fontDialog = QtFont;
}

}  // namespace qz
