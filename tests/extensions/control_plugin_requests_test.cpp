// The host requests of plug-in controls, driven as a control drives them: a
// parameter list handed to the handler, read back when it returns.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QVariantMap>
#include <QWidget>
#include <string>
#include <vector>

#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/text/text.h"
#include "support/label_fixture.h"
#include "window_extensions/control_plugins/host_requests.h"
#include "windows/hosting/hosted_controls.h"

namespace qz {
namespace {

// A serialised line: command 60, main parameter "x[y]", options A, B and "=".
const QString kLine = QStringLiteral("60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel");

// A list as the test reads it: each value's text, "-" for no value.
std::vector<std::string> Texts(const QVariantList& list) {
  std::vector<std::string> texts;
  for (const QVariant& value : list) {
    if (!value.isValid()) {
      texts.push_back("-");
    } else if (value.typeId() == QMetaType::Bool) {
      texts.push_back(value.toBool() ? "true" : "false");
    } else {
      texts.push_back(QStringToAnsi(value.toString()));
    }
  }
  return texts;
}

class ControlPluginRequests : public test::LabelFixture {
 protected:
  ControlPluginRequests() {
    AddLabel("Start");
    AddRoutine("Ereignis");
    CurrentScript().Variables->SetVar("wert", "W", true);
    CurrentScript().Variables->SetVar("y", "Y", true);
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const test::DialogEntry& box : Dialogs()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(ControlPluginRequests, EachRequestAnswersInItsPlaces) {
  struct Case {
    const char* request;
    QVariantList params;
    bool running;
    std::vector<std::string> expected;
  };
  const QString quoted = QStringLiteral("\"a,b\" , c");
  const std::vector<Case> cases = {
      {"GetSingleOption",
       {kLine, "B", {}, {}},
       false,
       {"60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel", "B", "3", "[wert]"}},
      {"getsingleoption",
       {kLine, "B", {}, {}},
       true,
       {"60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel", "B", "3", "W"}},
      {"GetSingleOption",
       {kLine, "Z", 7, "alt"},
       false,
       {"60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel", "Z", "0", ""}},
      {"SingleOptionPresent",
       {kLine, "A", {}},
       false,
       {"60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel", "A", "true"}},
      {"SingleOptionPresent",
       {kLine, "Q", {}},
       false,
       {"60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel", "Q", "false"}},
      {"GetNextOption",
       {kLine, {}, {}, 1, {}},
       false,
       {"60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel", "A", "eins", "2", "true"}},
      {"GetNextOption",
       {kLine, {}, {}, 2, {}},
       true,
       {"60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel", "B", "W", "3", "true"}},
      {"GetNextOption",
       {kLine, "n", "v", 4, {}},
       false,
       {"60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel", "n", "v", "4", "false"}},
      {"SplitVarName", {kLine, {}}, false, {"60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel", "ziel"}},
      {"SplitLineO", {kLine, {}}, false, {"xY", "60\t0\t\t x[y]\tAeins\tB[wert]\t=ziel"}},
      {"SplitLine1", {quoted, {}, ",", false}, false, {"\"a,b\"", "c", ",", "false"}},
      {"SplitLine1", {"a , b", {}, ",", true}, false, {"a ", " b", ",", "true"}},
      {"SplitLine1", {" ohne ", {}, ",", false}, false, {"ohne", "", ",", "false"}},
      {"Rechne", {"2*(3+4)", {}}, false, {"2*(3+4)", "14"}},
      {"GetColor", {"$255", {}}, false, {"$255", "255"}},
      {"DoSubst", {"a[wert]b", {}}, false, {"a[wert]b", "aWb"}},
      {"SucheLabel", {"Start", {}}, false, {"Start", "1"}},
      {"SucheLabel", {"Fehlt", {}}, false, {"Fehlt", "-1"}},
      {"Interrupt", {"Ereignis", 1, {}}, true, {"Ereignis", "1", "true"}},
      {"Interrupt", {"Ereignis", 1, {}}, false, {"Ereignis", "1", "false"}},
      {"GetLastEvent", {{}}, false, {"-"}},
      {"Unbekannt", {1, "zwei"}, false, {"1", "zwei"}},
      // The request comes wrapped: the results appear where the control put the
      // arguments, and the first place repeats the second.
      {"UserEvent", {"Interrupt", "Ereignis", 1, {}}, true, {"Ereignis", "Ereignis", "1", "true"}},
      {"UserEvent", {"Rechne", "1+2", {}}, false, {"1+2", "1+2", "3"}},
      {"UserEvent", {"Unbekannt", "x"}, false, {"Unbekannt", "x"}},
  };
  for (const Case& c : cases) {
    qz::Run().gRunning = c.running;
    qz::Run().gMainState.Mode = c.running ? 1 : 0;
    QVariantList params = c.params;
    PluginHostRequest(c.request, params);
    EXPECT_EQ(Texts(params), c.expected) << c.request << " " << Texts(c.params).front();
  }
  EXPECT_EQ(ran_, (std::vector<std::string>{"Ereignis", "Ereignis"}));
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ControlPluginRequests, SetVarStoresTheValueAsPassed) {
  QVariantList params{"neu", "[wert]"};
  PluginHostRequest("SetVar", params);
  EXPECT_EQ(CurrentScript().Variables->GetVar("neu"), "[wert]");
}

TEST_F(ControlPluginRequests, PicturesPrinterAndLastEventComeAsObjects) {
  const std::string picture = tree_.Path() + "/bild.png";
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(picture)));
  for (const char* request : {"GetPicture", "GetPictureHDC"}) {
    QVariantList params{QString::fromStdString(picture), {}};
    PluginHostRequest(request, params);
    ASSERT_EQ(params[1].typeId(), QMetaType::QImage) << request;
    EXPECT_EQ(params[1].value<QImage>().size(), QSize(7, 5)) << request;
  }
  QVariantList missing{QString::fromStdString(tree_.Path() + "/fehlt.png"), "vorher"};
  PluginHostRequest("GetPicture", missing);
  EXPECT_EQ(missing[1].toString(), "vorher");

  QVariantList printer{{}};
  PluginHostRequest("GetPrinter", printer);
  EXPECT_EQ(printer[0].metaType(), QMetaType::fromType<QPrinter*>());

  HostedEvents().gLastObjectEvent = ObjectEventInfo{"Klick", {{"Taste", QVariant(2)}}};
  QVariantList last{{}};
  PluginHostRequest("GetLastEvent", last);
  const QVariantMap record = last[0].toMap();
  EXPECT_EQ(record.value("Name").toString(), "Klick");
  const QVariantMap first = record.value("Parameters").toList().value(0).toMap();
  EXPECT_EQ(first.value("Name").toString(), "Taste");
  EXPECT_EQ(first.value("Value").toInt(), 2);
}

TEST_F(ControlPluginRequests, BadParametersShowTheBoxAndStayUntouched) {
  struct Case {
    const char* request;
    QVariantList params;
  };
  const std::vector<Case> cases = {
      {"GetSingleOption", {kLine, "B"}},
      {"Rechne", {QImage(2, 2, QImage::Format_RGB32), "alt"}},
      {"Interrupt", {"Ereignis", QVariantMap{{"a", 1}}, "alt"}},
      {"Interrupt", {"Ereignis", 40000, "alt"}},
      {"GetNextOption", {kLine, {}, {}, 1.0e12, {}}},
      {"SplitLine1", {"a,b", {}, ","}},
      {"UserEvent", {}},
      {"UserEvent", {"GetColor"}},
      {"SetToContainer", {QVariantList{}, "Fenster.Knopf"}},
  };
  Answer(std::vector<std::string>(cases.size(), "Ignorieren"));
  std::vector<std::string> expectedBoxes;
  for (const Case& c : cases) {
    QVariantList params = c.params;
    PluginHostRequest(c.request, params);
    EXPECT_EQ(params, c.params) << c.request;
    expectedBoxes.push_back(std::string("PlugIn-Ereignis ") + c.request);
  }
  const std::vector<test::DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), expectedBoxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].text.substr(0, expectedBoxes[i].size()), expectedBoxes[i]);
    EXPECT_EQ(boxes[i].title, "Fehler");
  }
}

TEST_F(ControlPluginRequests, ALabelBeyondTheSixteenBitRangeIsAnError) {
  for (int i = 0; i < 32800; ++i) AddLine(test::kWork, 0, "Arbeit");
  AddLabel("Weit");
  Answer({"Ignorieren"});
  QVariantList params{"Weit", "alt"};
  PluginHostRequest("SucheLabel", params);
  EXPECT_EQ(params[1].toString(), "alt");
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].text.substr(0, 26), "PlugIn-Ereignis SucheLabel");
}

TEST_F(ControlPluginRequests, InterruptWhileEventsAreBlockedRunsNothing) {
  StartRun();
  qz::Run().gSuppressEvents = true;
  QVariantList params{"Ereignis", 1, true};
  PluginHostRequest("Interrupt", params);
  EXPECT_FALSE(params[2].toBool());
  EXPECT_TRUE(ran_.empty());
}

TEST_F(ControlPluginRequests, CallErrorIRReportsTheErrorPendingOnEntry) {
  StartRun();
  qz::Run().gError = {53, "Datei nicht gefunden"};
  QVariantList params{"Meldung", "Titel", true, false, {}};
  Answer({"Ignorieren"});
  PluginHostRequest("CallErrorIR", params);
  const std::vector<test::DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Titel");
  EXPECT_NE(boxes[0].text.find("Meldung"), std::string::npos);
  EXPECT_NE(boxes[0].text.find("Datei nicht gefunden"), std::string::npos);
  EXPECT_EQ(params[4].toInt(), 5);
  // Without a pending error and asked only for one, nothing is shown.
  QVariantList quiet{"Meldung", "Titel", true, false, 9};
  PluginHostRequest("CallErrorIR", quiet);
  EXPECT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(quiet[4].toInt(), 0);
}

TEST_F(ControlPluginRequests, SetToContainerWithAnEmptyContainerLeavesTheWidget) {
  QWidget home;
  auto* widget = new QWidget(&home);
  const auto id = static_cast<qint64>(widget->winId());
  QVariantList params{id, ""};
  PluginHostRequest("SetToContainer", params);
  EXPECT_EQ(widget->parentWidget(), &home);
  EXPECT_TRUE(Dialogs().empty());
}

}  // namespace
}  // namespace qz
