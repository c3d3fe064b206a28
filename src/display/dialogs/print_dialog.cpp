#include "display/dialogs/print_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "display/dialogs/access_keys.h"
#include "display/dialogs/box_owner.h"
#include "platform/dialogs/common_dialogs.h"
#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialog_mode.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kFieldPadding = 24;

// The printer's name as the log and the answers file read it (UTF-8).
std::optional<std::string> AutomatedPrint(const std::string& current) {
  std::optional<std::string> answer = AutomatedDialogAnswer(current);
  LogAutomatedDialog("PrintDialog", {"Drucken", current}, answer);
  if (answer) *answer = Utf8ToAnsi(*answer);
  return answer;
}

std::optional<std::string> QtPrint(QPrinter& printer) {
  QPrintDialog dialog(&printer, DialogOwner());
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  GiveEachControlItsOwnKey(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QStringToAnsi(printer.printerName());
}

// The file the job becomes, whole and selectable, but not to be changed: the
// printer takes no other.
QLineEdit* JobFileField(const QString& file, QWidget* parent) {
  auto* field = new QLineEdit(file, parent);
  field->setReadOnly(true);
  field->setMinimumWidth(field->fontMetrics().horizontalAdvance(file) + kFieldPadding);
  return field;
}

std::optional<std::string> QtFilePrint(const FilePrinter& filePrinter) {
  QDialog dialog(DialogOwner());
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  auto* group = new QGroupBox(QStringLiteral("Drucker"), &dialog);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Name:"), new QLabel(AnsiToQString(filePrinter.name), group));
  auto* fileLabel = new QLabel(QStringLiteral("A&usgabedatei:"), group);
  QLineEdit* file = JobFileField(filePrinter.jobFile, group);
  fileLabel->setBuddy(file);
  form->addRow(fileLabel, file);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("&Drucken"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(group);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return filePrinter.name;
}

}  // namespace

std::optional<std::string> PrintDialog(QPrinter& printer,
                                       const std::optional<FilePrinter>& filePrinter) {
  if (DialogsAutomated()) {
    return AutomatedPrint(filePrinter ? AnsiToUtf8(filePrinter->name)
                                      : printer.printerName().toStdString());
  }
  DefaultPointer pointer;
  return filePrinter ? QtFilePrint(*filePrinter) : QtPrint(printer);
}

}  // namespace qz
