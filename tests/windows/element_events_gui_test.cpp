// Element and window events as a user makes them on the offscreen platform,
// through QtTest's mouse and keys: the order of the click candidates, the
// elements' own names, keys with their codes and the swallowed F1, enter and
// leave with the hover picture, list selection, scroll bars, the drop-down, menu
// items, and the bad cases: a click while its label runs, a label that removes
// its element or closes its window, a tag without an ID, a flood of mouse moves,
// and events while a command runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "core/calls/label_timer.h"
#include "core/state/mouse_button.h"
#include "display/pictures/shared_picture_image.h"
#include "model/script/run_state.h"
#include "services/media_service.h"
#include "services/window_service.h"
#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "windows/events/event_dispatch.h"
#include "windows/forms/handles.h"
#include "windows/forms/surface.h"
#include "windows/view/extra_ctl_props.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;

const std::string kChanged =
    "_Ver\xE4"
    "ndert";

class ElementEvents : public ViewFixture {
 protected:
  ElementEvents() { StartRun(); }

  static Control* Add(F_View& view, ControlKind kind, const std::string& tag,
                      const QRectF& mm = {5, 5, 30, 10}) {
    Control* control = view.Form().Load(kind);
    control->SetTag(tag);
    control->SetGeometry(mm);
    control->SetVisible(true);
    return control;
  }
  static void Click(const Control& control, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(control.Widget(), button);
  }
  // Activates the window and gives the control the focus, as a user's click would.
  static void Focus(F_View& view, Control& control) {
    QWidget* window = view.Form().Widget();
    window->activateWindow();
    PumpUntil([window] { return window->isActiveWindow(); });
    control.Widget()->setFocus(Qt::OtherFocusReason);
    PumpUntil([&control] { return control.Widget()->hasFocus(); });
  }
  void AddRoutines(const std::vector<std::string>& names) {
    for (const std::string& name : names) AddRoutine(name);
  }
};

// The twelve candidates of a click on button OK in window W, in their order.
const std::vector<std::string> kClickOrder = {
    "Anzeige(W)_Element_OK_Klick", "Anzeige_Element_OK_Klick", "Anzeige(W)_Element(OK)_Klick",
    "Anzeige_Element(OK)_Klick",   "Anzeige(W)_Element_Klick", "Anzeige_Element_Klick",
    "Anzeige(W)_Element_OK",       "Anzeige_Element_OK",       "Anzeige(W)_Element(OK)",
    "Anzeige_Element(OK)",         "Anzeige(W)_Element",       "Anzeige_Element",
};

TEST_F(ElementEvents, AClickRunsTheFirstCandidateThatExists) {
  // With candidates i to 11 defined, candidate i runs, and only it.
  for (size_t first = 0; first < kClickOrder.size(); ++first) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    StartRun();
    AddRoutines({kClickOrder.begin() + static_cast<long>(first), kClickOrder.end()});
    auto view = NewView("W");
    Control* ok = Add(*view, ControlKind::kButton, "OK");
    Click(*ok);
    EXPECT_EQ(ran_, std::vector<std::string>{kClickOrder[first]}) << first;
    EXPECT_EQ(view->ButtonID, "OK");
    view->Form().Close(forms::unload::kProgram);
  }
}

TEST_F(ElementEvents, TheGenericNameWithSuffixComesBeforeTheSpecificNameWithout) {
  const struct {
    std::vector<std::string> defined;
    std::string windowTag;
    std::vector<std::string> runs;
  } cases[] = {
      {{"Anzeige_Element_Klick", "Anzeige_Element_OK"}, "", {"Anzeige_Element_Klick"}},
      {{"Anzeige(W)_Element_OK_Klick", "Anzeige_Element_OK_Klick"},
       "W",
       {"Anzeige(W)_Element_OK_Klick"}},
      {{"Anzeige(W)_Element_OK"}, "", {}},  // the unnamed window has no tagged names
      {{}, "W", {}},
  };
  for (const auto& c : cases) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    StartRun();
    AddRoutines(c.defined);
    auto view = NewView(c.windowTag);
    Click(*Add(*view, ControlKind::kButton, "OK"));
    EXPECT_EQ(ran_, c.runs) << c.windowTag;
    view->Form().Close(forms::unload::kProgram);
  }
}

TEST_F(ElementEvents, EachKindClicksDoubleClicksAndPressesUnderItsOwnNames) {
  AddRoutines({"Anzeige_Element_Bild_Klick", "Anzeige_Element_Text_Klick",
               "Anzeige_Element_Text_DoppelKlick", "Anzeige_Element_Schild_DoppelKlick",
               "Anzeige_Element_Bild_Zeigerknopf_rot", "Anzeige_Element_Bild_Maustaste_oben",
               "Anzeige_Klick", "Anzeige_DoppelKlick", "Anzeige_Zeigerknopf_rot"});
  auto view = NewView();
  Control* image = Add(*view, ControlKind::kImage, "Bild", {5, 5, 20, 20});
  Control* text = Add(*view, ControlKind::kText, "Text\xFFZ", {30, 5, 30, 8});
  Control* label = Add(*view, ControlKind::kLabel, "Schild", {30, 20, 30, 8});

  QTest::mouseClick(image->Widget(), Qt::RightButton);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Element_Bild_Zeigerknopf_rot",
                                            "Anzeige_Element_Bild_Maustaste_oben"}));
  EXPECT_EQ(gMouseButton(), 2);  // the right button, and the mouse-up leaves it
  ran_.clear();
  Click(*image);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Element_Bild_Zeigerknopf_rot",
                                            "Anzeige_Element_Bild_Maustaste_oben",
                                            "Anzeige_Element_Bild_Klick"}));
  EXPECT_EQ(gMouseButton(), 1);
  ran_.clear();
  QTest::mouseDClick(static_cast<QPlainTextEdit*>(text->Widget())->viewport(), Qt::LeftButton);
  QTest::mouseDClick(label->Widget(), Qt::LeftButton);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Element_Text_DoppelKlick",
                                            "Anzeige_Element_Schild_DoppelKlick"}));
  EXPECT_EQ(view->ButtonID, "Schild");
  ran_.clear();
  QWidget* window = view->Form().Widget();
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 5, window->height() - 5));
  QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(window->width() - 5, window->height() - 5));
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Zeigerknopf_rot", "Anzeige_Klick",
                                            "Anzeige_DoppelKlick"}));
}

// The label that runs is not started again: a click while it runs tries the next
// candidate. (A click by mouse offers the mouse-down names first, and any other
// name offered in between lifts that guard; a click by the keyboard or by the
// program offers none.)
TEST_F(ElementEvents, AClickWhileItsLabelRunsTriesTheNextCandidate) {
  AddRoutines({"Anzeige_Element_OK_Klick", "Anzeige_Element(OK)_Klick"});
  auto view = NewView();
  Control* ok = Add(*view, ControlKind::kButton, "OK");
  auto* button = static_cast<QPushButton*>(ok->Widget());
  int nested = 0;
  OnWork("Anzeige_Element_OK_Klick", [&] {
    if (nested++ == 0) button->click();
  });
  button->click();
  EXPECT_EQ(ran_,
            (std::vector<std::string>{"Anzeige_Element_OK_Klick", "Anzeige_Element(OK)_Klick"}));
}

TEST_F(ElementEvents, ALabelThatRemovesItsElementOrClosesItsWindowEndsTheEvent) {
  AddRoutines({"Anzeige_Element_Weg_Zeigerknopf_rot", "Anzeige_Element_Weg_Klick",
               "Anzeige_Taste_Unten_65", "Anzeige_Element_Feld_Ver\xE4ndert"});
  auto view = NewView();
  Control* gone = Add(*view, ControlKind::kButton, "Weg");
  QPointer<QWidget> goneWidget = gone->Widget();
  OnWork("Anzeige_Element_Weg_Zeigerknopf_rot", [&] { view->Form().Unload(*gone); });
  QTest::mouseClick(goneWidget, Qt::LeftButton);
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige_Element_Weg_Zeigerknopf_rot"});

  ran_.clear();
  Control* field = Add(*view, ControlKind::kText, "Feld");
  Focus(*view, *field);
  OnWork("Anzeige_Taste_Unten_65", [&] { view->Form().Close(forms::unload::kProgram); });
  QTest::keyClick(field->Widget(), Qt::Key_A, Qt::NoModifier);
  Pump();
  EXPECT_TRUE(view->Form().Closed());
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige_Taste_Unten_65"});
}

TEST_F(ElementEvents, ATagWithoutIdFiresTheGenericNames) {
  AddRoutines({"Anzeige_Element__Klick", "Anzeige_Element_Klick"});
  auto view = NewView();
  Click(*Add(*view, ControlKind::kButton, "\xFFZ"));
  Click(*Add(*view, ControlKind::kOption, ""));
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Element__Klick", "Anzeige_Element__Klick"}));
  EXPECT_EQ(view->ButtonID, "");
}

TEST_F(ElementEvents, KeysCarryTheirCodesAndReachTheWindowBeforeTheElement) {
  AddRoutines({"Anzeige_Taste_Unten_65", "Anzeige_Taste_Unten", "Anzeige_Taste_Oben_65",
               "Anzeige_Taste_65", "Anzeige_Taste", "Anzeige_Element_Feld" + kChanged});
  auto view = NewView();
  Control* field = Add(*view, ControlKind::kText, "Feld");
  Focus(*view, *field);
  std::string textAtKeyDown = "?";
  OnWork("Anzeige_Taste_Unten_65", [&] { field->Get("Text", textAtKeyDown); });
  QTest::sendKeyEvent(QTest::Click, field->Widget(), Qt::Key_A, QStringLiteral("A"),
                      Qt::ShiftModifier);
  EXPECT_EQ(textAtKeyDown, "");
  // Shift goes down first; its code 16 has no label of its own.
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Taste_Unten", "Anzeige_Taste_Unten_65",
                                            "Anzeige_Element_Feld" + kChanged,
                                            "Anzeige_Taste_Oben_65", "Anzeige_Taste_65"}));
  EXPECT_EQ(view->AnzeigeKeyCode, 65);
  EXPECT_EQ(view->AnzeigeShift, 1);
  EXPECT_EQ(view->AnzeigeKey, "A");  // the typed character
  EXPECT_FALSE(view->KeyPressed());

  // Keys without labels of their own: their codes through the generic labels.
  const struct {
    Qt::Key key;
    int code;
  } keys[] = {{Qt::Key_7, 55},      {Qt::Key_F5, 116},         {Qt::Key_F12, 123},
              {Qt::Key_Return, 13}, {Qt::Key_Escape, 27},      {Qt::Key_Left, 37},
              {Qt::Key_Down, 40},   {Qt::Key_Adiaeresis, 222}, {Qt::Key_Udiaeresis, 186}};
  for (const auto& k : keys) {
    ran_.clear();
    QTest::keyClick(field->Widget(), k.key);
    EXPECT_EQ(view->AnzeigeKeyCode, k.code);
    ASSERT_FALSE(ran_.empty());
    EXPECT_EQ(ran_.front(), "Anzeige_Taste_Unten") << k.code;
  }
}

// Counts the key presses that reach a widget.
class KeyCounter : public QObject {
 public:
  int presses = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++presses;
    return false;
  }
};

TEST_F(ElementEvents, F1GoesNoFurtherOnlyWhenItsOwnKeyLabelRan) {
  const struct {
    std::string label;
    int reachesWindow;  // the text element does not take F1: it goes on to the window
  } cases[] = {{"Anzeige_Taste_Unten", 1}, {"Anzeige_Taste_Unten_112", 0}};
  for (const auto& c : cases) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    StartRun();
    AddRoutine(c.label);
    auto view = NewView();
    Control* field = Add(*view, ControlKind::kText, "Feld");
    Focus(*view, *field);
    KeyCounter counter;
    view->Form().Widget()->installEventFilter(&counter);
    QTest::keyClick(field->Widget(), Qt::Key_F1);
    EXPECT_EQ(counter.presses, c.reachesWindow) << c.label;
    EXPECT_EQ(ran_, std::vector<std::string>{c.label});
    view->Form().Widget()->removeEventFilter(&counter);
    view->Form().Close(forms::unload::kProgram);
  }
}

TEST_F(ElementEvents, EnteringAndLeavingImagesShowsAndGivesBackTheirHoverPictures) {
  AddRoutines({"Anzeige_Element_A_MausEintritt", "Anzeige_Element_A_MausAustritt",
               "Anzeige_Element_B_MausEintritt", "Anzeige_Element_B_MausAustritt",
               "Anzeige_MausEintritt", "Anzeige_MausAustritt"});
  QImage hover(8, 8, QImage::Format_ARGB32_Premultiplied);
  hover.fill(Qt::red);
  Media().LoadPictureByName = [&hover](const std::string& name, int32_t&, int16_t&) {
    if (name != "rot.bmp") return false;
    Windows().SetServicePicture(FromQImage(hover));
    return true;
  };
  auto view = NewView();
  Control* a = Add(*view, ControlKind::kImage, "A", {5, 5, 10, 10});
  Control* b = Add(*view, ControlKind::kImage, "B", {20, 5, 10, 10});
  SetExtraCtlProp(view.get(), "a",
                  "ber\xFC"
                  "hrtbild",
                  "rot.bmp");
  SetExtraCtlProp(view.get(), "B",
                  "Ber\xFC"
                  "hrtEffekt",
                  "2");  // the negative
  const QColor before = a->GetSurface()->Image().pixelColor(0, 0);
  QImage pictureB(10, 10, QImage::Format_RGB32);
  pictureB.fill(QColor(10, 100, 200));
  b->GetSurface()->SetPicture(pictureB);
  const QColor beforeB = b->GetSurface()->Image().pixelColor(0, 0);
  const QColor negativeB(245, 155, 55);

  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(a->Widget(), &enter);
  EXPECT_EQ(a->GetSurface()->Image().pixelColor(0, 0), QColor(Qt::red));
  QApplication::sendEvent(b->Widget(), &enter);
  EXPECT_EQ(a->GetSurface()->Image().pixelColor(0, 0), before);  // A has its own back
  EXPECT_EQ(b->GetSurface()->Image().pixelColor(0, 0), negativeB);
  QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view->Form().Widget(), &move);
  EXPECT_EQ(b->GetSurface()->Image().pixelColor(0, 0), beforeB);
  EXPECT_EQ(ran_, (std::vector<std::string>{
                      "Anzeige_Element_A_MausEintritt", "Anzeige_Element_A_MausAustritt",
                      "Anzeige_Element_B_MausEintritt", "Anzeige_Element_B_MausAustritt",
                      "Anzeige_MausEintritt"}));
  EXPECT_EQ(view->HoverID(), "");

  // Leaving the window from an element leaves the element first.
  ran_.clear();
  QApplication::sendEvent(a->Widget(), &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view->Form().Widget(), &leave);
  EXPECT_EQ(ran_,
            (std::vector<std::string>{"Anzeige_Element_A_MausEintritt",
                                      "Anzeige_Element_A_MausAustritt", "Anzeige_MausAustritt"}));
  EXPECT_EQ(a->GetSurface()->Image().pixelColor(0, 0), before);
}

TEST_F(ElementEvents, AListClickKeepsOneItemUnlessTheListAllowsMany) {
  for (const char* tag : {"L1", "L1\xFFM"}) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    StartRun();
    AddRoutines({"Anzeige_Element_Klick", "Anzeige_Liste_L1_Klick"});
    auto view = NewView();
    Control* list = Add(*view, ControlKind::kList, tag, {5, 5, 40, 30});
    auto* widget = static_cast<QListWidget*>(list->Widget());
    widget->addItems({"eins", "zwei", "drei"});
    for (int row : {0, 2}) {
      QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                        widget->visualItemRect(widget->item(row)).center());
    }
    const bool many = std::string(tag).size() > 2;
    EXPECT_EQ(widget->selectedItems().size(), many ? 2 : 1) << many;
    EXPECT_TRUE(widget->item(2)->isSelected());
    ASSERT_FALSE(ran_.empty());
    EXPECT_EQ(ran_.back(), "Anzeige_Element_Klick");
    view->Form().Close(forms::unload::kProgram);
  }
  Restart();
  RegisterWindows();
  RegisterWindowCommands();
  StartRun();
  AddRoutine("Anzeige_Liste_Klick");
  auto view = NewView();
  Control* list = Add(*view, ControlKind::kList, "L1", {5, 5, 40, 30});
  auto* widget = static_cast<QListWidget*>(list->Widget());
  widget->addItems({"eins", "zwei"});
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                    widget->visualItemRect(widget->item(1)).center());
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige_Liste_Klick"});
}

TEST_F(ElementEvents, ScrollBarsComboBoxesAndMenuItemsFireTheirLabels) {
  AddRoutines({"Anzeige_Element_Regler_Klick", "Anzeige_Element_Auswahl_Aufgeklappt",
               "Anzeige_Men\xFC_5", "Anzeige_Men\xFC"});
  auto view = NewView();
  Control* bar = Add(*view, ControlKind::kHScroll, "Regler");
  bool pumpingOff = false;
  OnWork("Anzeige_Element_Regler_Klick", [&] { pumpingOff = qz::Run().gNoDoEvents; });
  static_cast<QScrollBar*>(bar->Widget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_TRUE(pumpingOff);
  EXPECT_FALSE(qz::Run().gNoDoEvents);
  EXPECT_EQ(view->ButtonID, "Regler");

  Control* combo = Add(*view, ControlKind::kCombo, "Auswahl");
  static_cast<QComboBox*>(combo->Widget())->addItems({"a", "b"});
  static_cast<QComboBox*>(combo->Widget())->showPopup();
  static_cast<QComboBox*>(combo->Widget())->hidePopup();

  Control* item = view->Form().Load(ControlKind::kMenuItem);
  item->SetTag("5|1");
  view->Form().Events().OnMenuClick(*item);
  EXPECT_EQ(view->ButtonID, "5");
  EXPECT_EQ(ran_,
            (std::vector<std::string>{"Anzeige_Element_Regler_Klick",
                                      "Anzeige_Element_Auswahl_Aufgeklappt", "Anzeige_Men\xFC_5"}));
}

TEST_F(ElementEvents, FocusEventsAndTheGuardOfNestedLostFocus) {
  AddRoutines({"Anzeige_Element_Knopf_Aktiviert", "Anzeige_Element_Knopf_Deaktiviert",
               "Anzeige_Element_Feld_Aktiviert", "Anzeige_Element_Feld_Deaktiviert"});
  auto view = NewView();
  Control* button = Add(*view, ControlKind::kButton, "Knopf");
  Control* field = Add(*view, ControlKind::kText, "Feld\xFFN", {5, 20, 30, 8});
  field->Set("Text", "alt");
  Focus(*view, *button);
  // A lost focus that the lost-focus label itself causes fires nothing.
  OnWork("Anzeige_Element_Knopf_Deaktiviert", [&] { view->Form().Events().OnLostFocus(*field); });
  ran_.clear();
  field->Widget()->setFocus(Qt::TabFocusReason);
  Pump();
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Element_Knopf_Deaktiviert",
                                            "Anzeige_Element_Feld_Aktiviert"}));
  std::string selected;
  field->Get("SelLength", selected);
  EXPECT_EQ(selected, "3");  // "N" selects the whole text on entry
}

TEST_F(ElementEvents, ListKindsReportChangesAndChoicesAsListEvents) {
  AddRoutines({"Anzeige_Element_Auswahl_Klick", "Anzeige_Liste_LW_Klick",
               "Anzeige_Element_Ordner" + kChanged, "Anzeige_Element_Bild_Mausbewegung"});
  auto view = NewView();
  ASSERT_TRUE(view->HasMoveLabel());
  auto* combo = static_cast<QComboBox*>(Add(*view, ControlKind::kCombo, "Auswahl")->Widget());
  auto* drive = static_cast<QComboBox*>(Add(*view, ControlKind::kDriveList, "LW")->Widget());
  Control* folders = Add(*view, ControlKind::kDirList, "Ordner");
  Control* picture = Add(*view, ControlKind::kPicture, "Bild", {5, 40, 20, 20});
  emit combo->activated(0);
  emit drive->activated(0);
  view->Form().Events().OnChange(*folders);
  QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(picture->Widget(), &move);
  EXPECT_EQ(ran_, (std::vector<std::string>{
                      "Anzeige_Element_Auswahl_Klick", "Anzeige_Liste_LW_Klick",
                      "Anzeige_Element_Ordner" + kChanged, "Anzeige_Element_Bild_Mausbewegung"}));
}

TEST_F(ElementEvents, AThousandQueuedMouseMovesEachRunTheMoveLabel) {
  AddRoutine("Anzeige_Mausbewegung");
  auto view = NewView();
  ASSERT_TRUE(view->HasMoveLabel());
  QWidget* window = view->Form().Widget();
  for (int i = 0; i < 1000; ++i) {
    const QPointF at(1 + i % 50, 1 + i % 40);
    QCoreApplication::postEvent(
        window, new QMouseEvent(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton,
                                Qt::NoButton, Qt::NoModifier));
  }
  Pump();
  EXPECT_EQ(ran_.size(), 1000u);
}

TEST_F(ElementEvents, NoLabelRunsWhileACommandRunsOrNoRunIsActive) {
  AddRoutines({"Anzeige_Element_OK_Klick",
               "Anzeige_Gr\xF6\xDF"
               "e"});
  auto view = NewView();
  Control* ok = Add(*view, ControlKind::kButton, "OK");
  qz::Run().gSuppressEvents = true;
  Click(*ok);
  qz::Run().gSuppressEvents = false;
  qz::Run().gRunning = false;
  Click(*ok);
  EXPECT_TRUE(ran_.empty());
  qz::Run().gRunning = true;
  Click(*ok);
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige_Element_OK_Klick"});
}

TEST_F(ElementEvents, ASecondDeferralReplacesTheFirstAndAStoppedRunDropsIt) {
  AddRoutines(
      {"Anzeige_Gr\xF6\xDF"
       "e",
       "Anzeige_Bewegt"});
  auto view = NewView();
  view->Form().Send(forms::msg::kMove);
  FireViewEvent(*view,
                "Gr\xF6\xDF"
                "e",
                kDeferredEvent);
  view->Form().Send(forms::msg::kMove);
  PumpUntil([] { return !DeferredLabelPending(); });
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige_Bewegt"});

  ran_.clear();
  view->Form().Send(forms::msg::kMove);
  qz::Run().gStop = true;
  PumpUntil([] { return !DeferredLabelPending(); });
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(LabelTimer().tag, "");
}

}  // namespace
}  // namespace qz::test
