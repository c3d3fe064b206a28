// The system-variable writer: which owner each assigned name reaches, with a
// recording writer in every slot of the dispatch table and fakes for the
// plug-ins, extensions and script objects; and, through the registered rows,
// the exit code of SYSTEM and the rows whose subsystems have not arrived yet.
#include "sysvars/writer/sysvar_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "commands/variables/assign_cmd.h"
#include "core/state/exit_code.h"
#include "core/state/sys_state.h"
#include "core/views/view_registry.h"
#include "core/writers/writer_table.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/fault.h"
#include "platform/text/text.h"
#include "services/extension_service.h"
#include "services/sysvar_service.h"
#include "support/dialog_automation.h"
#include "support/fake_view.h"
#include "support/temp_tree.h"
#include "support/variable_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

using vartest::VariableTest;

// What a recording writer notes: the route, then key|index|property|arguments|
// parenthesised part.
std::string Parts(const SysVarName& name) {
  return "[" + name.key + "|" + name.index + "|" + name.property + "|" + name.arguments + "|" +
         name.parenArg + "]";
}

class WriterRoutes : public VariableTest {
 protected:
  void SetUp() override {
    VariableTest::SetUp();
    for (std::string_view category : kCategoryRows) {
      if (!category.empty()) RegisterCategoryWriter(category, Recorder(std::string(category)));
    }
    for (std::string_view keyword : kKeywordRows) {
      RegisterKeywordWriter(keyword, Recorder("keyword " + std::string(keyword)));
    }
    SysVarWriterTable& table = SysVarWriters();
    table.windowSetting = Recorder("window");
    table.element = Recorder("element");
    table.shape = [this](const std::string& id, const std::string& property, std::string& value) {
      Note("shape " + id + " " + property + "=" + value);
    };
    Extensions().PluginSetSpecialVar = [this](const std::string& name, const std::string&) {
      Note("plug-in " + name);
      return taker_ == "plug-in";
    };
    Extensions().ExtensionSetProp = [this](const std::string& category, const std::string& index,
                                           const std::string& property, const std::string&) {
      Note("extension " + category + "|" + index + "|" + property);
      return taker_ == "extension";
    };
    SysVars().WriteObjProp = [this](clScriptContext& context, const std::string& path,
                                    const std::string&) {
      const std::string owner = &context == &CurrentScript() ? "object " : "macro object ";
      Note(owner + path);
      return taker_ + " " == owner;
    };
  }

  SysVarWriter Recorder(std::string route) {
    return [this, route](const SysVarName& name, std::string& value, std::string&) {
      Note(route + " " + Parts(name) + "=" + value);
    };
  }
  void Note(const std::string& text) {
    if (!asked_.empty()) asked_ += "; ";
    asked_ += text;
  }

  // Assigns through the writer as the variable context does: the name trimmed and
  // upper-cased, and as written for the script objects.
  bool Write(const std::string& written, std::string value = "v") {
    asked_.clear();
    std::string varName = written;
    std::string original = value;
    return SetSysVar(UpperAnsi(written), value, varName, original);
  }

  std::string asked_;
  std::string taker_;  // the owner of the fall-through chain that takes the name
};

// Every owner of the fall-through chain asked in turn for a name of this
// category, index and property that none of them takes.
std::string Owners(const std::string& fullName, const std::string& category,
                   const std::string& index, const std::string& property,
                   const std::string& written) {
  return "plug-in " + fullName + "; extension " + category + "|" + index + "|" + property +
         "; object " + written + "; macro object " + written;
}

TEST_F(WriterRoutes, TheCategoriesAreComparedInTheirOrder) {
  const std::vector<std::string_view> order = {"DATEI",
                                               "FENSTER",
                                               "SYSTEM",
                                               "SKRIPT",
                                               "PROZESS",
                                               "AUFNAHME",
                                               "ACTIVEX",
                                               "EDITOR",
                                               "PROGRAMM",
                                               "STAPEL",
                                               "FLAGS",
                                               "TIMER",
                                               "VAR",
                                               "DRAGDROP",
                                               "CLIPBOARD",
                                               "STRUKTUR",
                                               "BALLOON",
                                               "OLEOBJEKT",
                                               "BEFEHLSPARAMETER",
                                               "KOPIEREN",
                                               "MUTTERVARIABLEN",
                                               "HAUPTVARIABLEN",
                                               "VIDEO",
                                               "SOUND",
                                               "",
                                               "FEHLER",
                                               "BILDSCHIRM",
                                               "DRUCKER"};
  EXPECT_EQ(std::vector<std::string_view>(kCategoryRows.begin(), kCategoryRows.end()), order);
}

TEST_F(WriterRoutes, EveryCategoryRowReachesItsWriterWithTheNamesParts) {
  for (std::string_view row : kCategoryRows) {
    if (row.empty()) continue;
    const std::string category(row);
    SCOPED_TRACE(category);
    EXPECT_TRUE(Write(category + "(2).Eigenschaft(x)$ ein Argument", "Wert"));
    EXPECT_EQ(asked_, category + " [" + category + "(2).EIGENSCHAFT(X)|2|EIGENSCHAFT(X)|EIN " +
                          "ARGUMENT|]=Wert");
  }
}

struct RouteCase {
  std::string name;  // as written
  std::string asked;
  bool taken;
};

class WriterRouteTable : public WriterRoutes {
 protected:
  void Expect(const std::vector<RouteCase>& cases) {
    for (const RouteCase& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(Write(c.name), c.taken);
      EXPECT_EQ(asked_, c.asked);
    }
  }
};

TEST_F(WriterRouteTable, NamesThatNoCategoryTakesGoThroughTheFallThroughChain) {
  Expect({
      {"Code.Base64Code",
       Owners("CODE.BASE64CODE", "CODE", "", "BASE64CODE", "Code.Base64Code") +
           "; keyword CODE.BASE64CODE [CODE.BASE64CODE||BASE64CODE||]=v",
       true},
      {"Obj(1).Farbe(2) x",
       Owners("OBJ(1).FARBE(2) X", "OBJ", "1", "FARBE(2)", "Obj(1).Farbe(2) x"), false},
      // An index holding a "." and unbalanced parentheses name no category.
      {"MUTTERVARIABLEN(1.5).X",
       Owners("MUTTERVARIABLEN(1.5).X", "MUTTERVARIABLEN(1", "", "5).X", "MUTTERVARIABLEN(1.5).X"),
       false},
      {"DATEI(.X", Owners("DATEI(.X", "DATEI(", "", "X", "DATEI(.X"), false},
      {"DATEI).X", Owners("DATEI).X", "DATEI)", "", "X", "DATEI).X"), false},
      {"DATEIEN.X", Owners("DATEIEN.X", "DATEIEN", "", "X", "DATEIEN.X"), false},
      // The single keywords come last, with the key's parentheses taken out.
      {"Mitte.X(1)", Owners("MITTE.X(1)", "MITTE", "", "X(1)", "Mitte.X(1)"), false},
  });
}

TEST_F(WriterRouteTable, TheOwnerThatTakesANameEndsTheChain) {
  const struct {
    std::string taker;
    std::string asked;
  } cases[] = {
      {"plug-in", "plug-in OBJ.FARBE"},
      {"extension", "plug-in OBJ.FARBE; extension OBJ||FARBE"},
      {"object", "plug-in OBJ.FARBE; extension OBJ||FARBE; object Obj.Farbe"},
      {"macro object", Owners("OBJ.FARBE", "OBJ", "", "FARBE", "Obj.Farbe")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taker);
    taker_ = c.taker;
    EXPECT_TRUE(Write("Obj.Farbe"));
    EXPECT_EQ(asked_, c.asked);
  }
}

TEST_F(WriterRouteTable, SingleKeywordsWithAndWithoutTheQzPrefix) {
  Expect({
      {"Antwort", "keyword ANTWORT [ANTWORT||||]=v", true},
      {"Antwort$", "keyword ANTWORT [ANTWORT||||]=v", true},
      {"Antwort(3) a b", "keyword ANTWORT [ANTWORT|||A B|3]=v", true},
      {"Mitte(A(1)) 2;0;Wort", "keyword MITTE [MITTE|||2;0;WORT|A(1)]=v", true},
      {"Fensternichtschlie\xDF"
       "en",
       "keyword FENSTERNICHTSCHLIE\xDF"
       "EN [FENSTERNICHTSCHLIE\xDF"
       "EN||||]=v",
       true},
      {"Antworten", "", false},
      {"Z\xE4hler", "", false},
      {"Antwort)(", "", false},
      {"", "", false},
      {"$", "", false},
      {" Antwort", "", false},
      // Behind "Qz." a name is a single keyword or nothing: no category, no owner.
      {"Qz.Antwort", "keyword ANTWORT [ANTWORT||ANTWORT||]=v", true},
      {"Qz.Code.Base64Code", "keyword CODE.BASE64CODE [CODE.BASE64CODE||CODE.BASE64CODE||]=v",
       true},
      {"Qz.Datei.X", "", false},
      {"Qz.System.Exitcode", "", false},
      {"QzX.Antwort", Owners("QZX.ANTWORT", "QZX", "", "ANTWORT", "QzX.Antwort"), false},
  });
}

TEST_F(WriterRouteTable, TheVariablePrefixLeavesEveryOtherNameToTheScript) {
  CurrentScript().VarPrefix = true;
  Expect({
      {"Antwort", "", false},
      {"Code.Base64Code", Owners("CODE.BASE64CODE", "CODE", "", "BASE64CODE", "Code.Base64Code"),
       false},
      {"Qz.Antwort", "keyword ANTWORT [ANTWORT||ANTWORT||]=v", true},
      {"Datei.X", "DATEI [DATEI.X||X||]=v", true},
      {"Anzeige.Titel", "window [.TITEL||TITEL||]=v", true},
  });
}

// A name left for good may be remembered as plain by whoever stores it: it must
// stay left with every keyword writer registered and under either prefix
// setting, while a keyword, a dotted or a parenthesised name is asked each time.
TEST_F(WriterRoutes, ANameLeftForGoodIsLeftUnderEveryRegistrationAndSetting) {
  const struct {
    const char* name;
    bool forGood;
  } cases[] = {
      {"X", true},         {"Z\xC4HLER", true},   {"X 5", true},         {"X$", true},
      {"ANTWORTEN", true}, {"ANTWORT", false},     {"ANTWORT 5", false},  {"ANTWORT$", false},
      {"X(1)", false},     {"DATEI.X", false},     {".TITEL", false},     {"QZ.ANTWORT", false},
      {"PFAD", false},     {"AUFRUF", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LeavesToVariablesForGood(c.name), c.forGood);
    if (!c.forGood) continue;
    for (const bool prefix : {false, true}) {
      CurrentScript().VarPrefix = prefix;
      EXPECT_TRUE(LeavesToVariables(c.name));
    }
  }
  CurrentScript().VarPrefix = false;
  EXPECT_FALSE(LeavesToVariables("ANTWORT"));
}

TEST_F(WriterRouteTable, TheDefaultObjectGoesInFrontOfALeadingDot) {
  SysState().DefaultObjects = "OBJ\r\nDATEI";
  Expect({
      {".L\xE4nge", "DATEI [DATEI.L\xC4NGE||L\xC4NGE||]=v", true},
      {"Antwort", "keyword ANTWORT [ANTWORT||||]=v", true},
  });
  SysState().DefaultObjects = "DATEI\r\nOBJ";
  Expect({{".Farbe", Owners(".FARBE", "OBJ", "", "FARBE", ".Farbe"), false}});
  SysState().DefaultObjects = "ANZEIGE";
  Expect({{".Titel", "window [.TITEL||TITEL||]=v", true}});
  SysState().DefaultObjects.clear();
  Expect({{".Titel", "window [.TITEL||TITEL||]=v", true}});
}

TEST_F(WriterRouteTable, WindowSettingsAndTheElementForms) {
  Expect({
      {"Anzeige.Titel", "window [.TITEL||TITEL||]=v", true},
      {"Anzeige.Systemmen\xFC(5) x", "window [.SYSTEMMEN\xDC(5)||SYSTEMMEN\xDC|X|5]=v", true},
      {"Anzeige.Titel)(", "window [.TITEL)(||TITEL)(||]=v", true},
      {".", "window [.||||]=v", true},
      {"Anzeige.Element", "element [.ELEMENT||ELEMENT||]=v", true},
      {"Anzeige.Element(OK)", "element [.ELEMENT(OK)||ELEMENT(OK)|OK|]=v", true},
      {"Anzeige.Element(OK) Abbruch", "element [.ELEMENT(OK)||ELEMENT(OK)|ABBRUCH|]=v", true},
      {"Anzeige.Element-", "element [.ELEMENT-||ELEMENT-||]=v", true},
      {"Anzeige.Elements", "window [.ELEMENTS||ELEMENTS||]=v", true},
      {"Anzeige.Element(OK).Text(3)", "element [.ELEMENT.TEXT(3)||ELEMENT(OK).TEXT(3)|OK|]=v",
       true},
      {"Anzeige.Element(OK).Text Nein", "element [.ELEMENT.TEXT||ELEMENT(OK).TEXT|OK|]=v", true},
      {"Anzeige.Element.Text", "element [.ELEMENT.TEXT||ELEMENT.TEXT|??|]=v", true},
      {"Anzeige.Element.Text OK", "element [.ELEMENT.TEXT||ELEMENT.TEXT|OK|]=v", true},
      {"Anzeige.Designerobjekt(Kreis).Farbe", "shape KREIS FARBE=v", true},
      {"Anzeige.Designerobjekt.Farbe",
       Owners("DESIGNEROBJEKT.FARBE", "", "", "DESIGNEROBJEKT.FARBE",
              "Anzeige.Designerobjekt.Farbe"),
       false},
      // A dotted property of no window form goes on without its leading ".".
      {"Anzeige.Elements.Text",
       Owners("ELEMENTS.TEXT", "", "", "ELEMENTS.TEXT", "Anzeige.Elements.Text"), false},
      {".Code.Base64Code",
       Owners("CODE.BASE64CODE", "", "", "CODE.BASE64CODE", ".Code.Base64Code") +
           "; keyword CODE.BASE64CODE [CODE.BASE64CODE||CODE.BASE64CODE||]=v",
       true},
      // The element forms as single keywords, behind "Qz.": the ID after a blank.
      {"Qz..Element(OK).Text X", "element [.ELEMENT.TEXT||.ELEMENT(OK).TEXT|X|OK]=v", true},
      {"Qz..Elements", "", false},
  });
}

// The ELEMENT forms are told by the bytes: up to "ELEMENT." followed by byte 255.
// (An upper-cased name never holds that byte, so the names are given as they
// reach the writer.)
TEST_F(WriterRouteTable, TheElementFormsEndAtByte255) {
  const struct {
    std::string name;
    std::string asked;
  } cases[] = {
      {".ELEMENT.\xFF", "element [.ELEMENT.\xFF||ELEMENT.\xFF|??|]=v"},
      {".ELEMENT(\xFF.X", "element [.ELEMENT(\xFF.X||ELEMENT(\xFF.X|??|]=v"},
      {".ELEMENT.\xFF\xFF", Owners("ELEMENT.\xFF\xFF", "", "", "ELEMENT.\xFF\xFF", "-")},
      {"QZ..ELEMENT.\xFF", "element [.ELEMENT.\xFF||.ELEMENT.\xFF||]=v"},
      {"QZ..ELEMENT.\xFF\xFF", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asked_.clear();
    std::string value = "v";
    std::string varName = "-";
    std::string original;
    SetSysVar(c.name, value, varName, original);
    EXPECT_EQ(asked_, c.asked);
  }
}

TEST_F(WriterRouteTable, ANamedWindowBecomesCurrentForGood) {
  const auto haupt = testing::LoadFakeView("Haupt");
  const auto zweit = testing::LoadFakeView("Zweit");
  Views().gCurrentView = haupt;
  Expect({{"Anzeige(Zweit).Titel", "window [.TITEL||TITEL||]=v", true}});
  EXPECT_EQ(Views().gCurrentView, zweit);
  Expect({{"Anzeige.Titel", "window [.TITEL||TITEL||]=v", true}});
  EXPECT_EQ(Views().gCurrentView, zweit);
}

TEST_F(WriterRouteTable, AMissingWindowIsReportedAndNothingIsWritten) {
  test::TempTree tree;
  test::AutomatedDialogs dialogs(tree.Path());
  dialogs.Answer("Ignorieren\n");
  const auto haupt = testing::LoadFakeView("Haupt");
  Views().gCurrentView = haupt;
  Expect({{"Anzeige(Neben).Titel", "", true}});
  EXPECT_EQ(Views().gCurrentView, haupt);
  const std::vector<test::DialogEntry> boxes = dialogs.Entries();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Setzen");
  EXPECT_EQ(boxes[0].text, "Zielfenster 'NEBEN' nicht gefunden!");
}

TEST_F(WriterRouteTable, AnEmptySlotPassesTheNameOn) {
  SysVarWriters() = SysVarWriterTable{};
  Expect({
      {"Datei.X", Owners("DATEI.X", "DATEI", "", "X", "Datei.X"), false},
      {"Anzeige.Titel", Owners("ANZEIGE.TITEL", "", "", "TITEL", "Anzeige.Titel"), false},
      {"Anzeige.Element(OK).Text",
       Owners("ANZEIGE.ELEMENT(OK).TEXT", "", "", "ELEMENT(OK).TEXT", "Anzeige.Element(OK).Text"),
       false},
      {"Antwort", "", false},
  });
}

TEST_F(WriterRouteTable, AFailingWriterIsSkippedAndTheNameStillTaken) {
  RegisterCategoryWriter("DATEI", [](const SysVarName&, std::string&, std::string&) {
    throw std::runtime_error("kaputt");
  });
  RegisterKeywordWriter(
      "ANTWORT", [](const SysVarName&, std::string&, std::string&) { RaiseError(err::kOverflow); });
  SysVars().WriteObjProp = [](clScriptContext&, const std::string&, const std::string&) -> bool {
    throw std::runtime_error("kaputt");
  };
  EXPECT_TRUE(Write("Datei.X"));
  EXPECT_TRUE(Write("Antwort"));
  EXPECT_FALSE(Write("Obj.X"));
  EXPECT_EQ(qz::Run().gError.number, 0);
}

TEST_F(WriterRouteTable, NamesOf64KiB) {
  const std::string tail(64 * 1024, 'A');
  EXPECT_TRUE(Write("Datei." + tail));
  EXPECT_EQ(asked_, "DATEI [DATEI." + tail + "||" + tail + "||]=v");
  EXPECT_FALSE(Write(tail));
  EXPECT_TRUE(Write("Anzeige.Element(" + tail + ").Text"));
  EXPECT_EQ(asked_, "element [.ELEMENT.TEXT||ELEMENT(" + tail + ").TEXT|" + tail + "|]=v");
}

// The SYSTEM row with the registered writers: the exit code in the forms a name
// can take. Every name of the category is taken, also one whose property the
// writer does not know.
int32_t ExitCode() { return CurrentState<ExitCodeState>().gExitCode; }

struct ExitCodeCase {
  std::string name;  // upper-cased, as the variable context passes it
  std::string value;
  bool taken;
  int32_t exitCode;  // afterwards; it starts at 0
};

class SystemRowTest : public VariableTest, public ::testing::WithParamInterface<ExitCodeCase> {
 protected:
  void SetUp() override {
    VariableTest::SetUp();
    RegisterSysVars();
    RegisterWindowSysVars();
  }
};

TEST_P(SystemRowTest, TakesTheExitCode) {
  const ExitCodeCase& c = GetParam();
  std::string value = c.value;
  std::string trimmed = c.name;
  std::string original = c.value;
  EXPECT_EQ(SetSysVar(c.name, value, trimmed, original), c.taken) << c.name;
  EXPECT_EQ(ExitCode(), c.exitCode) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SystemRowTest,
    ::testing::Values(ExitCodeCase{"SYSTEM.EXITCODE", "3+4", true, 7},
                      ExitCodeCase{"SYSTEM.EXITCODE$", "7", true, 7},
                      ExitCodeCase{"SYSTEM(1).EXITCODE", "7", true, 7},
                      ExitCodeCase{"SYSTEM.EXITCODE(X)", "7", true, 7},
                      ExitCodeCase{"SYSTEM.EXITCODE MIT ARGUMENTEN", "7", true, 7},
                      ExitCodeCase{"SYSTEM.EXITCODE", "-1", true, -1},
                      ExitCodeCase{"SYSTEM.EXITCODE", "2.5", true, 2},
                      ExitCodeCase{"SYSTEM.EXITCODE", "3.5", true, 4},
                      ExitCodeCase{"SYSTEM.EXITCODE", "3000000000", true, 0},
                      ExitCodeCase{"SYSTEM.EXITCODE)(", "7", true, 0},
                      ExitCodeCase{"QZ.SYSTEM.EXITCODE", "7", false, 0},
                      ExitCodeCase{"SYSTEM.EXITCODES", "7", true, 0},
                      ExitCodeCase{"SYSTEM.XYZ", "7", true, 0},
                      ExitCodeCase{"SYSTEMX.EXITCODE", "7", false, 0},
                      ExitCodeCase{"EXITCODE", "7", false, 0}, ExitCodeCase{"", "7", false, 0}));

TEST_F(VariableTest, AssignmentsReachTheExitCodeThroughTheRegisteredWriter) {
  RegisterSysVars();
  RegisterWindowSysVars();
  clScriptLine line;
  line.SetOption("=", "System.ExitCode");
  line.SetOption(" ", "3+4");
  AssignCmd(line);
  EXPECT_EQ(ExitCode(), 7);
  EXPECT_TRUE(Vars().Vars().empty());

  // Behind "Qz." a category is not recognised: the name becomes a variable.
  line.SetOption("=", "Qz.SYSTEM.EXITCODE");
  line.SetOption(" ", "9");
  AssignCmd(line);
  EXPECT_EQ(ExitCode(), 7);
  EXPECT_EQ(Vars().GetVar("qz.system.exitcode"), "9");
}

// Until their subsystems fill them, the other rows take nothing: those names
// stay simple variables, while the rows registered here take theirs (the
// element route among them, which finds no window here and stores nothing).
TEST_F(VariableTest, RowsNotYetFilledLeaveTheirNamesToTheVariables) {
  RegisterSysVars();
  RegisterWindowSysVars();
  const struct {
    const char* name;
    bool stored;
  } cases[] = {
      {"Datei.L\xE4nge", false},     {"Fenster.Titel", false},    {"Stapel.X", false},
      {"Anzeige.Titel", false},      {"ExterneMeldung", true},    {"Clipboard", false},
      {"Qz..Element.Text", false},   {"Editor.Zeile", false},     {"Kopieren.Ablehnen", false},
      {"Befehlsparameter.X", false}, {"Hauptvariablen.X", false}, {"Antwort", false},
      {"Antwort ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vars().SetVar(c.name, "1");
    EXPECT_EQ(Vars().GetVar(c.name), c.stored ? "1" : "");
  }
}

}  // namespace
}  // namespace qz
