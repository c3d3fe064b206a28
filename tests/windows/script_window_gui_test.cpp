// The script window on the offscreen platform: its template, loading,
// activation, resizing, anchored children, size limits, the message table, the
// input options of its elements and the rounded outline.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include "core/calls/label_timer.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/run/lifecycle.h"
#include "core/state/last_message.h"
#include "core/views/view_selection.h"
#include "support/view_fixture.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/form_style.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;

class ScriptWindow : public ViewFixture {
 protected:
  static void Type(Control& control, Qt::Key key, const QString& text,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(control.Widget(), &press);
  }
  static std::string Text(const Control& control) {
    std::string text;
    control.Get("Text", text);
    return text;
  }
};

TEST_F(ScriptWindow, StartsFromTheTemplateCentredAndHidden) {
  auto view = NewView({}, false);
  forms::Form& form = view->Form();
  EXPECT_EQ(form.Caption(), "Quazor 4.0");
  EXPECT_FALSE(view->Visible());
  const QRectF outer = form.OuterTwips();
  EXPECT_DOUBLE_EQ(outer.width(), 7245);
  EXPECT_DOUBLE_EQ(outer.height(), 6060);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QMargins frame = form.FrameMargins();
  EXPECT_EQ(form.Widget()->x() - frame.left(),
            forms::TwipsToPxX((screen.width() * 15.0 - 7245) / 2));
  EXPECT_EQ(form.Widget()->y() - frame.top(),
            forms::TwipsToPxY((screen.height() * 15.0 - 6060) / 2));
  EXPECT_EQ(form.Style(), forms::style::kFixedSingle);
  EXPECT_EQ(form.Widget()->minimumSize(), form.Widget()->maximumSize());
  EXPECT_EQ(form.Widget()->font().family(), "Arial");
  EXPECT_DOUBLE_EQ(form.Widget()->font().pointSizeF(), 8.25);
  const std::vector<Control*> controls = form.Controls();
  ASSERT_EQ(controls.size(), 16u);
  for (size_t i = 0; i < controls.size(); ++i) {
    std::string left;
    const bool placed = controls[i]->Get("Left", left) == forms::PropResult::kOk;
    if (i < forms::kTemplatesMovedAtLoad && placed) {
      EXPECT_EQ(left, "-100") << i;
    }
  }
  EXPECT_FALSE(view->IsClosing);
  EXPECT_TRUE(view->IsChild.empty());
  EXPECT_FALSE(view->AutoResize());
  EXPECT_EQ(Views().gViews.back(), view);
}

TEST_F(ScriptWindow, LoadLooksUpMoveAndMessageLabelsOnce) {
  auto plain = NewView();
  EXPECT_FALSE(plain->HasMoveLabel());
  EXPECT_FALSE(plain->HasMessageLabel());
  AddRoutine("Anzeige(W)_Element_B_Mausbewegung");
  AddRoutine("Anzeige_Message_Empfang_1234");
  auto labelled = NewView("W");
  EXPECT_TRUE(labelled->HasMoveLabel());
  EXPECT_TRUE(labelled->HasMessageLabel());
  EXPECT_TRUE(labelled->Hooked());
}

TEST_F(ScriptWindow, ActivationMakesTheWindowCurrentAndTellsThePlugins) {
  StartRun();
  AddRoutine("Anzeige(B)_Aktiviert");
  AddRoutine("Anzeige(B)_Deaktiviert");
  std::vector<ScriptView*> told;
  Views().SetCurrForm = [&told](ScriptView* view) { told.push_back(view); };
  auto a = NewView("A", false);
  auto b = NewView("B", false);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(b->Form().Widget(), &activate);
  EXPECT_EQ(Views().gCurrentView, b);
  EXPECT_EQ(told, std::vector<ScriptView*>{b.get()});
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(b->Form().Widget(), &deactivate);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige(B)_Aktiviert", "Anzeige(B)_Deaktiviert"}));
}

TEST_F(ScriptWindow, ResizeAndMoveDeferTheirLabels) {
  StartRun();
  AddRoutine(
      "Anzeige_Gr\xF6\xDF"
      "e");
  AddRoutine("Anzeige_Bewegt");
  auto view = NewView();
  view->Form().SetOuterTwips({1500, 1500, 9000, 6000});
  EXPECT_TRUE(ran_.empty());
  Pump();
  const std::string pending = LabelTimer().tag;
  EXPECT_TRUE(pending == "Anzeige_Bewegt" || pending ==
                                                 "Anzeige_Gr\xF6\xDF"
                                                 "e")
      << pending;
}

TEST_F(ScriptWindow, AnchoredChildrenFollowTheirParentInMillimetres) {
  CurrentScript().Variables->SetVar("abstand", "5");
  auto parent = NewView("P");
  auto onlyX = NewView("C1");
  onlyX->IsChild = "P";
  onlyX->AnchorX = "10";
  auto both = NewView("C2");
  both->IsChild = "P";
  both->AnchorX = "[abstand]";
  both->AnchorY = "[abstand] * 2";
  auto wrongCase = NewView("C3");
  wrongCase->IsChild = "p";
  wrongCase->AnchorX = "10";
  auto broken = NewView("C4");
  broken->IsChild = "P";
  broken->AnchorX = "(((";
  auto far = NewView("C5");
  far->IsChild = "P";
  far->AnchorX = "1e300";
  const QPoint wrongCaseBefore = wrongCase->Form().Widget()->pos();
  const QPoint brokenBefore = broken->Form().Widget()->pos();
  const int ownTop = onlyX->Form().Widget()->y();

  parent->Form().MoveTwips(3000, 1500);
  Pump();
  const auto px = [](double twips) { return forms::TwipsToPxX(twips); };
  EXPECT_EQ(onlyX->Form().Widget()->x(), px(10 * kTwipsPerMm + 3000));
  EXPECT_EQ(onlyX->Form().Widget()->y(), ownTop);
  EXPECT_EQ(both->Form().Widget()->pos(),
            QPoint(px(5 * kTwipsPerMm + 3000), forms::TwipsToPxY(10 * kTwipsPerMm + 1500)));
  EXPECT_EQ(wrongCase->Form().Widget()->pos(), wrongCaseBefore);
  // An offset beyond every screen puts the child as far as a window can go.
  EXPECT_EQ(far->Form().Widget()->x(), QWIDGETSIZE_MAX);
  // An anchor that does not evaluate gives the evaluator's value as its offset.
  EXPECT_EQ(broken->Form().Widget()->pos(),
            QPoint(px(CalcExpr("(((") * kTwipsPerMm + 3000), brokenBefore.y()));
}

TEST_F(ScriptWindow, SizeLimitsInMillimetres) {
  auto view = NewView({}, false);
  view->Form().SetStyle(forms::style::kFixedSingle | forms::style::kThickFrame, 0);
  view->SetSizeLimits(50, 0, 0, 0);
  QWidget* window = view->Form().Widget();
  // The limits hold the outer size: the client area gets them without the frame.
  const QMargins frame = view->Form().FrameMargins();
  const int frameWidth = frame.left() + frame.right();
  EXPECT_EQ(window->minimumWidth(), forms::MmToPxX(50) - frameWidth);
  EXPECT_EQ(window->minimumHeight(), 0);
  EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  window->resize(10, 10);
  EXPECT_EQ(window->width(), forms::MmToPxX(50) - frameWidth);
  view->SetSizeLimits(0, 120, 0, 80);
  EXPECT_EQ(window->maximumSize(), QSize(forms::MmToPxX(120) - frameWidth,
                                         forms::MmToPxY(80) - frame.top() - frame.bottom()));

  forms::MinMaxInfo untouched{1, 2, 3, 4};
  view->SetSizeLimits(0, 0, 0, 0);
  bool processed = false;
  int64_t result = 0;
  view->Form_Message(forms::msg::kGetMinMaxInfo, 0, 0, processed, result, &untouched);
  EXPECT_FALSE(processed);
  EXPECT_EQ(untouched.maxWidth, 3);
}

struct MessageCase {
  std::string window;
  uint32_t number;
  int64_t wParam;
  std::vector<std::string> ran;
  bool recorded;
};

TEST_F(ScriptWindow, MessageTableTurnsMessagesIntoLabels) {
  const MessageCase cases[] = {
      {"", 1234, 7, {"Anzeige_Message_Empfang_1234"}, true},
      {"W", 1234, 7, {"Anzeige(W)_Message_Empfang_1234"}, true},
      {"", 4321, 7, {}, false},
      {"", 522, 0, {}, false},
      {"", 274, 61536, {}, false},
      {"", 274, 100, {"Anzeige_SystemMen\xFC(100)"}, false},
      {"", 675, 0, {"Anzeige_MausAustritt"}, false},
      {"", 6, 1, {"Anzeige_Fokuserhalt"}, false},
      {"", 6, 0, {"Anzeige_Fokusverlust"}, false},
  };
  for (const MessageCase& c : cases) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    StartRun();
    for (const char* label : {"Anzeige_Message_Empfang_1234", "Anzeige(W)_Message_Empfang_1234",
                              "Anzeige_Message_Empfang_522", "Anzeige_SystemMen\xFC(100)",
                              "Anzeige_SystemMen\xFC(61536)", "Anzeige_MausAustritt",
                              "Anzeige_Fokuserhalt", "Anzeige_Fokusverlust"}) {
      AddRoutine(label);
    }
    auto view = NewView(c.window, false);
    LastMessage() = {};
    view->Form().Send(c.number, c.wParam, 99);
    EXPECT_EQ(ran_, c.ran) << c.number;
    EXPECT_EQ(LastMessage().Number, c.recorded ? c.number : 0u) << c.number;
    if (c.recorded) {
      EXPECT_EQ(LastMessage().WParam, c.wParam);
      EXPECT_EQ(LastMessage().LParam, 99);
    }
    view->Form().Close(forms::unload::kProgram);
  }
}

TEST_F(ScriptWindow, MenuSelectAndApplicationFocusAreDeferred) {
  StartRun();
  AddRoutine(
      "Anzeige_Men\xFC"
      "Ber\xFC"
      "hrt");
  AddRoutine("Anwendung_Fokusverlust");
  auto view = NewView();
  Control* item = view->Form().Load(ControlKind::kMenuItem);
  item->SetTag("Datei|0");
  view->Form().Send(forms::msg::kMenuSelect, item->Index() + 3);
  EXPECT_EQ(view->TouchedMenu, "Datei");
  EXPECT_EQ(LabelTimer().tag,
            "Anzeige_Men\xFC"
            "Ber\xFC"
            "hrt");
  view->Form().Send(forms::msg::kMenuSelect, 500);
  EXPECT_EQ(view->TouchedMenu, "Datei");
  view->Form().Send(forms::msg::kActivateApp, 0);
  EXPECT_EQ(LabelTimer().tag, "Anwendung_Fokusverlust");
  EXPECT_TRUE(ran_.empty());
}

TEST_F(ScriptWindow, SetCursorRecordsTheFocusedElementsId) {
  auto view = NewView();
  Control* text = view->Form().Load(ControlKind::kText);
  text->SetTag("Eingabe\xFFN");
  text->SetVisible(true);
  view->Form().Widget()->activateWindow();
  text->Widget()->setFocus();
  Pump();
  view->Form().Send(forms::msg::kSetCursor);
  ASSERT_EQ(QApplication::focusWidget(), text->Widget());
  EXPECT_EQ(view->LastFocusID, "Eingabe");
  text->SetTag("");
  view->Form().Send(forms::msg::kSetCursor);
  EXPECT_EQ(view->LastFocusID, "Text1");
}

TEST_F(ScriptWindow, TextOptionsFilterKeysAndLineBreaks) {
  auto view = NewView();
  Control* digits = view->Form().Load(ControlKind::kText);
  digits->SetTag("Name\xFFZ\xFFM");
  for (const auto& [key, text] : {std::pair{Qt::Key_1, QString("1")},
                                  {Qt::Key_A, QString("a")},
                                  {Qt::Key_Comma, QString(",")},
                                  {Qt::Key_Return, QString("\r")},
                                  {Qt::Key_2, QString("2")}}) {
    Type(*digits, key, text);
  }
  EXPECT_EQ(Text(*digits), "1,\r\n2");

  Control* single = view->Form().Load(ControlKind::kText);
  single->SetTag("Zeile");
  Type(*single, Qt::Key_X, "x");
  Type(*single, Qt::Key_Return, "\r");
  Type(*single, Qt::Key_J, "\n", Qt::ControlModifier);
  EXPECT_EQ(Text(*single), "x");
  single->Set("Text", "a\r\nb");
  EXPECT_EQ(Text(*single),
            "a\xB6"
            "b");
  // Text put in at the caret: its line breaks are flattened and the caret
  // stays behind it.
  single->Set("SelStart", "1");
  single->Set("SelText", "c\r\nd");
  Type(*single, Qt::Key_Y, "y");
  EXPECT_EQ(Text(*single),
            "ac\xB6"
            "dy\xB6"
            "b");

  Control* multi = view->Form().Load(ControlKind::kText);
  multi->SetTag("Mehr\xFFM");
  multi->Set("Text", "a\r\nb");
  EXPECT_EQ(Text(*multi), "a\r\nb");
}

TEST_F(ScriptWindow, FocusSelectsAllTextWithOptionNAndFiresActivated) {
  StartRun();
  AddRoutine("Anzeige_Element_Suche_Aktiviert");
  auto view = NewView();
  Control* text = view->Form().Load(ControlKind::kText);
  text->SetTag("Suche\xFFN");
  text->Set("Text", "Hallo");
  QFocusEvent focus(QEvent::FocusIn);
  QApplication::sendEvent(text->Widget(), &focus);
  std::string start, length;
  text->Get("SelStart", start);
  text->Get("SelLength", length);
  EXPECT_EQ(start, "0");
  EXPECT_EQ(length, "5");
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige_Element_Suche_Aktiviert"});
  EXPECT_EQ(view->ButtonID, "Suche");
}

TEST_F(ScriptWindow, ExtraPropertiesLiveUntilTheWindowCloses) {
  auto view = NewView();
  SetExtraCtlProp(view.get(), "Bild1", "Ber\xFChrtBild", "a.bmp");
  EXPECT_EQ(GetExtraCtlProp(view.get(), "BILD1", "ber\xFChrtbild"), "a.bmp");
  SetExtraCtlProp(view.get(), "bild1", "BER\xDCHRTBILD", "b.bmp");
  EXPECT_EQ(GetExtraCtlProp(view.get(), "Bild1", "Ber\xFChrtBild"), "b.bmp");
  view->Form().Close(forms::unload::kProgram);
  EXPECT_EQ(GetExtraCtlProp(view.get(), "Bild1", "Ber\xFChrtBild"), "");
  SetExtraCtlProp(view.get(), "Bild1", "Ber\xFChrtBild", "c.bmp");
  EXPECT_EQ(GetExtraCtlProp(view.get(), "Bild1", "Ber\xFChrtBild"), "");
}

TEST_F(ScriptWindow, RoundedOutlineCoversTheClientAreaOfABorderlessWindow) {
  auto view = NewView({}, false);
  view->Form().SetStyle(0, 0);
  view->Form().SetOuterTwips({0, 0, 100 * kTwipsPerMm, 50 * kTwipsPerMm});
  view->Elliptic = 5;
  view->CheckWindowForm();
  const QRegion region = view->WindowRegion();
  const QRect client = view->Form().Widget()->rect();
  EXPECT_EQ(region.boundingRect(), client);
  EXPECT_FALSE(region.contains(QPoint(0, 0)));
  EXPECT_TRUE(region.contains(client.center()));
  EXPECT_EQ(view->Form().Widget()->mask(), region);
  view->Elliptic = 0;
  view->Form().SetOuterTwips({0, 0, 90 * kTwipsPerMm, 50 * kTwipsPerMm});
  view->CheckWindowForm();
  EXPECT_TRUE(view->WindowRegion().isEmpty());
  EXPECT_EQ(view->Form().Widget()->mask(), region);
}

TEST_F(ScriptWindow, FramedPictureBoxDrawsItsFrameAndCaption) {
  auto view = NewView();
  const auto inked = [](const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (qAlpha(image.pixel(x, y)) != 0) return true;
      }
    }
    return false;
  };
  struct Case {
    std::string tag;
    bool frame;
    bool caption;
  };
  for (const Case& c : {Case{"P\xFF"
                             "FRahmen",
                             true, true},
                        Case{"P\xFF"
                             "F",
                             true, false},
                        Case{"P", false, false}}) {
    Control* box = view->Form().Load(ControlKind::kPicture);
    box->SetTag(c.tag);
    box->SetVisible(true);
    box->SetGeometry({0, 0, 40, 20});
    const QImage& image = box->GetSurface()->Image();
    const int w = box->Widget()->width();
    const int h = box->Widget()->height();
    EXPECT_EQ(inked(image, QRect(0, h - 2, w, 2)), c.frame) << c.tag;
    EXPECT_EQ(inked(image, QRect(forms::MmToPxX(2), 0, 20, 3)), c.caption) << c.tag;
  }
}

TEST_F(ScriptWindow, AnOpenWindowKeepsTheProgramAlive) {
  const auto canResume = [] {
    for (const auto& source : Lifecycle().resumeSources) {
      if (source()) return true;
    }
    return false;
  };
  EXPECT_FALSE(canResume());
  auto hidden = NewView("H", false);
  EXPECT_FALSE(canResume());
  auto shown = NewView("S");
  EXPECT_TRUE(canResume());
  shown->Form().Close(forms::unload::kProgram);
  EXPECT_FALSE(canResume());
}

TEST_F(ScriptWindow, ActivateViewTakesTheLastWindowOfTheName) {
  auto a1 = NewView("A");
  auto b = NewView("B");
  auto a2 = NewView("a");
  auto hidden = NewView("H", false);
  EXPECT_TRUE(ActivateView("A"));
  EXPECT_EQ(Views().gCurrentView, a2);
  EXPECT_TRUE(ActivateView("B"));
  EXPECT_EQ(Views().gCurrentView, b);
  EXPECT_FALSE(ActivateView("Unbekannt"));
  EXPECT_EQ(Views().gCurrentView, hidden);
  EXPECT_TRUE(ActivateView("", hidden.get()));
  EXPECT_EQ(Views().gCurrentView, a2);
}

TEST_F(ScriptWindow, CloseAllViewsPostsACloseToEveryWindow) {
  auto a = NewView("A");
  auto b = NewView("B", false);
  Views().gCurrentView = a;
  CloseAllViews();
  EXPECT_EQ(Views().gCurrentView, nullptr);
  EXPECT_EQ(OpenViews().size(), 2u);
  Pump();
  EXPECT_TRUE(OpenViews().empty());
  EXPECT_TRUE(a->Form().Closed());
  EXPECT_TRUE(b->Form().Closed());
}

TEST_F(ScriptWindow, TheCoresWindowWalkersSeeRealWindows) {
  auto haupt = NewView("Haupt");
  ASSERT_TRUE(SelectView("Neu.Element", true));
  auto made = std::dynamic_pointer_cast<F_View>(Views().gCurrentView);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Tag(), "Neu");
  EXPECT_FALSE(made->Visible());
  EXPECT_EQ(made->Form().Caption(), "Quazor 4.0");
  EXPECT_EQ(OpenViews().back(), made);
  EXPECT_EQ(FindView("NEU"), made);
  ASSERT_TRUE(SelectView("#1", false));
  EXPECT_EQ(Views().gCurrentView, haupt);

  QWidget* window = haupt->Form().Widget();
  QCursor::setPos(window->mapToGlobal(QPoint(forms::MmToPxX(20), forms::MmToPxY(10))));
  float x = 0;
  float y = 0;
  int64_t handle = 0;
  EXPECT_TRUE(GetViewMousePos(x, y, handle));
  EXPECT_NEAR(x, 20, 0.3);
  EXPECT_NEAR(y, 10, 0.3);
}

}  // namespace
}  // namespace qz::test
