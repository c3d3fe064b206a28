#include "display/dialogs/print_dialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/dialogs/common_dialogs.h"
#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialog_mode.h"
#include "platform/text/text.h"

namespace qz {
namespace {

std::optional<std::string> AutomatedPrint(const QPrinter& printer) {
  const std::string current = printer.printerName().toStdString();
  std::optional<std::string> answer = AutomatedDialogAnswer(current);
  LogAutomatedDialog("PrintDialog", {"Drucken", current}, answer);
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

std::optional<std::string> PrintDialog(QPrinter& printer) {
  if (DialogsAutomated()) return AutomatedPrint(printer);
  DefaultPointer pointer;
  return QtPrint(printer);
}

}  // namespace qz
