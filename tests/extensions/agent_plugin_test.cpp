// The agent plug-in without a character engine (as on Linux) and over a fake
// engine: the command's options in their order, pixel conversion, the waits, the
// unloads, the variables and the three-label event search.
#include "extensions/agent/agent_plugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/number.h"
#include "support/fake_plugins.h"
#include "support/label_fixture.h"
#include "support/script_lines.h"
#include "support/temp_home.h"

namespace qz {
namespace {

using test::FakeAgentEngine;
using test::Line;

// The characters' folder below the Windows folder.
constexpr const char* kChars = "MSAgent/Chars/";

class AgentPluginTest : public test::LabelFixture {
 protected:
  AgentPluginTest() { InstallFakeEngine(); }

  void InstallFakeEngine() {
    AgentHooks().CreateEngine = [this] {
      auto engine = std::make_unique<FakeAgentEngine>(log_);
      engine->loadable = {"Merlin.acs", "Peedy.acs"};
      engine_ = engine.get();
      ++created_;
      return std::unique_ptr<IAgentEngine>(std::move(engine));
    };
    AgentHooks().Seconds = [this] { return clock_; };
    AgentHooks().WaitStep = [this] {
      clock_ += 0.25;  // exact in binary: the step count is exact
      ++steps_;
      if (onStep_) onStep_();
    };
  }
  bool Execute(clCmdAgent& agent, std::initializer_list<std::string> options) {
    return agent.Execute(Line("59", options));
  }
  std::string CharFile(const std::string& name) const {
    return home_.Tree().Path() + "\\MSAgent\\Chars\\" + name + ".acs";
  }

  test::TempHome home_;
  std::vector<std::string> log_;
  FakeAgentEngine* engine_ = nullptr;
  int created_ = 0;
  double clock_ = 0;
  int steps_ = 0;
  std::function<void()> onStep_;
};

TEST_F(AgentPluginTest, DescribesItself) {
  clCmdAgent agent;
  PluginParas paras;
  EXPECT_TRUE(agent.ComParas(paras));
  EXPECT_EQ(paras.Keyword, "MS-Agent");
  EXPECT_EQ(paras.ParaDef, "%O");
  EXPECT_EQ(paras.Comment, "Microsoft Agent-Funktionen");
  EXPECT_EQ(agent.CmdNumber(), 59);
  EXPECT_EQ(agent.Version(), 2.0f);
  EXPECT_EQ(agent.VarCategory(), "MSAgent");
  struct Case {
    int32_t index;
    std::string name;
    std::string description;
  };
  const std::vector<Case> variables = {
      {0, "LS:MSAgent.X", "Hor. Position des aktiven Agenten"},
      {3, "LS:MSAgent.H\xF6he", "H\xF6he des aktiven Agenten"},
      {4, "L:MSAgent.Name", "Name des aktiven Agenten"},
      {11,
       "LS:MSAgent.SprechblasenSchriftgr\xF6\xDF"
       "e",
       "Schriftgr\xF6\xDF"
       "e f\xFCr die Sprechblase"},
      {14, "S:MSAgent.NeuesKommando",
       "Setzen auf Name;Eintrag, um einen neuen Eintrag ins Kontextmen\xFC zusetzen (siehe "
       "Ereignis ::MSAgent_Kommando(X))"},
      {20, "LS:MSAgent.AutoPopupMenu",
       "Bestimmt, ob beim Anklicken des Agenten in der Taskbar das Popupmen\xFC des Agenten "
       "erscheinen soll"},
      {21, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : variables) {
    std::string description;
    EXPECT_EQ(agent.ExtraVarName(c.index, description), c.name) << c.index;
    EXPECT_EQ(description, c.description) << c.index;
  }
  const std::vector<Case> events = {
      {0, "MSAgent_Klick", "Agent angeklickt"},
      {3, "MSAgent_Markierung(X)",
       "Beim Sprechen eines Textes wurde die Markierung X erreicht (einbauen per \\Mrk=X\\)"},
      {7, "MSAgent_LangeweileEnde", "Langeweile beendet - der Agent wird wieder aktiviert"},
      {8, "", ""},
  };
  for (const Case& c : events) {
    std::string description;
    std::string para;
    EXPECT_EQ(agent.ExtraEventName(c.index, description, para), c.name) << c.index;
    EXPECT_EQ(description, c.description) << c.index;
  }
}

TEST_F(AgentPluginTest, WithoutAnEngineCommandsFailQuietlyAndOnlyTheFileCountReads) {
  AgentHooks().CreateEngine = [this] {
    ++created_;
    return std::unique_ptr<IAgentEngine>();
  };
  clCmdAgent agent;
  EXPECT_FALSE(Execute(agent, {"AMerlin", "BShow"}));
  EXPECT_FALSE(Execute(agent, {"BSpeak", "THallo"}));
  EXPECT_TRUE(Dialogs().empty());
  const std::string available =
      "MSAGENT.AGENTVERF\xDC"
      "GBAR";
  EXPECT_EQ(agent.DoSubst(available, "", false), "0");
  home_.Tree().Write(std::string(kChars) + "Merlin.acs", "x");
  home_.Tree().Write(std::string(kChars) + "Peedy.ACS", "x");
  home_.Tree().Write(std::string(kChars) + "liesmich.txt", "x");
  const std::vector<std::pair<std::string, std::string>> reads = {
      {available, "2"},
      {"msagent.agentverf\xFCgbar", "2"},
      {"MSAGENT.AGENTVERF\xDC"
       "GBAR(MERLIN)",
       ""},
      {"MSAGENT.X", ""},
      {"MSAGENT.NAME(1)", ""},
      {"ANDERES.X", ""},
  };
  for (const auto& [reference, value] : reads) {
    EXPECT_EQ(agent.DoSubst(reference, "", false), value) << reference;
  }
  EXPECT_FALSE(agent.SetSpecialVar("MSAGENT.X(MERLIN)", "10"));
  EXPECT_FALSE(agent.SetSpecialVar("MSAGENT.X", "10"));
  EXPECT_FALSE(agent.DoStop());
  EXPECT_EQ(created_, 1);  // a failed creation is not tried again
}

TEST_F(AgentPluginTest, OptionsActInTheirStoredOrder) {
  struct Case {
    std::vector<std::string> options;
    bool result;
    std::vector<std::string> calls;
    int steps = 0;  // wait steps (an unload waits up to a second for the hiding)
  };
  const std::string merlin = "Load Merlin " + CharFile("Merlin");
  const std::vector<Case> cases = {
      {{"AMerlin", "BShow"},
       true,
       {merlin, "Sound on Merlin", "SetGeometry Merlin 10,20 100x120", "Show Merlin"}},
      {{"AMerlin", "X10", "Y20", "BShow"},
       true,
       {merlin, "Sound on Merlin", "SetGeometry Merlin 38,76 100x120", "Show Merlin"}},
      {{"X10", "AMerlin", "BShow"},
       true,
       {merlin, "Sound on Merlin", "SetGeometry Merlin 10,20 100x120", "Show Merlin"}},
      {{"AMerlin", "R30", "H40", "S", "BShow"},
       true,
       {merlin, "Sound off Merlin", "SetGeometry Merlin 10,20 113x151", "Show Merlin"}},
      {{"AMerlin", "Bspeak", "THallo"}, true, {merlin, "Sound on Merlin"}},
      {{"AMerlin", "BSpeak", "THallo"},
       true,
       {merlin, "Sound on Merlin", "Speak Merlin 'Hallo' ''"}},
      {{"AMerlin", "BSpeak", "Tfehlt.wav"},
       true,
       {merlin, "Sound on Merlin", "Speak Merlin 'fehlt.wav' ''"}},
      {{"AMerlin", "BSpeakWAV", "Ta.wav;Hallo"},
       true,
       {merlin, "Sound on Merlin", "Speak Merlin 'Hallo' 'a.wav'"}},
      {{"AMerlin", "BMoveTo", "X10", "Y20"},
       true,
       {merlin, "Sound on Merlin", "MoveTo Merlin 38,76"}},
      {{"AMerlin", "BGestureTo"}, true, {merlin, "Sound on Merlin", "GestureAt Merlin 10,20"}},
      {{"AMerlin", "BPlay", "TWink"}, true, {merlin, "Sound on Merlin", "Play Merlin Wink"}},
      {{"AMerlin", "BThink", "THm"}, true, {merlin, "Sound on Merlin", "Think Merlin Hm"}},
      {{"AMerlin", "BStop"}, true, {merlin, "Sound on Merlin", "Stop Merlin 0"}},
      {{"AMerlin", "BInterrupt"}, true, {merlin, "Sound on Merlin", "Interrupt Merlin 0"}},
      {{"AMerlin", "BStopAll"}, true, {merlin, "Sound on Merlin", "StopAll Merlin"}},
      {{"AMerlin", "BListen"}, true, {merlin, "Sound on Merlin", "Listen Merlin"}},
      {{"AMerlin", "BActivate", "W"}, true, {merlin, "Sound on Merlin", "Activate Merlin"}},
      {{"AMerlin", "S", "U", "BHide"},
       false,
       {merlin, "Sound off Merlin", "StopAll Merlin", "HideFast Merlin", "Unload Merlin"},
       4},
      {{"A\"Held;Merlin\"", "BHide"},
       true,
       {"Load Held " + CharFile("Merlin"), "Sound on Held", "Hide Held"}},
      {{"BShow"}, false, {}},
  };
  for (const Case& c : cases) {
    clCmdAgent agent;
    log_.clear();
    steps_ = 0;
    std::string line = "59\t0\t";
    for (const std::string& option : c.options) line += "\t" + option;
    EXPECT_EQ(agent.Execute(line), c.result) << line;
    EXPECT_EQ(log_, c.calls) << line;
    EXPECT_EQ(steps_, c.steps) << line;
  }
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(AgentPluginTest, SoundFilesAndListNumbersComeFromTheDisk) {
  const std::string wav = tree_.Write("gruss.wav", "RIFF");
  home_.Tree().Write(std::string(kChars) + "Merlin.acs", "x");
  clCmdAgent agent;
  EXPECT_TRUE(Execute(agent, {"A1", "BSpeak", "T" + wav}));
  EXPECT_EQ(log_, (std::vector<std::string>{"Load Merlin " + CharFile("Merlin"), "Sound on Merlin",
                                            "Speak Merlin '' '" + wav + "'"}));
  Answer({"Ignorieren", "Ignorieren"});
  EXPECT_FALSE(Execute(agent, {"A2", "BShow"}));
  EXPECT_FALSE(Execute(agent, {"AUnbekannt", "BShow"}));
  const std::vector<test::DialogEntry> boxes = Dialogs();
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("MS-Agenten nicht verf\xC3\xBCgbar!"), std::string::npos);
}

TEST_F(AgentPluginTest, WaitsEndByTheRequestTheClockOrTheStopFlag) {
  struct Case {
    int completeAfter;  // steps until a request completes; 0: never
    bool ownRequest;    // the completed request is the line's own
    int expectedSteps;
  };
  const std::vector<Case> cases = {{0, true, 120}, {3, true, 3}, {3, false, 120}};
  for (const Case& c : cases) {
    clCmdAgent agent;
    steps_ = 0;
    onStep_ = [&] {
      if (steps_ == c.completeAfter) {
        engine_->sink->RequestComplete(c.ownRequest ? engine_->lastRequest : 999);
      }
    };
    EXPECT_TRUE(Execute(agent, {"AMerlin", "BSpeak", "THallo", "W"}));
    EXPECT_EQ(steps_, c.expectedSteps) << c.completeAfter;
  }
  onStep_ = nullptr;
  clCmdAgent agent;
  ASSERT_TRUE(Execute(agent, {"AMerlin", "BShow"}));
  steps_ = 0;
  EXPECT_FALSE(agent.DoStop());
  EXPECT_EQ(created_, 5);  // the stop replaces the engine
  EXPECT_FALSE(engine_->IsLoaded("Merlin"));
  EXPECT_TRUE(Execute(agent, {"AMerlin", "BSpeak", "THallo", "W"}));
  EXPECT_EQ(steps_, 0);
  agent.Init();
  EXPECT_TRUE(Execute(agent, {"AMerlin", "BSpeak", "THallo", "W"}));
  EXPECT_EQ(steps_, 120);
}

TEST_F(AgentPluginTest, UnloadWithoutACharacterStopsEverything) {
  clCmdAgent fresh;
  EXPECT_FALSE(Execute(fresh, {"U"}));  // nothing loaded yet, and no character to act on
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(created_, 2);  // the stop replaced the engine
  clCmdAgent agent;
  ASSERT_TRUE(Execute(agent, {"AMerlin", "BShow"}));
  ASSERT_TRUE(Execute(agent, {"APeedy", "BShow"}));
  EXPECT_FALSE(Execute(agent, {"AMerlin", "U", "BHide"}));  // Hide finds no character
  EXPECT_FALSE(engine_->IsLoaded("Merlin"));
  EXPECT_TRUE(engine_->IsLoaded("Peedy"));
  Answer({"Ignorieren"});
  EXPECT_FALSE(Execute(agent, {"AFehlt"}));  // no current character any more
  log_.clear();
  const int before = created_;
  EXPECT_FALSE(Execute(agent, {"U"}));
  EXPECT_EQ(log_, (std::vector<std::string>{"StopAll Peedy", "HideFast Peedy", "Unload Peedy"}));
  EXPECT_EQ(created_, before + 1);
}

TEST_F(AgentPluginTest, VariablesReadAndWriteTheCurrentCharacter) {
  clCmdAgent agent;
  EXPECT_EQ(agent.DoSubst("MSAGENT.NAME", "", false), "");
  EXPECT_EQ(agent.DoSubst("MSAGENT.X(MERLIN)", "", false), "2.65");
  engine_->properties["MERLIN"]["LanguageID"] = "1031";
  engine_->properties["MERLIN"]["TTSModeID"] = "";
  engine_->properties["MERLIN"]["Balloon.FontName"] = "Arial";
  engine_->properties["MERLIN"]["AUTOPOPUPMENU"] = "-1";
  const std::vector<std::pair<std::string, std::string>> reads = {
      {"MSAGENT.X", "2.65"},
      {"MSAGENT.Y", "5.29"},
      {"MSAGENT.NAME", "MERLIN"},
      {"msagent.name", "MERLIN"},
      {"MSAGENT.SPRACHE", "1031"},
      {"MSAGENT.SPRACHAUSGABEVERF\xDCGBAR", "0"},
      {"MSAGENT.SPRECHBLASENSCHRIFT", "Arial"},
      {"MSAGENT.EIGENSCHAFTENDIALOG", TruthText(false)},
      {"MSAGENT.AUTOPOPUPMENU", "-1"},
      {"MSAGENT.BESCHREIBUNG", ""},
      {"MSAGENT.LETZTEAKTION.FOO", ""},
      {"MSAGENT.NAME PEEDY", "PEEDY"},
      {"MSAGENT.AGENTVERF\xDCGBAR(MERLIN)", "1"},
      {"MSAGENT.AGENTVERF\xDCGBAR(FEHLT)", ""},
      {"MSAGENT.NAME", ""},
  };
  for (const auto& [reference, value] : reads) {
    EXPECT_EQ(agent.DoSubst(reference, "", false), value) << reference;
  }
  EXPECT_NEAR(StrToNumber(agent.DoSubst("MSAGENT.BREITE(MERLIN)", "", false)), 26.4583, 1e-3);
  EXPECT_NEAR(StrToNumber(agent.DoSubst("MSAGENT.H\xD6HE", "", false)), 31.75, 1e-3);
  engine_->sink->Click("MERLIN", 1, 4, 5, 6);
  EXPECT_EQ(agent.DoSubst("MSAGENT.LETZTEAKTION.ID", "", false), "MERLIN");
  EXPECT_EQ(agent.DoSubst("MSAGENT.LETZTEAKTION.UMSCHALT", "", false), "4");
  EXPECT_EQ(agent.DoSubst("MSAGENT.LETZTEAKTION.Y", "", false), "6");

  struct Write {
    std::string name;
    std::string value;
    bool taken;
    std::string call;  // the engine call it makes; "" none
  };
  const std::vector<Write> writes = {
      {"MSAGENT.X", "10", true, "SetGeometry MERLIN 38,20 100x120"},
      {"msagent.h\xF6he", "40", true, "SetGeometry MERLIN 38,20 100x151"},
      {"MSAGENT.SPRACHE", "0", true, "Set MERLIN LanguageID=1031"},
      {"MSAGENT.SPRACHE", "&H409", true, "Set MERLIN LanguageID=1033"},
      {"MSAGENT.SPRECHBLASENSCHRIFTGR\xD6\xDF"
       "E",
       "12", true, "Set MERLIN Balloon.FontSize=12"},
      {"MSAGENT.NEUESKOMMANDO", "Gruss;Hallo sagen", true, "AddCommand MERLIN Gruss Hallo sagen"},
      {"MSAGENT.AUTOPOPUPMENU", "0", true, "Set MERLIN AUTOPOPUPMENU=0"},
      {"MSAGENT.GESPERRT", "1", false, ""},
      {"ANDERES.X", "1", false, ""},
      {"MSAGENT.NAME(FEHLT)", "x", false, "Load FEHLT " + CharFile("FEHLT")},
  };
  for (const Write& w : writes) {
    agent.DoSubst("MSAGENT.NAME(MERLIN)", "", false);
    log_.clear();
    EXPECT_EQ(agent.SetSpecialVar(w.name, w.value), w.taken) << w.name;
    EXPECT_EQ(log_.empty() ? std::string() : log_.front(), w.call) << w.name;
  }
  agent.DoSubst("MSAGENT.NAME(MERLIN)", "", false);
  EXPECT_TRUE(agent.SetSpecialVar("MSAGENT.EIGENSCHAFTENDIALOG", "1"));
  EXPECT_TRUE(engine_->sheetVisible);
  log_.clear();
  EXPECT_TRUE(agent.SetSpecialVar("MSAGENT.ENTLADEN", ""));
  EXPECT_EQ(log_, (std::vector<std::string>{"Sound off MERLIN", "StopAll MERLIN", "HideFast MERLIN",
                                            "Unload MERLIN"}));
}

TEST_F(AgentPluginTest, EventsRunTheFirstOfThreeLabels) {
  struct Case {
    std::vector<std::string> labels;
    std::string ran;  // "" : none
  };
  const std::vector<Case> cases = {
      {{"MSAgent_Merlin_Klick", "MSAgent(Merlin)_Klick", "MSAgent_Klick"}, "MSAgent_Merlin_Klick"},
      {{"MSAgent(Merlin)_Klick", "MSAgent_Klick"}, "MSAgent(Merlin)_Klick"},
      {{"MSAgent_Klick"}, "MSAgent_Klick"},
      {{"MSAgent_Peedy_Klick"}, ""},
  };
  for (const Case& c : cases) {
    Restart();
    for (const std::string& label : c.labels) AddRoutine(label);
    StartRun();
    EXPECT_EQ(RaiseAgentEvent("Merlin", "_Klick"), !c.ran.empty());
    EXPECT_EQ(ran_, c.ran.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ran});
  }
}

}  // namespace
}  // namespace qz
