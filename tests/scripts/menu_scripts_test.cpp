// Scripts that build a window's menu bar, read and write its items as elements,
// and show popup menus through the automated dialog service: the log records each
// popup menu with its entries and the answer, and the scripts trace what the
// references and the choice labels saw.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// A window with three menus: Datei (Öffnen, separator, Ende), Bearbeiten (A, B,
// C) and Ansicht (X).
std::vector<std::string> WindowWithMenus() {
  return {
      Line("39", {" Men\xC3\xBC"
                  "s",
                  "GHaupt", "W100", "H60"}),
      Line("50", {" &Datei",
                  "\xC2\xAE&\xC3\x96"
                  "ffnen",
                  "\xC2\xAF"
                  "open"}),
      Line("50", {" &Datei", "\xC2\xAE-"}),
      Line("50", {" &Datei",
                  "\xC2\xAE"
                  "Ende",
                  "\xC2\xAF"
                  "ende"}),
      Line("50", {" Bearbeiten",
                  "\xC2\xAE"
                  "A",
                  "\xC2\xAF"
                  "a"}),
      Line("50", {" Bearbeiten",
                  "\xC2\xAE"
                  "B",
                  "\xC2\xAF"
                  "b"}),
      Line("50", {" Bearbeiten",
                  "\xC2\xAE"
                  "C",
                  "\xC2\xAF"
                  "c"}),
      Line("50", {" Ansicht",
                  "\xC2\xAE"
                  "X",
                  "\xC2\xAF"
                  "x"}),
  };
}

std::string Element(const std::string& id, const std::string& property) {
  return "Anzeige.ELEMENT(" + id + ")." + property;
}
std::string Read(const std::string& id, const std::string& property) {
  return "[Qz." + Element(id, property) + "]";
}

TEST(MenuScripts, MenuItemsAreReadAndWrittenAsElements) {
  struct Case {
    std::string line;  // a line run before the reference ("" none)
    std::string reference;
    std::string value;
  };
  const std::string menu = "MEN\xC3\x9C:";
  const std::vector<Case> cases = {
      {"", Read("open", "TEXT"),
       "&\xC3\x96"
       "ffnen"},
      {"", Read(menu + "102", "TEXT"), "-"},
      {"", Read(menu + "203", "TEXT"), "C"},
      {"", Read(menu + "300", "TEXT"), "Ansicht"},
      {"", Read(menu + "99", "TEXT"), ""},
      {"", Read(menu + "251", "TEXT"), ""},
      {"", Read("\"ende\"", "TEXT"), "Ende"},
      {"", Read("a", "AKTIV") + Read("a", "CHECK") + Read("a", "RADIO"), "100"},
      {Line("50", {" &Datei",
                   "\xC2\xAE\xC3\x96&"
                   "ffnen",
                   "\xC2\xAF"
                   "open",
                   "C1"}),
       Read("open", "TEXT") + "/" + Read("open", "CHECK"),
       "\xC3\x96&"
       "ffnen/1"},
      {Line("50", {" &Datei",
                   "\xC2\xAF"
                   "open"}),
       Read("open", "CHECK"), "0"},
      {Assign(Element("a", "AKTIV"), "0"), Read("a", "AKTIV"), "0"},
      {Assign(Element(menu + "201", "AKTIV"), "1"), Read("a", "AKTIV"), "1"},
      {Assign(Element("b", "TEXT"), "-"), Read(menu + "202", "TEXT"), "-"},
      {Assign(Element("c", "CHECK"), "1"), Read("c", "CHECK"), "1"},
      {Assign(Element("c", "RADIO"), "1"), Read("c", "RADIO") + Read("c", "CHECK"), "11"},
      {Assign(Element("c", "STANDARD"), "1"), Read("c", "STANDARD"), "1"},
      {Assign(Element("c", "MARKIERT"), "1"), Read("c", "MARKIERT"), "1"},
      {Assign(Element(menu + "300", "RECHTS"), "1"), Read(menu + "300", "RECHTS"), "1"},
      {Assign(Element("x", "UMBRUCH"), "1"), Read("x", "UMBRUCH"), "1"},
      {Assign(Element("x", "UMBRUCH"), "0"), Read("x", "UMBRUCH"), "0"},
      // A renamed item keeps its key: the item control takes the new caption.
      {Assign(Element("open", "TEXT"), "Laden"), Read("open", "TEXT"), "Laden"},
      {Assign(Element("\"laden\"", "TEXT"), "Neu"), Read(menu + "101", "TEXT"), "Neu"},
      {Assign(Element("ende", "L\xC3\x96SCHEN"), "1"), Read(menu + "103", "TEXT"), ""},
      {Assign(Element(menu + "99", "TEXT"), "nichts"), Read(menu + "101", "TEXT"), "Neu"},
      {Assign(Element(menu + "251", "TEXT"), "nichts"), Read(menu + "203", "TEXT"), "C"},
      {"", Read("a", "GIBTSNICHT"), ""},
      // An item turned into a separator keeps its key, as by number.
      {"", Read("b", "TEXT") + Read("b", "AKTIV"), "-1"},
      {Line("50", {" &Hilfe",
                   "\xC2\xAE"
                   "Kein",
                   "\xC2\xAF"
                   "kein"}),
       Read("kein", "TEXT"), "Kein"},
      {Assign(Element(menu + "401", "TEXT"), "-"), Read("kein", "TEXT") + Read("kein", "AKTIV"),
       "-1"},
      {Assign(Element("kein", "AKTIV"), "0"), Read(menu + "401", "AKTIV"), "0"},
      {Assign(Element("kein", "TEXT"), "Keins"), Read(menu + "401", "TEXT"), "Keins"},
      {Line("50", {" &Hilfe", "\xC2\xAE-",
                   "\xC2\xAF"
                   "strich"}),
       Read("strich", "TEXT") + Read(menu + "402", "TEXT"), "--"},
  };
  std::vector<std::string> lines = WindowWithMenus();
  std::string expected;
  for (const Case& c : cases) {
    if (!c.line.empty()) lines.push_back(c.line);
    lines.push_back(Trace(c.reference));
    expected += c.value + ";";
  }
  lines.push_back(ShowTraceAndEnd());
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines(lines);
  EXPECT_EQ(ShownTrace(run), expected) << run.err;
}

// The bar lies inside the outer rectangle: the outer height stays what the
// window command set, before and after the bar came, also when a script makes
// its window again with the height it read (as from an INI file at the next
// start), while the inner height gives the bar its room.
TEST(MenuScripts, TheOuterHeightStaysWhatTheWindowCommandSet) {
  const std::string outer = "[Qz.Anzeige.AUSSENH\xC3\x96HE]";
  const std::string inner = "[Qz.Anzeige.INNENH\xC3\x96HE]";
  const std::string menu = Line("50", {" &Datei",
                                       "\xC2\xAE&\xC3\x96"
                                       "ffnen",
                                       "\xC2\xAF"
                                       "open"});
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Line("39", {" Editor", "W100", "H100", "S"}),
      Trace(outer),
      Trace(inner),
      menu,
      Trace(outer),
      Trace(inner),
      Assign("h", outer),
      Line("39", {"U"}),
      Line("39", {" Editor", "W100", "H[h]", "S"}),
      menu,
      Trace(outer),
      ShowTraceAndEnd(),
  });
  const std::vector<double> heights = TracedNumbers(ShownTrace(run));
  ASSERT_EQ(heights.size(), 5u) << run.err;
  EXPECT_NEAR(heights[0], 100, 0.3);
  EXPECT_NEAR(heights[2], 100, 0.3) << "the bar came";
  EXPECT_NEAR(heights[4], 100, 0.3) << "the window made again";
  EXPECT_LT(heights[3], heights[1] - 3) << "the bar's room";
}

TEST(MenuScripts, MenuForAWindowThatDoesNotExistIsReported) {
  ScriptHarness harness;
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.RunLines({
      Line("39", {" Haupt", "GHaupt"}),
      Line("50", {"7Nix", " Datei",
                  "\xC2\xAE"
                  "Eins"}),
      Trace(Read("\"Datei\"", "TEXT") + "/[Qz.Anzeige.ID]"),
      ShowTraceAndEnd(),
  });
  ASSERT_GE(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Men\xC3\xBC");
  EXPECT_EQ(run.dialogs[0].text, "Zielfenster 'Nix' nicht gefunden!");
  EXPECT_EQ(ShownTrace(run), "/Haupt;");
}

// The labels every popup-menu script offers; each traces its own name.
const std::vector<std::string> kChoiceLabels = {
    "PopupMen\xC3\xBC_5", "PopupMen\xC3\xBC_", "PopupMen\xC3\xBC(Datei)_5",
    "PopupMen\xC3\xBC_Datei_3", "PopupMen\xC3\xBC_Datei_"};

TEST(MenuScripts, PopupMenuIsLoggedAnsweredAndRunsTheLabelOfTheChoice) {
  struct Case {
    const char* what;
    std::string items;  // the main parameter
    std::string id;     // option I ("" none)
    std::vector<std::string> answers;
    std::string logged;  // entries as the log shows them
    std::string answer;  // as the log shows it
    std::string trace;   // the label that ran, then POPUPMENÜ
  };
  const std::string sample =
      "\xC3\x96"
      "ffnen\xC2\xB6\xC2\xB6>Fett\xC2\xB6@Gesperrt\xC2\xB6!%ICON_INFO%Info";
  const std::string sampleLogged =
      "\xC3\x96"
      "ffnen|-|>Fett|@Gesperrt|!Info";
  const std::vector<Case> cases = {
      {"number", sample, "", {"5"}, sampleLogged, "5", "PopupMen\xC3\xBC_5;5;"},
      {"ID, label with parentheses",
       sample,
       "Datei",
       {"5"},
       sampleLogged,
       "5",
       "PopupMen\xC3\xBC(Datei)_5;5;"},
      {"ID, caption in any case",
       sample,
       "Datei",
       {"fETT"},
       sampleLogged,
       "3",
       "PopupMen\xC3\xBC_Datei_3;3;"},
      {"ID, dismissed",
       sample,
       "Datei",
       {"<Abbrechen>"},
       sampleLogged,
       "<Abbrechen>",
       "PopupMen\xC3\xBC_Datei_;0;"},
      {"greyed entry dismisses",
       sample,
       "",
       {"4"},
       sampleLogged,
       "<Abbrechen>",
       "PopupMen\xC3\xBC_;0;"},
      {"separator dismisses",
       sample,
       "",
       {"2"},
       sampleLogged,
       "<Abbrechen>",
       "PopupMen\xC3\xBC_;0;"},
      {"no answer left dismisses",
       sample,
       "",
       {},
       sampleLogged,
       "<Abbrechen>",
       "PopupMen\xC3\xBC_;0;"},
      {"no label for the choice", sample, "", {"1"}, sampleLogged, "1", "1;"},
      {"lone percent, lone prefix, last default wins",
       "%abc\xC2\xB6>\xC2\xB6!a\xC2\xB6!b",
       "",
       {"4"},
       "abc|-|a|!b",
       "4",
       "4;"},
      {"trailing line break adds nothing",
       "a\xC2\xB6"
       "b\xC2\xB6",
       "",
       {"b"},
       "a|b",
       "2",
       "2;"},
      {"empty text", "", "", {"1"}, "", "<Abbrechen>", "PopupMen\xC3\xBC_;0;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = {Line("39", {" Haupt", "GHaupt", "W80", "H40"})};
    lines.push_back(c.id.empty() ? Line("54", {" " + c.items, "X5", "Y5"})
                                 : Line("54", {" " + c.items, "I" + c.id}));
    lines.push_back(Trace("[Qz.POPUPMEN\xC3\x9C]"));
    lines.push_back(ShowTraceAndEnd());
    for (const std::string& label : kChoiceLabels) {
      lines.push_back(Label(label));
      lines.push_back(Trace(label));
      lines.push_back(Return());
    }
    ScriptHarness harness;
    harness.SetAnswers(c.answers);
    const ScriptRun run = harness.RunLines(lines);
    ASSERT_GE(run.dialogs.size(), 1u) << run.err;
    const DialogEntry& popup = run.dialogs[0];
    EXPECT_EQ(popup.kind, "PopupMenu");
    EXPECT_EQ(popup.title, c.id);
    EXPECT_EQ(popup.text, c.logged);
    EXPECT_EQ(popup.buttons, c.answer) << "the answer is the log's fourth field";
    EXPECT_EQ(ShownTrace(run), c.trace);
  }
}

TEST(MenuScripts, PopupMenuWithoutWindowUsesTheServiceWindow) {
  ScriptHarness harness;
  harness.SetAnswers({"2"});
  const ScriptRun run = harness.RunLines({
      Line("54", {" eins\xC2\xB6zwei", "B", "X0", "Y0"}),
      Trace("[Qz.POPUPMEN\xC3\x9C]"),
      ShowTraceAndEnd(),
  });
  ASSERT_GE(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "eins|zwei");
  EXPECT_EQ(ShownTrace(run), "2;");
}

// The menu example, run as it stands with a timer put in front of it: the timer's
// label opens the context menu as a right click would, the answer chooses Info,
// and the menu's Ende closes the window, as a user would.
TEST(MenuScripts, MenuExampleOffersItsContextMenuAndEndsByItsMenu) {
  ScriptHarness harness;
  std::ifstream in(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/menus.QZ4",
                   std::ios::binary);
  std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t header = script.find("V81\r\n");
  ASSERT_NE(header, std::string::npos);
  const std::string timer =
      Assign("TIMER(Zu).EREIGNIS", "Zu") + "\r\n" + Assign("TIMER(Zu).START", "300") + "\r\n";
  script.insert(header + 5, timer);
  script += Label("Zu") + "\r\n" + Line("44", {" Kontextmen\xFC"}) + "\r\n" +
            Line("44", {" Anzeige_Men\xFC_ende_Klick"}) + "\r\n" + Return() + "\r\n";
  const std::string path = harness.Folder() + "menues.QZ4";
  std::ofstream(path, std::ios::binary) << script;
  harness.SetAnswers({"Info", "OK"});
  const ScriptRun run = harness.Run({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].kind, "PopupMenu");
  EXPECT_EQ(run.dialogs[0].title, "Bearbeiten");
  EXPECT_EQ(run.dialogs[0].text, "Ausschneiden|Kopieren|Einf\xC3\xBCgen|-|>Fett|!Info");
  EXPECT_EQ(run.dialogs[0].buttons, "6");
  EXPECT_EQ(run.dialogs[1].title, "Info");
}

}  // namespace
}  // namespace qz::test
