// The text output and printing commands on the offscreen platform: texts are
// written on a real script window (its kept image is checked) and on the PDF
// file printer (its files are read back with poppler's tools).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/expressions/units.h"
#include "media/drawing_cmd/draw_cmd.h"
#include "media/drawing_cmd/register_drawing.h"
#include "media/text_output/text_line.h"
#include "media/text_output/text_output_cmd.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "pictures/picture.h"
#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_choice.h"
#include "pictures/printing/printer_surface.h"
#include "platform/text/number.h"
#include "support/dialog_automation.h"
#include "support/script_lines.h"
#include "support/view_fixture.h"
#include "window_sysvars/system/printer_category.h"
#include "windows/forms/surface.h"

namespace qz::test::text_output_tests {

const float kPx = static_cast<float>(kTwipsPerMm / 15);
int Px(float mm) { return static_cast<int>(std::nearbyint(mm * kPx)); }

void Run40(std::initializer_list<std::string> options) {
  clScriptLine line;
  line.Serialized(Line("40", options));
  TextOutputCmd(line);
}

void Run36(std::initializer_list<std::string> options) {
  clScriptLine line;
  line.Serialized(Line("36", options));
  PrintCmd(line);
}

void Run15(std::initializer_list<std::string> options) {
  clScriptLine line;
  line.Serialized(Line("15", options));
  DrawCmd(line);
}

// The rectangle around every pixel drawn on.
QRect Ink(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

class TextOutput : public ViewFixture {
 protected:
  TextOutput() {
    RegisterDrawing();
    StartRun();
    view_ = NewView("Haupt");
    view_->Form().SetInnerMm(100, 80);
    Views().gCurrentView = view_;
    Surface().SetFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    Pump();
  }
  forms::Surface& Surface() const { return *view_->Form().Widget(); }
  QRect Ink() const { return text_output_tests::Ink(Surface().Image()); }
  std::shared_ptr<F_View> view_;
};

// Ink edges of glyphs lie a little inside their advance: a few pixels of slack.
constexpr int kSlack = 3;

TEST_F(TextOutput, PlacesTheTextByPositionAndAlignment) {
  const std::string text = "Mitte";
  const int w = QFontMetrics(Surface().Font()).horizontalAdvance(QString::fromStdString(text));
  const int width = Px(static_cast<float>(Surface().ScaleWidth()));
  const struct {
    std::initializer_list<std::string> options;
    int left;  // expected left edge of the text's advance in pixels
  } cases[] = {
      {{"X10"}, Px(10)},
      {{"X-20"}, Px(80)},
      {{"B"}, width - w},
      {{"B", "X50"}, Px(50) - w},
      {{"T", "X50"}, Px(50) - w / 2},
      {{"T"}, (width - w) / 2},
  };
  for (const auto& c : cases) {
    Surface().Cls();
    std::vector<std::string> options{" " + text, "Y5"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    clScriptLine line;
    std::string stored = Line("40");
    for (const std::string& o : options) stored += "\t" + o;
    line.Serialized(stored);
    TextOutputCmd(line);
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty()) << *c.options.begin();
    EXPECT_NEAR(ink.left(), c.left, kSlack) << *c.options.begin();
    EXPECT_NEAR(ink.right(), c.left + w, kSlack + 2) << *c.options.begin();
    EXPECT_NEAR(ink.top(), Px(5), QFontMetrics(Surface().Font()).ascent());
  }
}

TEST_F(TextOutput, KeepsTheFontWithoutOAndTheChangesWithO) {
  const QFont before = Surface().Font();
  Run40({" a", "F", "S20", "C$255"});
  EXPECT_EQ(Surface().Font(), before);
  EXPECT_EQ(Surface().ForeColor(), 255) << "the colour is not restored";
  Run40({" a", "O", "F", "S20"});
  EXPECT_TRUE(Surface().Font().bold());
  EXPECT_DOUBLE_EQ(Surface().Font().pointSizeF(), 20);
  EXPECT_EQ(Surface().ForeColor(), 0) << "O starts from black";
}

TEST_F(TextOutput, ClearingPutsThePositionBack) {
  Run40({" alt", "X50", "Y50"});
  Run40({" neu", "X10", "L"});
  const QRect ink = Ink();
  EXPECT_LT(ink.left(), Px(3)) << "L after X starts at 0";
  EXPECT_LT(ink.bottom(), Px(10)) << "what was there is cleared";
}

TEST_F(TextOutput, WrapsABlockAndReturnsItsHeight) {
  const std::string text = "Ein Satz mit vielen Worten, der in keinen schmalen Block passt.";
  Run40({" " + text, "X30", "Y10", "I40", "T"});
  const QRect ink = Ink();
  EXPECT_GE(ink.left(), Px(30) - 1);
  EXPECT_LE(ink.right(), Px(70) + 1);
  const int lineHeight = QFontMetrics(Surface().Font()).height();
  const float y = Surface().CurrentY();
  const int lines = static_cast<int>(std::lround((y - 10) * kPx / lineHeight));
  EXPECT_GE(lines, 3);
  EXPECT_NEAR(Px(y), Px(10) + lines * lineHeight, 1);
  EXPECT_FLOAT_EQ(Surface().CurrentX(), 30);
}

TEST_F(TextOutput, TurnsTheTextClockwise) {
  Run40({" Senkrecht", "X50", "Y5", "W90"});
  const QRect ink = Ink();
  EXPECT_GT(ink.height(), 2 * ink.width());
  EXPECT_LT(ink.right(), Px(50) + kSlack) << "a clockwise turn writes downwards, left of x";
}

TEST_F(TextOutput, RBeforeWAppendsALineEndAndAfterItDoesNot) {
  const struct {
    std::initializer_list<std::string> options;
    bool lineEnd;
  } cases[] = {{{" a", "R"}, true}, {{" a", "R", "W0"}, true}, {{" a", "W90", "R"}, false}};
  for (const auto& c : cases) {
    TextLine state;
    state.text = "a";
    clScriptLine line;
    std::string stored = Line("40");
    for (const std::string& o : c.options) stored += "\t" + o;
    line.Serialized(stored);
    state.target = [this]() -> DrawSurface* { return &Surface(); };
    ASSERT_TRUE(WalkTextOptions(state, line));
    EXPECT_EQ(state.text == "a\r\n", c.lineEnd);
  }
}

TEST_F(TextOutput, AngleReadsTheLeadingNumberRoundedToEven) {
  const struct {
    const char* value;
    int angle;
  } cases[] = {{"90", 90}, {"2.5", 2}, {"3.5Grad", 4}, {"abc", 0}, {"-45", -45}, {"1e300", 0}};
  for (const auto& c : cases) EXPECT_EQ(AngleOf(c.value), c.angle) << c.value;
}

TEST_F(TextOutput, TheMaskClipsOnlyItsOwnSurface) {
  auto other = NewView("Zweit");
  other->Form().SetInnerMm(60, 40);
  Pump();
  Views().gCurrentView = view_;
  Run40({" MASKE", "Q", "X0", "Y0", "S40", "M"});
  EXPECT_TRUE(Ink().isEmpty()) << "the masked text itself is not drawn";
  ASSERT_TRUE(Surface().TextMask().has_value());
  // A mask made on the second window leaves the first one's as it was.
  Run40({" B", "QZweit", "M"});
  ASSERT_EQ(Views().gCurrentView, other);
  ASSERT_TRUE(other->Form().Widget()->TextMask().has_value());
  Views().gCurrentView = view_;
  Run15({"X0", "Y0", "W100", "H80", "F", "C$255", "R"});
  const QRect ink = Ink();
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_LT(ink.width(), Px(100) - 5) << "only inside the letters";
  EXPECT_FALSE(Surface().TextMask().has_value()) << "the drawing command's end step releases it";
  Run15({"X0", "Y0", "W100", "H80", "F", "C$255", "R"});
  EXPECT_GE(Ink().width(), Px(100) - 2) << "nothing clips after the release";
  EXPECT_TRUE(other->Form().Widget()->TextMask().has_value());
}

TEST_F(TextOutput, MaskWithAnEmptyTextLeavesDrawingVisible) {
  Run40({" ", "M"});
  EXPECT_FALSE(Surface().TextMask().has_value());
  Run15({"X10", "Y10", "W10", "H10", "F", "R"});
  EXPECT_FALSE(Ink().isEmpty());
}

TEST_F(TextOutput, BadInputNeverCrashes) {
  const QFont before = Surface().Font();
  for (const char* size : {"S0", "S-5", "S100000", "Sabc"}) {
    Run40({" x", "O", size});
    EXPECT_DOUBLE_EQ(Surface().Font().pointSizeF(), before.pointSizeF()) << size;
  }
  Run40({" x", "N"});
  EXPECT_EQ(Surface().Font().family(), before.family());
  Run40({" x", "W99999"});
  Run40({std::string(" a\0b\tc\r\nd", 10)});
  Run40({" " + std::string(10000, 'w'), "I30"});
  Run40({" " + std::string(10000, 'w')});
  Run40({" e", "E"});
  EXPECT_FALSE(Ink().isEmpty());
}

TEST_F(TextOutput, UnknownWindowsAndElementsWriteNothing) {
  Run40({" x", "Q.Fehlt"});
  EXPECT_TRUE(Ink().isEmpty());
}

// The PDF file printer.
class Printing : public TextOutput {
 protected:
  Printing() {
    qputenv("QUAZOR_PRINT_PDF", dir_.path().toLocal8Bit());
    SetPrinterOutputFile({});
    CurrentScript().Titel = "Brief an Anna";
  }
  ~Printing() override {
    SetPrinterOutputFile({});
    qunsetenv("QUAZOR_PRINT_PDF");
  }
  QString Pdf(int n) const { return dir_.filePath(QString::number(n) + ".pdf"); }
  static QString Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
  }
  static QString Info(const QString& pdf, const QString& field) {
    const QRegularExpression pattern("^" + field + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return pattern.match(Tool("pdfinfo", {pdf})).captured(1).trimmed();
  }
  // The left and top edge in millimetres of the first word that is the text.
  static QPointF WordAt(const QString& pdf, const QString& word) {
    const QString html = Tool("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression pattern(
        "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "<");
    const QRegularExpressionMatch match = pattern.match(html);
    if (!match.hasMatch()) return {-1, -1};
    return {match.captured(1).toDouble() * 25.4 / 72, match.captured(2).toDouble() * 25.4 / 72};
  }
  QTemporaryDir dir_;
};

TEST_F(Printing, AJobCarriesTheTitleAndItsPages) {
  Run36({" Seite eins", "X20", "Y20", "L"});
  Run40({" Seite zwei", "D", "X20", "Y20", "E"});
  ASSERT_TRUE(QFile::exists(Pdf(1)));
  EXPECT_EQ(Info(Pdf(1), "Title"), "Brief an Anna");
  EXPECT_EQ(Info(Pdf(1), "Pages"), "2");
  Run36({" Neuer Auftrag", "E"});
  EXPECT_TRUE(QFile::exists(Pdf(2))) << "every job is a new file";
}

TEST_F(Printing, PlacesTextInMillimetresWithTheMarginCorrection) {
  Run36({" Korrigiert", "X30", "Y40", "P"});
  Run36({" Frei", "X30", "Y60"});
  Run36({" Rechts", "X-10", "Y80", "B", "E"});
  const QPointF corrected = WordAt(Pdf(1), "Korrigiert");
  const QPointF free = WordAt(Pdf(1), "Frei");
  EXPECT_NEAR(corrected.x(), 30, 1.0) << "30 mm from the paper's edge";
  EXPECT_NEAR(free.x(), 34, 1.0) << "30 mm into the printable area";
  EXPECT_NEAR(corrected.y(), 40, 2.5);
  const QPointF right = WordAt(Pdf(1), "Rechts");
  EXPECT_GT(right.x(), 150);
  EXPECT_LT(right.x(), 196);
}

TEST_F(Printing, PrintingStartsFromPlainStyleUnlessO) {
  PrinterSurface* printer = CurrentPrinterSurface();
  ASSERT_NE(printer, nullptr);
  Run36({" fett", "F", "C$255"});
  EXPECT_TRUE(printer->Font().bold()) << "printing keeps the line's font";
  Run36({" weiter", "O"});
  EXPECT_TRUE(printer->Font().bold());
  EXPECT_EQ(printer->ForeColor(), 255);
  Run36({" normal", "E"});
  EXPECT_FALSE(printer->Font().bold());
  EXPECT_EQ(printer->ForeColor(), 0);
}

TEST_F(Printing, ACancelledSetupDialogEndsTheLineBeforeAnyOutput) {
  RegisterPrinterChoice();
  AutomatedDialogs dialogs(dir_.filePath("dialoge").toStdString());
  QDir().mkpath(dir_.filePath("dialoge"));
  const struct {
    const char* answer;
    const char* flag;
    bool printed;
    int32_t scaleAfter;  // a cancelled line leaves the printer in millimetres
  } cases[] = {{"<Abbrechen>", "1", false, scale::kMillimeters}, {"PDF", "0", true, scale::kTwips}};
  for (const auto& c : cases) {
    dialogs.Answer(std::string(c.answer) + "\n");
    CurrentPrinterSurface()->SetScaleMode(scale::kTwips);
    Run36({" Text", "A", "X10", "E"});
    EXPECT_EQ(CurrentScript().Variables->GetVar("DruckerauswahlAbbruch"), c.flag) << c.answer;
    EXPECT_EQ(QFile::exists(Pdf(1)), c.printed) << c.answer;
    EXPECT_EQ(CurrentPrinterSurface()->ScaleMode(), c.scaleAfter) << c.answer;
  }
}

TEST_F(Printing, PrintingGivesTheScaleBackAndTheOtherCommandsLeaveMillimetres) {
  PrinterSurface* printer = CurrentPrinterSurface();
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->ScaleMode(), scale::kTwips) << "a new printer counts in twips";
  const struct {
    const char* name;
    int32_t before;
    std::function<void()> run;
    int32_t after;
  } cases[] = {
      {"print", scale::kTwips, [] { Run36({" eins", "X10", "Y10"}); }, scale::kTwips},
      {"print centred, new page", scale::kCentimeters, [] { Run36({" zwei", "Z", "L"}); },
       scale::kCentimeters},
      {"print nothing, end", scale::kPoints, [] { Run36({"", "E"}); }, scale::kPoints},
      {"text with D", scale::kTwips, [] { Run40({" drei", "D"}); }, scale::kMillimeters},
      {"text with Q", scale::kInches, [] { Run40({" vier", "QDRUCKER", "E"}); }, scale::kMillimeters},
      {"drawing", scale::kTwips, [] { Run15({"QDrucker", "X10", "Y10", "W5", "H5", "R", "/"}); },
       scale::kMillimeters},
      {"text on a window", scale::kTwips, [] { Run40({" fuenf", "X10"}); }, scale::kTwips},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(printer->SetScaleMode(c.before));
    c.run();
    EXPECT_EQ(printer->ScaleMode(), c.after) << c.name;
  }
}

TEST_F(Printing, APositionSetThroughTheCategoryIsMillimetresOnThePaper) {
  // The same position in the default twips scale and after a line that left
  // the printer in millimetres.
  const struct {
    int32_t mode;
    const char* y;
    const char* word;
    double paperY;
  } cases[] = {{scale::kTwips, "20", "Hier", 24}, {scale::kMillimeters, "60", "Dort", 64}};
  for (const auto& c : cases) {
    ASSERT_TRUE(CurrentPrinterSurface()->SetScaleMode(c.mode));
    std::string x = "10";
    std::string y = c.y;
    std::string original;
    SysVarName nameX;
    nameX.property = "X";
    SetPrinterProps(nameX, x, original);
    SysVarName nameY;
    nameY.property = "Y";
    SetPrinterProps(nameY, y, original);
    Run36({std::string(" ") + c.word});
  }
  Run36({"", "E"});
  for (const auto& c : cases) {
    const QPointF at = WordAt(Pdf(1), c.word);
    EXPECT_NEAR(at.x(), 14, 1.0) << c.word << ": 10 mm into the printable area";
    EXPECT_NEAR(at.y(), c.paperY, 2.5) << c.word;
  }
}

TEST_F(Printing, DrawingOnThePrinterEndsTheJobWithSlash) {
  Run15({"QDrucker", "X10", "Y10", "W50", "H20", "R", "/"});
  ASSERT_TRUE(QFile::exists(Pdf(1)));
  EXPECT_EQ(Info(Pdf(1), "Pages"), "1");
}

}  // namespace qz::test::text_output_tests
