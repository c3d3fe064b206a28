#pragma once
// clCmdAgent: the built-in plug-in of command 59 ("MS-Agent") and of the system
// variables "MSAgent.*". It drives animated desktop characters through the
// character engine (agent_engine.h), created on first use; without an engine
// every command gives False, every variable "" (but the count of character
// files) and every write is refused.
//
// A command line's options, in their stored order:
//   A character (list number, ID, or ID;file)  B action  T text
//   X Y R H left, top, width, height (default unit)  S sound effects off
//   W wait for the action (at most 30 s)  U unload
// The actions (exact case): Show Hide Activate Speak SpeakWAV Think GestureTo
// MoveTo Play Stop StopAll Interrupt Listen.
#include <QRectF>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "extensions/agent/agent_engine.h"
#include "extensions/plugins/plugin_interface.h"

namespace qz {

class clScriptLine;

class clCmdAgent final : public IQzPlugin1, private AgentEventSink {
 public:
  clCmdAgent();
  ~clCmdAgent() override;
  clCmdAgent(const clCmdAgent&) = delete;
  clCmdAgent& operator=(const clCmdAgent&) = delete;

  bool Init() override;
  bool DoStop() override;
  int16_t CmdNumber() override { return 59; }
  float Version() override { return 2.0f; }
  void GetHelp(std::string&, int32_t&) override {}
  void SetCurrentForm(std::shared_ptr<ScriptView>&) override {}
  bool Execute(const std::string& para) override;
  bool Edit(std::string&) override { return false; }
  bool ComParas(PluginParas& paras) override;
  bool GetShowLine(std::vector<std::string>&, std::string&, std::string&, bool) override {
    return false;
  }
  std::string GetRessource(const std::string&) override { return {}; }
  std::string DoSubst(const std::string& reference, const std::string& args, bool noUi) override;
  bool SetSpecialVar(const std::string& name, const std::string& value) override;
  std::string VarCategory() override { return "MSAgent"; }
  std::string ExtraVarName(int32_t index, std::string& description) override;
  std::string ExtraEventName(int32_t index, std::string& description, std::string& para) override;

  // The character folder: the Windows folder's "MSAgent\Chars\".
  const std::string& CharacterFolder() const { return characterFolder_; }

 private:
  // One command line in the making.
  struct AgentLine {
    bool sound = true;
    bool wait = false;
    std::string action;
    std::string text;
    QRectF place;  // pixels
    bool failed = false;
  };

  bool InitAgents();
  void InstallEngine(std::unique_ptr<IAgentEngine> engine);
  // The ID of the character a name selects, loaded when needed; none when it
  // cannot be loaded.
  std::optional<std::string> LoadCharacter(std::string name);
  // The character files' names without ".acs", in listing order.
  std::vector<std::string> GetCharacterFiles() const;
  void WaitRequest(double seconds);
  // Stops, hides and unloads a character; false when a call failed.
  bool UnloadCharacter(const std::string& id);
  void StopCharacters();
  bool HasCurrent() const { return current_.has_value(); }

  bool TakeOption(char name, const std::string& value, AgentLine& line);
  bool SelectForLine(const std::string& value, AgentLine& line);
  void PerformAction(AgentLine& line);
  template <class Call>
  void Attempt(AgentLine& line, Call call);

  // Variables: the name after "MSAGENT." and its argument.
  std::string ReadVariable(const std::string& name);
  bool WriteVariable(const std::string& name, const std::string& value);
  std::string ReadLastAction(const std::string& sub) const;
  bool SelectByArgument(const std::string& argument);

  // AgentEventSink
  void RequestComplete(int32_t request) override;
  void Click(const std::string& id, int16_t button, int16_t shift, int16_t x, int16_t y) override;
  void DoubleClick(const std::string& id, int16_t button, int16_t shift, int16_t x,
                   int16_t y) override;
  void DragComplete(const std::string& id, int16_t button, int16_t shift, int16_t x,
                    int16_t y) override;
  void Hidden(const std::string& id, int16_t cause) override;
  void Bookmark(int32_t mark) override;
  void IdleStart() override;
  void IdleComplete() override;
  void Command(const std::string& name) override;
  void StoreMouseAction(const std::string& id, int16_t button, int16_t shift, int16_t x, int16_t y);
  void RaiseForCurrent(const std::string& suffix);

  std::unique_ptr<IAgentEngine> agents_;
  std::string characterFolder_;
  std::optional<std::string> current_;
  int32_t lastRequest_ = 0;
  bool requestDone_ = false;
  bool stop_ = false;
  bool controlFailed_ = false;
  struct MouseAction {
    std::string id;
    int16_t x = 0;
    int16_t y = 0;
    int16_t button = 0;
    int16_t shift = 0;
  } lastMouse_;
};

// Runs the first existing of "MSAgent_<id><suffix>", "MSAgent(<id>)<suffix>" and
// "MSAgent<suffix>" as an event label; true when one ran.
bool RaiseAgentEvent(const std::string& id, const std::string& suffix);

}  // namespace qz
