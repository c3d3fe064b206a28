// The automation layer with the test object plug-in loaded in process: classes
// by ProgID, calls by name and their error numbers, member paths, the fallback
// chains of assignments by part count, and the hosted controls of a window
// (the wrapper's edge cases, Dispose, events with parameters).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "window_extensions/automation/named_calls.h"
#include "window_extensions/automation/object_classes.h"
#include "window_extensions/automation/object_paths.h"
#include "window_extensions/automation/register_automation.h"
#include "windows/hosting/hosted_controls.h"

namespace qz::test {
namespace {

class Automation : public ViewFixture {
 protected:
  Automation() {
    RegisterAutomation();
    LoadObjectPlugins(QUAZOR_PLUGIN_DIR);
  }

  static std::unique_ptr<QObject> Make(const std::string& progId) {
    return std::unique_ptr<QObject>(CreateObjectByProgId(progId, nullptr));
  }
  static std::string Read(QObject* object, const std::string& path, const std::string& args = {}) {
    int error = 0;
    return GetObjectProperty(object, path, args, error);
  }
};

TEST_F(Automation, ProgIdsMatchWithoutCaseAndVersion) {
  const struct {
    const char* progId;
    bool made;
  } cases[] = {
      {"QuazorTest.Collection.1", true}, {"quazortest.collection", true},
      {"QUAZORTEST.COLLECTION.2", true}, {"QuazorTest.Label", true},
      {"QuazorTest.Label.3", true},      {"QuazorTest", false},
      {"Gibt.Es.Nicht", false},          {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Make(c.progId) != nullptr, c.made) << c.progId;
  }
  EXPECT_EQ(ProgIdKey("a.B.12"), "A.B");
  EXPECT_EQ(ProgIdKey("a.B.1x"), "A.B.1X");
  EXPECT_EQ(ProgIdKey("a.B."), "A.B.");
}

TEST_F(Automation, CallsByNameGiveTheClassicErrors) {
  const std::unique_ptr<QObject> collection = Make("QuazorTest.Collection");
  enum Op { kGet, kLet, kCall };
  const struct {
    Op op;
    const char* name;
    std::vector<std::string> args;
    int error;
    const char* text;
  } cases[] = {
      {kGet, "count", {}, 0, "0"},
      {kGet, "COUNT", {"1"}, 450, ""},
      {kGet, "Nope", {}, 438, ""},
      {kGet, "objectName", {}, 438, ""},  // QObject's own members are not offered
      {kLet, "Visible", {"-1"}, 0, ""},
      {kGet, "visible", {}, 0, "True"},
      {kLet, "Visible", {"vielleicht"}, 13, ""},  // a type mismatch
      {kLet, "Count", {"3"}, 450, ""},            // read-only
      {kLet, "Visible", {"1", "2"}, 450, ""},
      {kLet, "Nope", {"1"}, 438, ""},
      {kCall, "twice", {"21"}, 0, "42"},
      {kCall, "Twice", {"2.5"}, 0, "4"},  // rounds half to even: 2
      {kCall, "Twice", {"1,5"}, 0, "4"},  // a decimal comma as well: 2 again
      {kCall, "Twice", {" 3,0 "}, 0, "6"},
      {kCall, "Twice", {"1,5.0"}, 13, ""},  // two decimal marks: no number
      {kCall, "Twice", {"1,2,3"}, 13, ""},
      {kCall, "Twice", {"abc"}, 13, ""},
      {kCall, "Twice", {}, 450, ""},
      {kCall, "Sum", {"1.5", " 2", "+3"}, 0, "6.5"},
      {kCall, "Sum", {"1,5", "2.25", "0,25"}, 0, "4"},
      {kCall, "join", {"a", "b"}, 0, "a|b"},
      {kCall, "deleteLater", {}, 438, ""},
      {kCall, "Nope", {}, 438, ""},
  };
  for (const auto& c : cases) {
    QVariant result;
    int error = 0;
    if (c.op == kGet) error = GetByName(collection.get(), c.name, c.args, result);
    if (c.op == kLet) error = LetByName(collection.get(), c.name, c.args);
    if (c.op == kCall) error = CallByName(collection.get(), c.name, c.args, result);
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(VariantText(result), c.text) << c.name;
  }
  QVariant result;
  EXPECT_EQ(GetByName(nullptr, "Count", {}, result), 438);
}

TEST_F(Automation, MemberPathsWalkObjectValuedMembers) {
  const std::unique_ptr<QObject> label = Make("QuazorTest.Label");
  const struct {
    const char* path;
    const char* args;
    const char* text;
    int error;
  } cases[] = {
      {"Font.Size", "", "8.25", 0},
      {"font.TEXT", "", "Sans", 0},
      {"Items(2).Text", "", "Eintrag 2", 0},
      {"Items( 7 ).Text", "", "Eintrag 7", 0},
      {"Items().Text", "", "", 450},         // called without arguments: Items needs one
      {"Items(1;2;3;4).Text", "", "", 450},  // four arguments call nothing
      {"Items(x).Text", "", "", 13},         // not a number: a type mismatch
      {"Gibtsnicht.Text", "", "", 438},
      {"Caption.Text", "", "", 438},    // a text is no object
      {"Font.Size", "1;2;3;4", "", 0},  // four arguments read nothing
      {"Font", "", "Sans", 0},          // an object reads as its default property
  };
  for (const auto& c : cases) {
    int error = -1;
    EXPECT_EQ(GetObjectProperty(label.get(), c.path, c.args, error), c.text) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
}

TEST_F(Automation, AssignmentsTryLetAndCallByTheirPartCount) {
  const struct {
    const char* path;
    const char* value;
    bool done;
    const char* readPath;
    const char* read;
  } cases[] = {
      {"Title", "x", true, "Title", "property:x"},         // one part: property let first
      {"Quit", "", true, "Quits", "1"},                    // let fails, the call without arguments
      {"Add", "k1;Eins", true, "Items(K1).Text", "Eins"},  // two parts: the method
      {"Sum", "1;2;3", true, "Calls", "1"},
      {"Add", "k2;b;c;d", false, "Count", "0"},  // four parts call nothing
      {"Twice", "1,5", true, "Calls", "1"},
      {"Twice", "zwei", false, "Calls", "0"},
      {"Visible", "-1", true, "Visible", "True"},
      {"Gibtsnicht", "1", false, "Calls", "0"},
      {"Items(k1).Text", "Neu", false, "Count", "0"},  // no item k1 in a fresh collection
  };
  for (const auto& c : cases) {
    const std::unique_ptr<QObject> collection = Make("QuazorTest.Collection");
    EXPECT_EQ(SetObjectProperty(collection.get(), c.path, c.value), c.done) << c.path;
    EXPECT_EQ(Read(collection.get(), c.readPath), c.read) << c.path;
  }
}

TEST_F(Automation, AWalkedPathAssignsTheLastMember) {
  const std::unique_ptr<QObject> label = Make("QuazorTest.Label");
  EXPECT_TRUE(SetObjectProperty(label.get(), "Font.Size", "12.5"));
  EXPECT_EQ(Read(label.get(), "Font.Size"), "12.5");
  EXPECT_TRUE(SetObjectProperty(label.get(), "Font.Size", "1,5"));
  EXPECT_EQ(Read(label.get(), "Font.Size"), "1.5");
  EXPECT_FALSE(SetObjectProperty(label.get(), "Font.Size", "1,5.0"));
  EXPECT_EQ(Read(label.get(), "Font.Size"), "1.5");
  // A picture that cannot be loaded leaves the member as it is and counts as done.
  EXPECT_TRUE(SetObjectProperty(label.get(), "%Picture%", "/gibt/es/nicht.bmp"));
  EXPECT_EQ(Read(label.get(), "PictureWidth"), "0");
}

TEST_F(Automation, TheWrapperKeepsOneControlPerItemId) {
  const std::shared_ptr<F_View> view = NewView();
  clCtlExtWrapper& wrapper = view->objExtW;
  QWidget* window = view->Form().Widget();
  HostContainer* first = wrapper.AddToForm(window, "QuazorTest.Label", "AX__eins");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(wrapper.AddToForm(window, "QuazorTest.Button", "ax__EINS"), first);
  EXPECT_EQ(wrapper.GetCtl("AX__Eins"), first);
  EXPECT_EQ(wrapper.AddToForm(window, "", "AX__eins", true), first);

  EXPECT_EQ(wrapper.AddToForm(window, "Gibt.Es.Nicht", "AX__zwei"), nullptr);
  EXPECT_EQ(wrapper.GetCtl("AX__zwei"), nullptr);
  EXPECT_NE(wrapper.AddToForm(window, "QuazorTest.Button", "AX__zwei"), nullptr);

  const size_t count = wrapper.Count();
  EXPECT_EQ(wrapper.AddToForm(window, "QuazorTest.Label", "AX__drei", true), nullptr);
  EXPECT_EQ(wrapper.Count(), count);
  EXPECT_EQ(wrapper.AddToForm(window, "", "AX__reserviert"), nullptr);
  EXPECT_EQ(wrapper.Count(), count + 1);
  EXPECT_NE(wrapper.AddToForm(window, "QuazorTest.Label", "AX__reserviert"), nullptr);

  EXPECT_FALSE(wrapper.RemoveControl("AX__unbekannt"));
  EXPECT_TRUE(wrapper.RemoveControl("AX__ZWEI"));
  EXPECT_EQ(wrapper.GetCtl("AX__zwei"), nullptr);
}

TEST_F(Automation, ClosingTheWindowDisposesItsControls) {
  qApp->setProperty("quazorTestDisposed", 0);
  const std::shared_ptr<F_View> view = NewView();
  QWidget* window = view->Form().Widget();
  const QPointer<HostContainer> label =
      view->objExtW.AddToForm(window, "QuazorTest.Label", "AX__a");
  view->objExtW.AddToForm(window, "QuazorTest.Label", "AX__b");
  view->objExtW.AddToForm(window, "QuazorTest.Button", "AX__c");  // has no Dispose
  ASSERT_TRUE(label);
  EXPECT_EQ(label->parentWidget(), window);
  view->Form().Close(forms::unload::kProgram);
  Pump();
  EXPECT_EQ(qApp->property("quazorTestDisposed").toInt(), 2);
  EXPECT_EQ(view->objExtW.Count(), 0u);
  // Taken off the window at once, deleted when the event loop comes back.
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->isHidden());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(label);
}

TEST_F(Automation, HostPropertiesAreMillimetresAndTruthValues) {
  const std::shared_ptr<F_View> view = NewView();
  HostContainer* host = view->objExtW.AddToForm(view->Form().Widget(), "QuazorTest.Label", "AX__h");
  ASSERT_NE(host, nullptr);
  const struct {
    const char* name;
    const char* value;
    int error;
    const char* read;
  } cases[] = {
      {"Left", "10.5", 0, "10.5"},      {"top", "-3", 0, "-3"},
      {"Width", "40", 0, "40"},         {"Height", "-2", 0, "0"},
      {"Width", "abc", 450, "40"},      {"Visible", "0", 0, "False"},
      {"Enabled", "False", 0, "False"}, {"ToolTipText", "Tipp", 0, "Tipp"},
      {"Object", "x", 450, ""},         {"Caption", "x", 438, ""},
  };
  for (const auto& c : cases) {
    const std::string arg[1] = {c.value};
    EXPECT_EQ(LetByName(host, c.name, arg), c.error) << c.name;
    EXPECT_EQ(Read(host, c.name), c.read) << c.name;
  }
  EXPECT_EQ(Read(host, "Object.Caption"), "");
  EXPECT_TRUE(SetObjectProperty(host, "Object.Caption", "innen"));
  EXPECT_EQ(Read(host, "Object.Caption"), "innen");
}

TEST_F(Automation, SignalsArriveAsEventsWithTheirParameters) {
  const std::shared_ptr<F_View> view = NewView();
  std::vector<std::string> seen;
  view->objExtW.ObjectEvent = [&](const std::string& id, const ObjectEventInfo& info) {
    std::string entry = id + ":" + info.name;
    for (const ObjectEventParam& param : info.params) {
      entry += " " + param.name + "=" + param.value.toString().toStdString();
    }
    seen.push_back(entry);
  };
  HostContainer* host = view->objExtW.AddToForm(view->Form().Widget(), "QuazorTest.Button", "PI7");
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(SetObjectProperty(host->Control(), "Fire", "abc;-1"));
  auto* button = host->Control()->findChild<QPushButton*>();
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(seen, (std::vector<std::string>{"PI7:Changed text=abc on=true", "PI7:Click"}));
}

TEST_F(Automation, FocusOfAControlRunsTheLabelsOfItsItemId) {
  for (const char* name : {"Anzeige_Element_AX__F_Aktiviert", "Anzeige_Element_AX__F_Deaktiviert",
                           "Anzeige_Element_F_Aktiviert"}) {
    AddRoutine(name);
  }
  StartRun();
  const std::shared_ptr<F_View> view = NewView();
  QWidget* window = view->Form().Widget();
  HostContainer* host = view->objExtW.AddToForm(window, "QuazorTest.Button", "AX__F");
  ASSERT_NE(host, nullptr);
  host->show();
  auto* button = host->Control()->findChild<QPushButton*>();
  auto* other = new QPushButton("anderer", window);
  other->show();
  window->activateWindow();
  PumpUntil([window] { return window->isActiveWindow(); });
  button->setFocus(Qt::OtherFocusReason);
  PumpUntil([button] { return button->hasFocus(); });
  other->setFocus(Qt::TabFocusReason);
  PumpUntil([other] { return other->hasFocus(); });
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Element_AX__F_Aktiviert",
                                            "Anzeige_Element_AX__F_Deaktiviert"}));
}

}  // namespace
}  // namespace qz::test
