// The DRUCKER category over the PDF file printer, and over no printer at all.
#include "window_sysvars/system/printer_category.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "core/substitution/substitution.h"
#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_surface.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/sysvar_service.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class PrinterCategory : public ::testing::Test {
 protected:
  PrinterCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
    qputenv("QUAZOR_PRINT_PDF", dir_.path().toLocal8Bit());
  }
  ~PrinterCategory() override {
    SetPrinterOutputFile({});
    qunsetenv("QUAZOR_PRINT_PDF");
  }
  static std::string Ref(const std::string& reference) {
    return SubstVars("<[" + reference + "]>", false);
  }
  static void Assign(const std::string& name, const std::string& assigned) {
    std::string value = assigned;
    std::string varName = name;
    std::string original = assigned;
    SysVars().SetSysVar(UpperAnsi(name), value, varName, original);
  }
  // The height key straight from the reader, with the argument as written.
  static std::string Direct(const std::string& args) {
    CategoryQuery q;
    q.category = "DRUCKER";
    q.property = "TEXTH\xD6HE";
    q.args = args;
    return SubstPrinterProps(q);
  }
  static double Number(const std::string& reference) {
    const std::string text = Ref(reference);
    return StrToNumber(text.substr(1, text.size() - 2));
  }

  QTemporaryDir dir_;
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(PrinterCategory, ReadsThePdfPrintersPageAndMargins) {
  const struct {
    const char* reference;
    double want;
  } cases[] = {
      {"Qz.DRUCKER.ANZAHL", 1},          {"Qz.DRUCKER.RANDLINKS", 4},
      {"Qz.DRUCKER.RANDOBEN", 4},        {"Qz.DRUCKER.SEITENBREITE", 210},
      {"Qz.DRUCKER.SEITENH\xD6HE", 297}, {"Qz.DRUCKER.BREITE", 202},
      {"Qz.DRUCKER.H\xD6HE", 289},       {"Qz.DRUCKER.AUSRICHTUNG", 1},
      {"Qz.DRUCKER.KOPIEN", 1},          {"Qz.DRUCKER.SEITE", 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(Number(c.reference), c.want, 0.01) << c.reference;
  EXPECT_EQ(Ref("Qz.DRUCKER.NAME"), "<PDF>");
  EXPECT_EQ(Ref("Qz.DRUCKER.LISTE"), "<PDF>");
}

TEST_F(PrinterCategory, ChoosesPrintersByIndexAndPattern) {
  const struct {
    const char* selection;
    int index;
  } cases[] = {{"", -1}, {"1", 0}, {"2", -1}, {"0", -1}, {"p*", 0},
               {"PD?", 0}, {"X*", -1}, {"[P", -1}, {"[A-Q]DF", 0}};
  for (const auto& c : cases) EXPECT_EQ(GetPrinterObject(c.selection), c.index) << c.selection;
}

TEST_F(PrinterCategory, WritesSettingsAndReadsThemBack) {
  const struct {
    const char* key;
    const char* value;
    double want;
  } cases[] = {{"KOPIEN", "3", 3}, {"ZOOM", "80", 80}, {"EINZUG", "7", 7},
               {"X", "10", 10}, {"Y", "25,5", 25.5},
               {"AUSRICHTUNG", "2", 2}};
  for (const auto& c : cases) {
    Assign(std::string("DRUCKER.") + c.key, c.value);
    EXPECT_NEAR(Number(std::string("Qz.DRUCKER.") + c.key), c.want, 0.001) << c.key;
  }
  EXPECT_NEAR(Number("Qz.DRUCKER.BREITE"), 289, 0.01) << "landscape swaps the sides";
}

TEST_F(PrinterCategory, TheScaleModeIsReadAndSetByNameAndRefusedOutsideItsRange) {
  EXPECT_EQ(Ref("Qz.DRUCKER.SCALEMODE"), "<1>") << "twips until a line switches it";
  const struct {
    const char* value;
    const char* want;
  } cases[] = {{"6", "<6>"}, {"abc", "<6>"}, {"9", "<6>"},  {"-1", "<6>"},
               {"2,5", "<6>"}, {"", "<6>"},  {"7", "<7>"}, {"0", "<0>"}, {"1", "<1>"}};
  for (const auto& c : cases) {
    Assign("DRUCKER.ScaleMode", c.value);
    EXPECT_EQ(Ref("Qz.DRUCKER.SCALEMODE"), c.want) << c.value;
    EXPECT_EQ(Ref("Qz.DRUCKER(1).scalemode"), c.want) << "the current printer answers";
  }
}

TEST_F(PrinterCategory, ThePrintPositionIsMillimetresInEveryScaleMode) {
  const struct {
    const char* mode;
    const char* x;
    double want;
  } cases[] = {{"1", "10", 10}, {"6", "10", 10}, {"7", "10", 10}, {"2", "12,5", 12.5}, {"3", "0", 0}};
  for (const auto& c : cases) {
    Assign("DRUCKER.SCALEMODE", c.mode);
    Assign("DRUCKER.X", c.x);
    EXPECT_NEAR(Number("Qz.DRUCKER.X"), c.want, 0.001) << "scale mode " << c.mode;
    EXPECT_NEAR(CurrentPrinterSurface()->CurrentX(), c.want, 0.001) << "scale mode " << c.mode;
  }
}

TEST_F(PrinterCategory, MeasuresTextWithLineBreakMarks) {
  const double one = StrToNumber(Direct("Zeile"));
  const double two = StrToNumber(Direct("Zeile\xB6Zeile"));
  EXPECT_GT(one, 0);
  EXPECT_NEAR(two, 2 * one, 0.01);
  EXPECT_GT(Number("Qz.DRUCKER(Eine lange Zeile).TEXTBREITE"), Number("Qz.DRUCKER(Eine).TEXTBREITE"));
}

TEST_F(PrinterCategory, EscapeDataCarryTheirLength) {
  const std::string text(300, 'e');
  const std::optional<std::string> data = EscapeData(text);
  ASSERT_TRUE(data);
  EXPECT_EQ(static_cast<unsigned char>((*data)[0]), 44);
  EXPECT_EQ(static_cast<unsigned char>((*data)[1]), 1);
  EXPECT_EQ(data->substr(2), text);
  EXPECT_TRUE(EscapeData(std::string(65535, 'x')));
  EXPECT_FALSE(EscapeData(std::string(65536, 'x')));
}

TEST_F(PrinterCategory, WithoutAnyPrinterNothingFails) {
  qputenv("QUAZOR_PRINT_PDF", "");
  SetPrinterOutputFile({});
  if (!InstalledPrinterNames().empty()) GTEST_SKIP() << "this machine has printers";
  EXPECT_EQ(Ref("Qz.DRUCKER.ANZAHL"), "<0>");
  EXPECT_EQ(Ref("Qz.DRUCKER.LISTE"), "<>");
  for (const char* key : {"NAME", "BREITE", "X", "TEXTBREITE", "HDC", "SEITE", "UNBEKANNT"}) {
    EXPECT_EQ(Ref(std::string("Qz.DRUCKER.") + key), "<>") << key;
    Assign(std::string("DRUCKER.") + key, "1");
  }
}

}  // namespace
}  // namespace qz
