#include "core/substitution/category_dispatch.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <memory>
#include <vector>

#include "core/errors/last_error.h"
#include "core/run/dispatch.h"
#include "core/state/last_message.h"
#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "services/extension_service.h"
#include "services/sysvar_service.h"
#include "support/function_stand_in.h"

namespace qz {
namespace {

struct Case {
  const char* text;
  const char* expected;
};

class CategoryDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany)); }
  void TearDown() override { SetDefaultLocale(previous_); }

  static void Set(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value, true);
  }
  static void ExpectValues(std::initializer_list<Case> cases, bool query = false) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(SubstVars(c.text, query), c.expected);
    }
  }
  // A reader that records what it receives and answers with `answer`.
  CategoryReader Recorder(std::string answer) {
    return [this, answer](CategoryQuery& query) {
      received_.push_back(query);
      return answer;
    };
  }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  QLocale previous_;
  std::vector<CategoryQuery> received_;
};

TEST_F(CategoryDispatchTest, AReaderReceivesThePartsOfTheReference) {
  Dispatch().categories["DATEI"] = Recorder("wert");
  EXPECT_EQ(SubstVars("[Qz.Datei(i).Name$ c:\\A b]"), "wert");
  ASSERT_EQ(received_.size(), 1u);
  const CategoryQuery& query = received_[0];
  EXPECT_EQ(query.category, "DATEI");
  EXPECT_EQ(query.index, "I");
  EXPECT_EQ(query.property, "NAME");
  EXPECT_EQ(query.args, "c:\\A b");
  EXPECT_EQ(query.upperArgs, "C:\\A B");
  EXPECT_EQ(query.reference, "Datei(i).Name$");
  EXPECT_EQ(query.upperReference, "DATEI(I).NAME$");
  EXPECT_EQ(query.preset, "DATEI(I).NAME$");
  EXPECT_FALSE(query.query);
}

TEST_F(CategoryDispatchTest, PresetReadersGiveTheReferenceForAPropertyTheyDoNotKnow) {
  Dispatch().categories["SKRIPT"] = [](CategoryQuery& query) { return query.preset; };
  Dispatch().categories["DRUCKER"] = [](CategoryQuery&) -> std::string {
    RaiseError(err::kIllegalCall);
  };
  Dispatch().categories["DATUM"] = [](CategoryQuery&) -> std::string {
    RaiseError(err::kIllegalCall);
  };
  Set("Datum.Heute", "Variable");
  ExpectValues({
      {"[Qz.FEHLER.XYZ]", "FEHLER.XYZ"},
      {"[Fehler(1).xyz]", "FEHLER(1).XYZ"},
      {"[Skript.Unbekannt]", "SKRIPT.UNBEKANNT"},
      {"[Drucker.Name]", "DRUCKER.NAME"},  // a failing preset reader leaves its preset
      {"[Datum.Heute]", "Variable"},       // a failing reader without one gives no value
  });
}

TEST_F(CategoryDispatchTest, ErrorCategoryReadsTheLastError) {
  LastErrorRecord& error = LastError();
  ExpectValues({{"[Qz.FEHLER.NUMMER]", "0"},
                {"[Qz.FEHLER.ZEILE]", "0"},
                {"[Qz.FEHLER.BEFEHL]", "0"},
                {"[Qz.FEHLER.FEHLERTEXT]x", "x"},
                {"[Qz.FEHLER.BESCHREIBUNG]x", "x"}});
  error.Number = 53;
  error.Description = "Datei nicht gefunden";
  error.Text = "Datei fehlt";
  error.Line = 12;
  error.Command = 8;
  error.Answer = -1;
  error.Time = QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9));
  ExpectValues({
      {"[Qz.FEHLER.NUMMER]", "53"},
      {"[Qz.FEHLER.FEHLERTEXT]", "Datei nicht gefunden"},
      {"[Qz.FEHLER.ZEILE]", "12"},
      {"[Qz.FEHLER.BESCHREIBUNG]", "Datei fehlt"},
      {"[Qz.FEHLER.ZEIT]", "14:05:09"},
      {"[Qz.FEHLER.BEFEHL]", "8"},
      {"[Qz.FEHLER.BEHANDELN]", "-1"},
      {"[Qz.FEHLER.NUMMER(5)]", "53"},
  });
  Dispatch().categories["FEHLER"] = [](CategoryQuery&) { return std::string("registriert"); };
  EXPECT_EQ(SubstVars("[Qz.FEHLER.NUMMER]"), "registriert");  // a registered reader comes first
}

TEST_F(CategoryDispatchTest, SharedReadersAndTheMediaAlias) {
  Dispatch().categories["DISK"] = [](CategoryQuery& query) { return "frei:" + query.index; };
  Dispatch().categories["SOUND"] = [](CategoryQuery& query) { return query.index; };
  ExpectValues({
      {"[Qz.DISK(C).FREI]", "frei:C"},
      {"[Qz.LAUFWERK(C).FREI]", "frei:C"},
      {"[Qz.SOUND(1).STATUS]", "qzsound1"},
      {"[Qz.VIDEO(2).STATUS]", "qzvideo2"},
  });
}

TEST_F(CategoryDispatchTest, ACategoryWithoutItsReaderAnswersAsAnUnknownName) {
  Extensions().PluginDoSubst = [](const std::string& name, const std::string&, bool) {
    return name == "DATEI.NAME" ? std::string("Plug-in") : std::string();
  };
  Set("System.Zeit", "Variable");
  ExpectValues({{"[Datei.Name]", "Plug-in"}, {"[System.Zeit]", "Variable"}});
}

TEST_F(CategoryDispatchTest, QueryModeSkipsSomeReadersAndPassesTheFlagToTheOthers) {
  for (const char* category : {"OLEOBJEKT", "WMI", "STAPEL", "ACTIVEX", "PROGRAMM", "DATEI"}) {
    Dispatch().categories[category] = Recorder("r");
  }
  bool functionCalled = false;
  test::StandInFunctions([&](const std::string&, const std::string&, FunctionCallSite*) {
    functionCalled = true;
    return std::string("f");
  });
  Set("Stapel(s).Abnehmen", "Variable");
  ExpectValues(
      {
          {"[Qz.OLEOBJEKT(o).Wert]", ""},
          {"[Qz.WMI.X]", ""},
          {"[Qz.STAPEL(s).ABNEHMEN]", "Variable"},  // no category value: the variable
          {"[Qz.ACTIVEX(a).X]", ""},
          {"[Qz.FUNKTION.f]", ""},
          {"[Qz.PROGRAMM.X]", "r"},
          {"[Qz.DATEI.X]", "r"},
      },
      true);
  EXPECT_FALSE(functionCalled);
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_TRUE(received_[0].query);
  EXPECT_TRUE(received_[1].query);

  received_.clear();
  EXPECT_EQ(SubstVars("[Qz.STAPEL(s).ABNEHMEN]"), "r");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.f]"), "f");
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_FALSE(received_[0].query);
}

TEST_F(CategoryDispatchTest, MessageEditorAndTheEqualsSign) {
  RecordLastMessage(513, -7, 42);
  bool pluginAsked = false;
  Extensions().PluginDoSubst = [&](const std::string&, const std::string&, bool) {
    pluginAsked = true;
    return std::string("Plug-in");
  };
  Set("Message.X", "Variable");
  Set("=.ABC", "gleich");
  ExpectValues({
      {"[Qz.MESSAGE.NUMMER]", "513"},
      {"[Qz.MESSAGE.LPARAM]", "-7"},
      {"[Qz.MESSAGE.WPARAM]", "42"},
      {"[Qz.MESSAGE.X]", "Variable"},
      {"[Qz.=.ABC]", "gleich"},
      {"[Qz.EDITOR.X]x", "x"},
  });
  EXPECT_FALSE(pluginAsked);  // the three answer themselves
}

TEST_F(CategoryDispatchTest, ParametersOfALabelCall) {
  auto& lists = CurrentScript().Variables->ParaValues;
  ASSERT_TRUE(lists.Add("erster", {"x"}));
  ASSERT_TRUE(lists.Add("zweiter", {"a", "b", "c"}));
  Set("Parameter.4", "Variable");
  ExpectValues({
      {"[Qz.PARAMETER.ANZAHL]", "3"},
      {"[Qz.PARAMETER.2]", "b"},
      {"[Qz.PARAMETER.WERT(2)]", "b"},
      {"[Qz.PARAMETER.WERT(2.6xyz)]", "c"},
      {"[Qz.PARAMETER.3abc]", "c"},
      {"[Qz.PARAMETER.WERT 2]", ""},  // an argument after a blank is not used
      {"[Qz.PARAMETER.4]", ""},       // beyond the list, and the value ends the resolution
      {"[Qz.PARAMETER.0]", ""},
      {"[Qz.PARAMETER(Erster).ANZAHL]", "1"},
      {"[Qz.PARAMETER(erster).1]", "x"},
      {"[Qz.PARAMETER(dritter).1]", ""},
  });
}

// BEFEHLSPARAMETER is read by the array keys of the system variables (their tests).
TEST_F(CategoryDispatchTest, CopyFiles) {
  CurrentScript().Variables->RuntimeVar(2, "/quelle/a.txt");
  CurrentScript().Variables->RuntimeVar(3, "/ziel/a.txt");
  Set("Kopieren.Anders", "Variable");
  ExpectValues({
      {"[Qz.KOPIEREN.QUELLDATEI]", "/quelle/a.txt"},
      {"[Qz.KOPIEREN.ZIELDATEI]", "/ziel/a.txt"},
      {"[Qz.KOPIEREN.ANDERS]", "Variable"},
  });
}

TEST_F(CategoryDispatchTest, ScriptFunctionsGetTheReferenceAndTheArguments) {
  std::vector<std::string> calls;
  test::StandInFunctions([&](const std::string& reference, const std::string& args,
                                     FunctionCallSite*) {
    calls.push_back(reference + "|" + args);
    return std::string("42");
  });
  EXPECT_EQ(SubstVars("[Qz.Funktion.Summe 1;2]"), "42");
  EXPECT_EQ(calls, std::vector<std::string>{"Funktion.Summe|1;2"});
}

// A function reference whose arguments follow a blank, as a call in a loop is
// written: its value is placed as any category value would be, an empty value
// leaves the name to the keywords and the variables, references the function
// takes apart meanwhile change nothing about the one under way, and in query
// mode nothing is called.
TEST_F(CategoryDispatchTest, FunctionReferencesWithArgumentsAfterABlank) {
  std::vector<std::string> calls;
  test::StandInFunctions([&](const std::string& reference, const std::string& args,
                                     FunctionCallSite*) {
    calls.push_back(reference + "|" + args);
    if (args == "leer") return std::string();
    if (args == "selbst") return "[" + reference + "]";
    if (args == "andere") {
      // More references than are kept, each taken apart and read.
      std::string inner;
      for (int n = 0; n < 12; ++n) inner += SubstVars("[Qz.Datei" + std::to_string(n) + ".X y]");
      return "nach " + reference + inner;
    }
    return reference + "|" + args;
  });
  Set("Funktion.Leer", "Variable");
  Set("Zahl", "7");
  ExpectValues({
      {"[Qz.Funktion.Summe 1;2]", "Funktion.Summe|1;2"},
      {"<[Qz.FUNKTION.Summe [Zahl] b]>", "<FUNKTION.Summe|7 b>"},
      {"[Qz.Funktion.Leer leer]", "Variable"},
      {"[Qz.Funktion.Fehlt leer]", ""},
      {"a[Qz.Funktion.Selbst selbst]b", "a[Qz.Funktion.Selbst selbst]b"},
      {"[Qz.Funktion.Nochmal andere]", "nach Funktion.Nochmal"},
      {"[Funktion.Ohne x]", "Funktion.Ohne|x"},
  });
  EXPECT_EQ(calls.size(), 7u);
  calls.clear();
  ExpectValues({{"[Qz.Funktion.Leer x]", "Variable"}, {"[Qz.Funktion.Summe 1]", ""}}, true);
  EXPECT_TRUE(calls.empty());
}

// Contexts main <- objekt <- innen: MUTTERVARIABLEN reads up the chain,
// HAUPTVARIABLEN at its top, and the current context comes back afterwards.
class ContextChainTest : public CategoryDispatchTest {
 protected:
  void SetUp() override {
    CategoryDispatchTest::SetUp();
    main_ = std::make_shared<clScriptContext>();
    middle_ = std::make_shared<clScriptContext>();
    inner_ = std::make_shared<clScriptContext>();
    middle_->ParentContext = main_.get();
    inner_->ParentContext = middle_.get();
    main_->Variables->SetVar("x", "oben", true);
    middle_->Variables->SetVar("x", "mitte", true);
    inner_->Variables->SetVar("x", "innen", true);
    Scripts().gCurrentScript = inner_;
  }

  std::shared_ptr<clScriptContext> main_;
  std::shared_ptr<clScriptContext> middle_;
  std::shared_ptr<clScriptContext> inner_;
};

TEST_F(ContextChainTest, ParentAndMainVariables) {
  ExpectValues({
      {"[x]", "innen"},
      {"[Qz.MUTTERVARIABLEN.x]", "mitte"},
      {"[Qz.MUTTERVARIABLEN(1).x]", "mitte"},
      {"[Qz.MUTTERVARIABLEN(0).x]", "mitte"},
      {"[Qz.MUTTERVARIABLEN(1+1).x]", "oben"},
      {"[Qz.MUTTERVARIABLEN(5).x]", "oben"},
      {"[Qz.MUTTERVARIABLEN(-1).x]", "oben"},
      {"[Qz.HAUPTVARIABLEN.x]", "oben"},
      {"[Qz.MUTTERVARIABLEN(99999).x]", ""},  // no 16-bit number: no value
  });
  EXPECT_EQ(Scripts().gCurrentScript, inner_);
}

TEST_F(ContextChainTest, TheNestedExpansionKeepsTheQueryFlagAndTheCurrentContextComesBack) {
  std::vector<bool> seen;
  std::vector<clScriptContext*> current;
  Dispatch().categories["DATEI"] = [&](CategoryQuery& query) {
    seen.push_back(query.query);
    current.push_back(&CurrentScript());
    RaiseError(err::kIllegalCall);
    return std::string();
  };
  SubstVars("[Qz.HAUPTVARIABLEN.DATEI.X]", true);
  SubstVars("[Qz.MUTTERVARIABLEN.DATEI.X]", false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(current, (std::vector<clScriptContext*>{main_.get(), middle_.get()}));
  EXPECT_EQ(Scripts().gCurrentScript, inner_);
}

TEST_F(CategoryDispatchTest, TheLastResortAsksPlugInsExtensionsAndScriptObjects) {
  std::vector<std::string> asked;
  Extensions().PluginDoSubst = [&](const std::string& name, const std::string& args, bool query) {
    asked.push_back("plug-in " + name + (query ? " query" : ""));
    return name == "PLUG.X" ? "p:" + args : std::string();
  };
  Extensions().ExtensionDoSubst = [&](const std::string& category, const std::string& index,
                                      const std::string& property, const std::string& reference,
                                      bool) {
    asked.push_back("extension " + category + "/" + index + "/" + property + "/" + reference);
    return category == "EXT" ? std::string("e") : std::string();
  };
  clScriptContext* macro = &MacroScript();
  SysVars().ReadObjProp = [&](clScriptContext& context, const std::string& reference, bool& valid) {
    const bool inMacro = &context == macro;
    asked.push_back(std::string(inMacro ? "macro " : "current ") + reference);
    valid = reference.starts_with(inMacro ? "Makro" : "Obj");
    return valid && reference.ends_with("Leer") ? std::string() : std::string("o");
  };
  Set("Obj.Leer", "Variable");
  Set("Keins.X", "Variable");

  EXPECT_EQ(SubstVars("[Plug.x a]"), "p:a");
  EXPECT_EQ(SubstVars("[Ext(1).y]"), "e");
  EXPECT_EQ(SubstVars("[Obj.Farbe]"), "o");
  EXPECT_EQ(SubstVars("[Makro.Farbe]"), "o");
  EXPECT_EQ(SubstVars("[Obj.Leer]"), "");  // the object's empty property, not the variable
  EXPECT_EQ(SubstVars("[Keins.X]"), "Variable");
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "plug-in PLUG.X",
                       "plug-in EXT(1).Y",
                       "extension EXT/1/Y/Ext(1).y",
                       "plug-in OBJ.FARBE",
                       "extension OBJ//FARBE/Obj.Farbe",
                       "current Obj.Farbe",
                       "plug-in MAKRO.FARBE",
                       "extension MAKRO//FARBE/Makro.Farbe",
                       "current Makro.Farbe",
                       "macro Makro.Farbe",
                       "plug-in OBJ.LEER",
                       "extension OBJ//LEER/Obj.Leer",
                       "current Obj.Leer",
                       "plug-in KEINS.X",
                       "extension KEINS//X/Keins.X",
                       "current Keins.X",
                       "macro Keins.X",
                   }));

  asked.clear();
  EXPECT_EQ(SubstVars("[Obj.Farbe]", true), "");
  EXPECT_EQ(asked, std::vector<std::string>{"plug-in OBJ.FARBE query"});  // only the plug-ins
}

}  // namespace
}  // namespace qz
