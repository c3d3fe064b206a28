// Choosing the current printer: the print dialog in automated mode (its log line,
// Cancel and an answer) and a printer name that matches no installed printer.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <string>

#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_choice.h"
#include "platform/runtime.h"
#include "support/dialog_automation.h"
#include "support/printing_tests.h"

namespace qz {
namespace {

class PrinterChoiceTest : public ::testing::Test {
 protected:
  PrinterChoiceTest() { SetPrinterOutputFile(dir_.filePath("seite.pdf")); }
  ~PrinterChoiceTest() override { SetPrinterOutputFile({}); }

  QTemporaryDir dir_;
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(PrinterChoiceTest, ThePrintDialogIsConfirmedByAnAnswerAndCancelledByNone) {
  SKIP_PRINTING_IN_SANITIZED_BUILD();
  test::AutomatedDialogs dialogs(dir_.path().toStdString());
  const struct {
    std::string answers;
    bool confirmed;
    std::string logged;
  } cases[] = {
      {"<Abbrechen>\n", false, "<Abbrechen>"},
      {"", false, "<Abbrechen>"},
      {"Drucker am Flur\n", true, "Drucker am Flur"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    dialogs.Answer(c.answers);
    int32_t flags = 0;
    EXPECT_EQ(PrinterDialog(flags), c.confirmed);
    const auto lines = dialogs.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at(0), "PrintDialog");
    EXPECT_EQ(lines[0].at(1), "Drucken");
    EXPECT_EQ(lines[0].at(3), c.logged);
  }
}

TEST_F(PrinterChoiceTest, ANameThatMatchesNoPrinterLeavesTheCurrentPrinter) {
  SKIP_PRINTING_IN_SANITIZED_BUILD();
  QPrinter* before = CurrentPrinter();
  ASSERT_NE(before, nullptr);
  const QString name = before->printerName();
  SelectPrinter("Kein Drucker dieses Namens \xE4\xF6\xFC");
  EXPECT_EQ(CurrentPrinter(), before);
  EXPECT_EQ(CurrentPrinter()->printerName(), name);
  EXPECT_EQ(CurrentPrinter()->outputFileName(), dir_.filePath("seite.pdf"));
}

}  // namespace
}  // namespace qz
