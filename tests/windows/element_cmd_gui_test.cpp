// The element command on the offscreen platform: lines of command 38 run
// against script windows, and what they made is read back through the forms
// layer (kinds, IDs, tags, places, looks, states) or the dialog log (errors).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/script/script_line.h"
#include "platform/text/number.h"
#include "support/script_lines.h"
#include "support/view_fixture.h"
#include "window_commands/element_cmd/element_cmd.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/controls/element_button.h"
#include "windows/forms/controls/element_text_edit.h"
#include "windows/forms/mouse_pointer.h"
#include "windows/forms/surface.h"

namespace qz::test {
namespace {

using forms::ButtonLook;
using forms::Control;
using forms::ControlKind;

// The window's inner size is whole pixels: lengths agree within one pixel.
constexpr double kPixelMm = 0.3;

class ElementCommand : public ViewFixture {
 protected:
  ElementCommand() {
    StartRun();
    view_ = NewView("Haupt");
    view_->Form().SetInnerMm(100, 80);
    Views().gCurrentView = view_;
  }

  // Runs one line of the element command with the options given as
  // name-and-value fields (" " the main parameter).
  static void Element(std::initializer_list<std::string> options) {
    clScriptLine line;
    line.Serialized(Line("38", options));
    ElementCmd(line);
  }

  Control* Find(const std::string& id) const { return FindElement(view_.get(), id); }
  Control& Get(const std::string& id) const {
    Control* control = Find(id);
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  static std::string Read(const Control& control, const std::string& name) {
    std::string value;
    EXPECT_EQ(control.Get(name, value), forms::PropResult::kOk) << name;
    return value;
  }
  static forms::ElementButton& Button(const Control& control) {
    return *dynamic_cast<forms::ElementButton*>(control.Widget());
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const Control* control : view_->Form().Controls()) {
      if (control->Index() > 0) ids.push_back(control->Tag());
    }
    return ids;
  }

  std::shared_ptr<F_View> view_;
};

TEST_F(ElementCommand, KindLettersChooseTheListByTheirPriority) {
  struct Case {
    std::vector<std::string> letters;
    ControlKind list;
    const char* widget;
  };
  const std::vector<Case> cases = {
      {{}, ControlKind::kButton, "qz::forms::ElementButton"},
      {{"K"}, ControlKind::kButton, "qz::forms::ElementButton"},
      {{"P"}, ControlKind::kOption, "QRadioButton"},
      {{"T"}, ControlKind::kText, "qz::forms::ElementTextEdit"},
      {{"L"}, ControlKind::kLabel, "QLabel"},
      {{"B"}, ControlKind::kImage, "qz::forms::Surface"},
      {{"1"}, ControlKind::kVScroll, "QScrollBar"},
      {{"2"}, ControlKind::kHScroll, "QScrollBar"},
      {{"9"}, ControlKind::kPicture, "qz::forms::Surface"},
      {{"9", "L"}, ControlKind::kLabel, "QLabel"},
      {{"P", "T"}, ControlKind::kText, "qz::forms::ElementTextEdit"},
      {{"K", "B"}, ControlKind::kImage, "qz::forms::Surface"},
      {{"2", "1"}, ControlKind::kVScroll, "QScrollBar"},
      {{"K", "9"}, ControlKind::kPicture, "qz::forms::Surface"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "E" + std::to_string(++n);
    clScriptLine line;
    line.Serialized(Line("38", {"I" + id, "X1", "Y1", "W10", "H5"}));
    for (const std::string& letter : c.letters) line.SetOption(letter, "", true);
    ElementCmd(line);
    const Control& made = Get(id);
    EXPECT_EQ(made.Kind(), c.list) << id;
    EXPECT_GE(made.Index(), 1) << id;
    EXPECT_TRUE(made.Visible()) << id;
    const QWidget* widget = made.Widget();
    ASSERT_NE(widget, nullptr) << id;
    const bool isButton = dynamic_cast<const forms::ElementButton*>(widget) != nullptr;
    EXPECT_EQ(isButton                                              ? "qz::forms::ElementButton"
              : dynamic_cast<const forms::ElementTextEdit*>(widget) ? "qz::forms::ElementTextEdit"
              : dynamic_cast<const forms::Surface*>(widget)         ? "qz::forms::Surface"
                                                            : widget->metaObject()->className(),
              std::string(c.widget))
        << id;
  }
  EXPECT_EQ(Button(Get("E1")).Look(), ButtonLook::kSystem);
  EXPECT_EQ(Button(Get("E2")).Look(), ButtonLook::kCheckBox);
}

TEST_F(ElementCommand, AutoIdsCountTheControlsAndNeverTakeALiveElementsId) {
  Element({" Eins", "X1", "Y1"});
  Element({" Zwei", "X1", "Y10"});
  EXPECT_EQ(Ids(), (std::vector<std::string>{"5", "6"}));
  Element({"I5", "6"});
  EXPECT_EQ(Find("5"), nullptr);
  // 17 controls again: the count says "6", which the second button still has.
  Element({" Drei", "X1", "Y20"});
  EXPECT_EQ(Ids(), (std::vector<std::string>{"6", "7"}));
  EXPECT_EQ(Read(Get("6"), "Caption"), "Zwei");
  EXPECT_EQ(Read(Get("7"), "Caption"), "Drei");
  // The removed ID is free for a new element again.
  Element({"I5", " F\xFCnf", "L"});
  EXPECT_EQ(Get("5").Kind(), ControlKind::kLabel);
}

TEST_F(ElementCommand, TheSameIdChangesItsElementAndAnotherKindMakesItsOwn) {
  Element({"IOK", " OK", "X10", "Y10", "W20", "H8"});
  Element({"IOK", " Weiter", "X30"});
  const Control& button = Get("OK");
  EXPECT_EQ(Read(button, "Caption"), "Weiter");
  EXPECT_DOUBLE_EQ(button.Geometry().left(), 30);
  EXPECT_DOUBLE_EQ(button.Geometry().top(), 10);
  EXPECT_DOUBLE_EQ(button.Geometry().width(), 20);
  Element({"Iok", " Etikett", "L", "X1", "Y1"});
  EXPECT_EQ(view_->Form().MaxIndex(ControlKind::kButton), 1);
  EXPECT_EQ(view_->Form().MaxIndex(ControlKind::kLabel), 1);
  // A new member goes after the highest one, even when a lower number is free.
  Element({"IA", "X1"});
  Element({"IB", "X1"});
  Element({"IA", "6"});
  Element({"IC", "X1"});
  EXPECT_EQ(Get("C").Index(), 4);
}

TEST_F(ElementCommand, NegativePositionsAndSizesCountFromTheInnerEdges) {
  struct Case {
    std::vector<std::string> options;
    QRectF expected;
  };
  const std::vector<Case> cases = {
      {{"X-10", "Y-5", "W5", "H4"}, {90, 75, 5, 4}},
      {{"X10", "W-20", "Y0", "H4"}, {10, 0, 70, 4}},
      // Without a left given before it, the missing left counts as -1.
      {{"W-20", "X10", "Y0", "H4"}, {10, 0, 81, 4}},
      {{"X0", "Y10", "H-30", "W5"}, {0, 10, 5, 40}},
      {{"X0", "Y0", "W0.5", "H0.2"}, {0, 0, 1, 1}},
      {{"X10", "X20", "Y0", "W5", "H5"}, {20, 0, 5, 5}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "N" + std::to_string(++n);
    clScriptLine line;
    line.Serialized(Line("38", {"I" + id, "L"}));
    for (const std::string& option : c.options)
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    ElementCmd(line);
    const QRectF place = Get(id).Geometry();
    EXPECT_NEAR(place.left(), c.expected.left(), kPixelMm) << id;
    EXPECT_NEAR(place.top(), c.expected.top(), kPixelMm) << id;
    EXPECT_NEAR(place.width(), c.expected.width(), kPixelMm) << id;
    EXPECT_NEAR(place.height(), c.expected.height(), kPixelMm) << id;
  }
  // In a container a negative left stays a negative position there.
  Element({"IKasten", "9", "X10", "Y10", "W50", "H40"});
  Element({"IDrin", "L", "X-10", "Y5", "W-5", "H5", "7.Kasten"});
  const Control& inside = Get("Drin");
  EXPECT_EQ(inside.Container(), &Get("Kasten"));
  EXPECT_EQ(inside.Widget()->parentWidget(), Get("Kasten").Widget());
  EXPECT_DOUBLE_EQ(inside.Geometry().left(), -10);
  // A negative width is no size there: the template's stays.
  EXPECT_DOUBLE_EQ(inside.Geometry().width(),
                   view_->Form().Find(ControlKind::kLabel, 0)->Geometry().width());
}

TEST_F(ElementCommand, CentringUsesTheWindowOrTheContainerAndKeepsAGivenLeft) {
  Element({"IMitte", "L", "W20", "H10", "Z"});
  EXPECT_NEAR(Get("Mitte").Geometry().left(), 40, kPixelMm);
  EXPECT_NEAR(Get("Mitte").Geometry().top(), 35, kPixelMm);
  Element({"IHalb", "L", "X5", "W20", "H10", "Z"});
  EXPECT_NEAR(Get("Halb").Geometry().left(), 5, 1e-3);
  EXPECT_NEAR(Get("Halb").Geometry().top(), 35, kPixelMm);
  Element({"IKasten", "9", "X0", "Y0", "W60", "H30"});
  Element({"IInnen", "L", "W20", "H10", "Z", "7Haupt.Kasten"});
  EXPECT_NEAR(Get("Innen").Geometry().left(), 20, 1e-3);
  EXPECT_NEAR(Get("Innen").Geometry().top(), 10, 1e-3);
}

TEST_F(ElementCommand, TextFieldTagsCarryTheirOptionLetters) {
  struct Case {
    std::vector<std::string> options;
    std::string tag;
  };
  const std::vector<Case> cases = {
      {{"T", "R", "M"}, "Name\xFFZ\xFFM"},
      {{"T", "N", "M", "R"}, "Name\xFFZ\xFFM\xFFN"},
      {{"T"}, "Name"},
      {{"T", "L", "M"}, "Name"},  // a label with the letter "T" too: no text options
      {{"9", ">F", " Gruppe"},
       "Name\xFF"
       "FGruppe"},
  };
  for (const Case& c : cases) {
    clScriptLine line;
    line.Serialized(Line("38", {"IName", "X1", "Y1", "W30", "H10"}));
    for (const std::string& option : c.options)
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    ElementCmd(line);
    Control* made = Find("Name");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Tag(), c.tag);
    Element({"IName", "6", "T"});
    Element({"IName", "6", "L"});
    Element({"IName", "6", "9"});
    EXPECT_EQ(Find("Name"), nullptr);
  }
}

TEST_F(ElementCommand, TextFieldsKeepLineBreaksOnlyWhenMultiLineAndTakeTheirSettings) {
  Element(
      {"IMehr", "T", "M", "S", " Zeile 1\r\nZeile 2", "X1", "Y1", "W40", "H20", "O", "Q2", "E8"});
  const Control& multi = Get("Mehr");
  EXPECT_EQ(Read(multi, "Text"), "Zeile 1\r\nZeile 2");
  const auto& edit = *dynamic_cast<forms::ElementTextEdit*>(multi.Widget());
  EXPECT_TRUE(edit.isReadOnly());
  EXPECT_EQ(edit.Alignment(), 2);
  EXPECT_EQ(edit.MaxLength(), 8);
  EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  Element({"IEine", "T", " a\r\nb", "X1", "Y30", "W40", "H8"});
  EXPECT_EQ(Read(Get("Eine"), "Text"),
            "a\xB6"
            "b");
  // A text field made without place and width lies on the member before it.
  Element({"INeu", "T"});
  EXPECT_EQ(Get("Neu").Geometry().topLeft(), Get("Eine").Geometry().topLeft());
  EXPECT_EQ(Get("Neu").Geometry().width(), Get("Eine").Geometry().width());
}

TEST_F(ElementCommand, TypedInputIsLimitedByLengthAndDigitsOnly) {
  Element({"IZahl", "T", "R", "E5", "X1", "Y1", "W40", "H8"});
  QWidget* edit = Get("Zahl").Widget();
  edit->setFocus();
  QTest::keyClicks(edit, "1a2,b3-4:5");
  EXPECT_EQ(Read(Get("Zahl"), "Text"), "12,3-");
}

TEST_F(ElementCommand, FocusNeedsTheIdBeforeItAndChangesNothingElse) {
  Element({"IZiel", "T", " alt", "X1", "Y1", "W40", "H8"});
  Element({"IAnderes", "T", "X1", "Y20", "W40", "H8"});
  view_->Form().Widget()->activateWindow();
  Pump();
  Element({"IZiel", " neu", "G"});
  Pump();
  EXPECT_EQ(Read(Get("Ziel"), "Text"), "alt");
  EXPECT_TRUE(Get("Ziel").Widget()->hasFocus());
  // "G" before "I" is ignored: the line makes a button with that ID.
  Element({"G", "IAnderes", " Knopf", "X1", "Y40"});
  EXPECT_EQ(view_->Form().MaxIndex(ControlKind::kButton), 1);
  EXPECT_TRUE(Get("Ziel").Widget()->hasFocus());
}

TEST_F(ElementCommand, ButtonLooksFollowColourPictureAndCaption) {
  Element({"IPlain", " OK", "X1", "Y1", "W20", "H8", "D"});
  Element({"IFarbe", " Rot", "X1", "Y10", "W20", "H8", "F$255"});
  Element({"IZwei", " Zwei\r\nZeilen", "X1", "Y20", "W20", "H12", "C"});
  Element({"IKreuz", " Haken", "K", "V", "X1", "Y40", "W30", "H8", "F$65280"});
  EXPECT_EQ(Button(Get("Plain")).Look(), ButtonLook::kSystem);
  EXPECT_TRUE(Button(Get("Plain")).isDefault());
  EXPECT_EQ(Button(Get("Farbe")).Look(), ButtonLook::kGraphical);
  EXPECT_EQ(Read(Get("Farbe"), "BackColor"), "255");
  EXPECT_EQ(Button(Get("Zwei")).Look(), ButtonLook::kGraphical);
  EXPECT_TRUE(Button(Get("Zwei")).Cancel());
  EXPECT_EQ(Button(Get("Kreuz")).Look(), ButtonLook::kCheckBox);
  EXPECT_EQ(Read(Get("Kreuz"), "Value"), "-1");
  EXPECT_EQ(Read(Get("Kreuz"), "BackColor"), FormatNumber(0xFF00));
  // Only one default button: the next one takes the flag.
  Element({"IFarbe", "D"});
  EXPECT_TRUE(Button(Get("Farbe")).isDefault());
  EXPECT_FALSE(Button(Get("Plain")).isDefault());
  Element({"IKreuz", "K"});
  EXPECT_EQ(Read(Get("Kreuz"), "Value"), "0");
}

TEST_F(ElementCommand, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  Element({"IJa", " Ja", "X1", "Y1", "W20", "H8", "D"});
  Element({"INein", " Nein", "X30", "Y1", "W20", "H8", "C"});
  Element({"IWahl", " Wahl", "K", "X1", "Y20", "W30", "H8"});
  QSignalSpy yes(&Button(Get("Ja")), &QAbstractButton::clicked);
  QSignalSpy no(&Button(Get("Nein")), &QAbstractButton::clicked);
  QWidget* box = Get("Wahl").Widget();
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_EQ(yes.count(), 1);
  EXPECT_EQ(no.count(), 1);
  // Enter on another push button presses that one.
  QTest::keyClick(Get("Nein").Widget(), Qt::Key_Return);
  EXPECT_EQ(yes.count(), 1);
  EXPECT_EQ(no.count(), 2);
}

TEST_F(ElementCommand, OptionButtonsAreExclusivePerContainer) {
  Element({"IRot", "P", " Rot", "X1", "Y1", "W30", "H6", "V"});
  Element({"IBlau", "P", " Blau", "X1", "Y10", "W30", "H6"});
  Element({"IKasten", "9", "X40", "Y1", "W50", "H30"});
  Element({"IKlein", "P", " Klein", "X1", "Y1", "W30", "H6", "V", "7.Kasten"});
  const auto checked = [this](const std::string& id) {
    return static_cast<QAbstractButton*>(Get(id).Widget())->isChecked();
  };
  EXPECT_TRUE(checked("Rot"));
  EXPECT_FALSE(checked("Blau"));
  EXPECT_TRUE(checked("Klein"));
  Element({"IBlau", "P", "V"});
  EXPECT_FALSE(checked("Rot"));
  EXPECT_TRUE(checked("Blau"));
  EXPECT_TRUE(checked("Klein"));
  // Without "V" the option is not selected, even when it was the selected one.
  Element({"IBlau", "P"});
  EXPECT_FALSE(checked("Blau"));
}

TEST_F(ElementCommand, ScrollBarsKeepTheirRangeWithin16Bits) {
  Element({"ILeiste", "1", " 50", "X1", "Y1", "W5", "H40"});
  const auto bar = [this] { return static_cast<QScrollBar*>(Get("Leiste").Widget()); };
  EXPECT_EQ(bar()->minimum(), 0);
  EXPECT_EQ(bar()->maximum(), 100);
  EXPECT_EQ(bar()->value(), 50);
  EXPECT_EQ(bar()->pageStep(), 1);
  Element({"ILeiste", "1", " 70000", "3-40000", "440000", "810"});
  EXPECT_EQ(bar()->minimum(), 0);
  EXPECT_EQ(bar()->maximum(), 100);
  EXPECT_EQ(bar()->value(), 50);
  EXPECT_EQ(bar()->pageStep(), 10);
  Element({"ILeiste", "1", " -30000", "3-32768", "432767"});
  EXPECT_EQ(bar()->minimum(), -32768);
  EXPECT_EQ(bar()->maximum(), 32767);
  EXPECT_EQ(bar()->value(), -30000);
}

TEST_F(ElementCommand, ImagesKeepTheAspectOfTheirPicture) {
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const std::string path = tree_.Path() + "/bild.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(path)));
  Element({"IBild", "B", " " + path, "X1", "Y1", "H10"});
  const Control& image = Get("Bild");
  const double natural = 40.0 / 20.0;
  EXPECT_NEAR(image.Geometry().width() / image.Geometry().height(), natural, 0.05);
  EXPECT_NEAR(image.Geometry().height(), 10, 1e-3);
  EXPECT_TRUE(image.GetSurface()->Stretch());
  EXPECT_EQ(image.GetSurface()->Picture().size(), QSize(40, 20));
  Element({"IBreit", "B", " " + path, "X1", "Y30", "W30"});
  EXPECT_NEAR(Get("Breit").Geometry().height(), 15, 0.05);
}

TEST_F(ElementCommand, FramedPictureBoxesAndLabelsTakeTheirLook) {
  Element({"IGruppe", "9", ">F", " Auswahl", "X1", "Y1", "W50", "H30", "J"});
  EXPECT_TRUE(Get("Gruppe").GetSurface()->BorderLine());
  Element({"IText", "L", " Hallo", "X1", "Y40", "W30", "H6", "J", "Q1", "F$255"});
  const auto* label = static_cast<QLabel*>(Get("Text").Widget());
  EXPECT_EQ(label->text(), "Hallo");
  EXPECT_NE(label->frameStyle(), QFrame::NoFrame);
  EXPECT_TRUE(label->alignment() & Qt::AlignRight);
  EXPECT_EQ(Read(Get("Text"), "ForeColor"), "255");
  // A later line without "F" makes the text black again.
  Element({"IText", "L", " Hallo"});
  EXPECT_EQ(Read(Get("Text"), "ForeColor"), "0");
  EXPECT_EQ(label->frameStyle(), QFrame::NoFrame);
}

TEST_F(ElementCommand, StatesToolTipsPropertyListsAndRemoval) {
  Element({"IKnopf", " Knopf", "X1", "Y1", "W20", "H8", "A", "U", "?Hilfe",
           "+SCHRIFTGR\xD6\xDF"
           "E=14;H\xD6HE=30",
           "H9"});
  const Control& button = Get("Knopf");
  EXPECT_EQ(Read(button, "Enabled"), "0");
  EXPECT_FALSE(button.Visible());
  EXPECT_EQ(Read(button, "ToolTipText"), "Hilfe");
  EXPECT_EQ(Read(button, "FontSize"), "14");
  EXPECT_DOUBLE_EQ(button.Geometry().height(), 9);  // "H" wins over the list
  Element({"IKnopf"});
  EXPECT_TRUE(Get("Knopf").Visible());
  EXPECT_EQ(Read(Get("Knopf"), "Enabled"), "-1");
  EXPECT_EQ(Read(Get("Knopf"), "ToolTipText"), "");
  Element({"IKnopf", "6"});
  EXPECT_EQ(Find("Knopf"), nullptr);
  EXPECT_EQ(view_->Form().MaxIndex(ControlKind::kButton), 0);
}

TEST_F(ElementCommand, BadInputIsReportedOrSkippedAndNothingBreaks) {
  Answer({"Ignorieren", "Ignorieren", "Ignorieren"});
  Element({"IVerloren", " x", "7Nirgends"});
  EXPECT_EQ(Find("Verloren"), nullptr);
  Element({"IUnbekannt", "6"});
  EXPECT_EQ(view_->Form().MaxIndex(ControlKind::kButton), 0);
  Element({"IGast", "L", " Gast", "X1", "Y1", "W20", "H5", "7.Fehlt"});
  Element({"IBild", "B", " fehlt.png", "X1", "Y10", "W20", "H5"});
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Zielfenster 'Nirgends' nicht gefunden!");
  EXPECT_EQ(boxes[0].title, "Element");
  EXPECT_EQ(boxes[1].text, "Zielelement .Fehlt nicht gefunden");
  EXPECT_EQ(boxes[1].title, "Zielfenster-ID ung\xC3\xBCltig");
  // The element without its container stays on the window, made and visible.
  EXPECT_TRUE(Get("Gast").Visible());
  EXPECT_EQ(Get("Gast").Container(), nullptr);
  // A picture that does not load is reported as the script chose (the
  // classic report by default) and leaves the image without one.
  EXPECT_NE(boxes[2].text.find("fehlt.png"), std::string::npos) << boxes[2].text;
  EXPECT_TRUE(Get("Bild").GetSurface()->Picture().isNull());
  EXPECT_FALSE(qz::Run().gSuppressEvents);
}

TEST_F(ElementCommand, TenThousandElementsInALoop) {
  for (int n = 1; n <= 10000; ++n) {
    Element({"IE" + std::to_string(n), " " + std::to_string(n), "X1", "Y1", "W10", "H5"});
  }
  EXPECT_EQ(view_->Form().MaxIndex(ControlKind::kButton), 10000);
  EXPECT_EQ(Read(Get("E10000"), "Caption"), "10000");
  EXPECT_EQ(Get("e5000").Index(), 5000);
}

TEST_F(ElementCommand, PointersOfElementsAndWindows) {
  Element({"IZeiger", "L", "X1", "Y1", "W10", "H5"});
  const Control& label = Get("Zeiger");
  SetPointer(label.Handle(), 2, "");
  EXPECT_EQ(label.Widget()->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(Read(label, "MousePointer"), "2");
  SetPointer(view_->Form().Handle(), 11, "");
  EXPECT_EQ(view_->Form().Widget()->cursor().shape(), Qt::WaitCursor);
  EXPECT_THROW(SetPointer(label.Handle(), 70000, ""), ScriptFault);
  EXPECT_THROW(SetPointer(label.Handle(), 16, ""), ScriptFault);
  EXPECT_THROW(SetPointer(label.Handle(), 1, tree_.Path() + "/fehlt.cur"), ScriptFault);
  EXPECT_EQ(Read(label, "MousePointer"), "1");
}

TEST_F(ElementCommand, ParentsAndPathsReachElementsOfOtherWindows) {
  auto other = NewView("Neben");
  Views().gCurrentView = view_;
  Element({"IFeld", "9", "X1", "Y1", "W40", "H40", "7Neben"});
  EXPECT_EQ(Views().gCurrentView, other);
  Element({"IKnopf", " K", "X1", "Y50", "W20", "H8", "7Haupt"});
  Control* field = FindElementByPath("Neben.Feld");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(Views().gCurrentView, other);
  EXPECT_EQ(FindElementByPath("Feld"), nullptr);
  EXPECT_EQ(MaxCtlIndex(other->Form(), ControlKind::kPicture), 1);
  EXPECT_EQ(MaxCtlIndex(other->Form(), ControlKind::kTopMenu), 0);
  SetElementParent(Get("Knopf").Handle(), "Haupt.Knopf");
  EXPECT_EQ(Get("Knopf").Container(), nullptr);  // never into itself
  Element({"IBox", "9", "X50", "Y1", "W40", "H40", "7Haupt"});
  SetElementParent(Get("Knopf").Handle(), "Haupt.Box");
  EXPECT_EQ(Get("Knopf").Container(), &Get("Box"));
  SetElementParent(Get("Knopf").Handle(), "Haupt");
  EXPECT_EQ(Get("Knopf").Container(), nullptr);
  // Removing a container puts what it held back onto the window.
  SetParentIfOther(Get("Knopf").Handle(), Get("Box").Handle());
  Element({"IBox", "9", "6"});
  EXPECT_EQ(Get("Knopf").Container(), nullptr);
  EXPECT_EQ(Get("Knopf").Widget()->parentWidget(), view_->Form().Widget());
}

}  // namespace
}  // namespace qz::test
