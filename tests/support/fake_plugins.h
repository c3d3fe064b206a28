#pragma once
// Stand-ins behind the plug-in interfaces: a plug-in whose answers a test sets and
// whose calls it records, and a character engine that records every call as a
// line ("Show Merlin", "SetGeometry Merlin 38,76 100x120") and lets the test
// raise its events.
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/views/view_registry.h"
#include "extensions/agent/agent_engine.h"
#include "extensions/plugins/plugin_interface.h"
#include "platform/text/text.h"

namespace qz::test {

class FakePlugin : public IQzPlugin1 {
 public:
  FakePlugin(int16_t number, std::string keyword, std::string category = {})
      : number(number), keyword(std::move(keyword)), category(std::move(category)) {}

  int16_t number;
  std::string keyword;
  std::string category;
  float version = 1.0f;
  std::string answer;        // what DoSubst gives
  bool takesWrites = false;  // what SetSpecialVar gives
  bool throws = false;       // every call but CmdNumber and ComParas throws
  std::string helpFile;
  std::vector<std::string>* calls = nullptr;  // where the calls are recorded
  // Runs inside Execute and DoSubst (a label run from the plug-in).
  std::function<void()> during;
  // The window SetCurrentForm hands back; none leaves the argument.
  std::shared_ptr<ScriptView> handBack;
  bool handsBack = false;

  bool Init() override { return Record("Init", true); }
  bool DoStop() override { return Record("DoStop", true); }
  int16_t CmdNumber() override { return number; }
  float Version() override { return version; }
  void GetHelp(std::string& file, int32_t&) override { file = helpFile; }
  void SetCurrentForm(std::shared_ptr<ScriptView>& form) override {
    Record(form ? "SetCurrentForm " + form->Tag() : "SetCurrentForm -", true);
    if (handsBack) form = handBack;
  }
  bool Execute(const std::string& para) override {
    Record("Execute " + para, true);
    if (during) during();
    return true;
  }
  bool Edit(std::string&) override { return false; }
  bool ComParas(PluginParas& paras) override {
    paras.Keyword = keyword;
    paras.Comment = "Beschreibung " + keyword;
    return true;
  }
  bool GetShowLine(std::vector<std::string>&, std::string&, std::string&, bool) override {
    return false;
  }
  std::string GetRessource(const std::string&) override { return {}; }
  std::string DoSubst(const std::string& reference, const std::string& args, bool) override {
    Record("DoSubst " + reference + " " + args, true);
    if (during) during();
    return answer;
  }
  bool SetSpecialVar(const std::string& name, const std::string& value) override {
    return Record("SetSpecialVar " + name + "=" + value, takesWrites);
  }
  std::string VarCategory() override { return category; }
  std::string ExtraVarName(int32_t, std::string&) override { return {}; }
  std::string ExtraEventName(int32_t, std::string&, std::string&) override { return {}; }

 private:
  bool Record(const std::string& call, bool result) {
    if (calls) calls->push_back(keyword + ": " + call);
    if (throws) throw std::runtime_error("plug-in failed");
    return result;
  }
};

class FakeAgentEngine : public IAgentEngine {
 public:
  explicit FakeAgentEngine(std::vector<std::string>& log) : log_(log) {}

  AgentEventSink* sink = nullptr;
  // The characters that files exist for, by file name as the plug-in asks.
  std::vector<std::string> loadable;
  std::map<std::string, QRect> geometry;
  std::map<std::string, std::map<std::string, std::string>> properties;
  bool sheetVisible = false;
  int32_t nextRequest = 1;
  int32_t lastRequest = 0;

  void SetEventSink(AgentEventSink* events) override { sink = events; }
  bool Load(const std::string& id, const std::string& file) override {
    Log("Load " + id + " " + file);
    for (const std::string& known : loadable) {
      if (EndsWithNoCase(file, known)) {
        geometry[id] = QRect(10, 20, 100, 120);
        properties[id]["Name"] = id;
        return true;
      }
    }
    return false;
  }
  bool IsLoaded(const std::string& id) override { return geometry.count(id) != 0; }
  std::vector<std::string> LoadedIds() override {
    std::vector<std::string> ids;
    for (const auto& [id, place] : geometry) ids.push_back(id);
    return ids;
  }
  void Unload(const std::string& id) override {
    Log("Unload " + id);
    Known(id);
    geometry.erase(id);
  }
  int32_t Show(const std::string& id) override { return Request("Show " + id, id); }
  int32_t Hide(const std::string& id, bool fast) override {
    return Request(std::string(fast ? "HideFast " : "Hide ") + id, id);
  }
  int32_t Speak(const std::string& id, const std::string& text, const std::string& sound) override {
    return Request("Speak " + id + " '" + text + "' '" + sound + "'", id);
  }
  int32_t Think(const std::string& id, const std::string& text) override {
    return Request("Think " + id + " " + text, id);
  }
  int32_t GestureAt(const std::string& id, int32_t x, int32_t y) override {
    return Request("GestureAt " + id + " " + std::to_string(x) + "," + std::to_string(y), id);
  }
  int32_t MoveTo(const std::string& id, int32_t x, int32_t y) override {
    return Request("MoveTo " + id + " " + std::to_string(x) + "," + std::to_string(y), id);
  }
  int32_t Play(const std::string& id, const std::string& animation) override {
    return Request("Play " + id + " " + animation, id);
  }
  void Activate(const std::string& id) override { Act("Activate " + id, id); }
  void Stop(const std::string& id, int32_t request) override {
    Act("Stop " + id + " " + std::to_string(request), id);
  }
  void StopAll(const std::string& id) override { Act("StopAll " + id, id); }
  void Interrupt(const std::string& id, int32_t request) override {
    Act("Interrupt " + id + " " + std::to_string(request), id);
  }
  void Listen(const std::string& id) override { Act("Listen " + id, id); }
  void SetSoundEffects(const std::string& id, bool on) override {
    Act(std::string("Sound ") + (on ? "on " : "off ") + id, id);
  }
  QRect Geometry(const std::string& id) override { return Known(id); }
  void SetGeometry(const std::string& id, const QRect& place) override {
    Known(id);
    Log("SetGeometry " + id + " " + std::to_string(place.left()) + "," +
        std::to_string(place.top()) + " " + std::to_string(place.width()) + "x" +
        std::to_string(place.height()));
    geometry[id] = place;
  }
  std::string Property(const std::string& id, const std::string& name) override {
    Known(id);
    const auto found = properties[id].find(name);
    if (found == properties[id].end()) throw std::runtime_error("no such property");
    return found->second;
  }
  void SetProperty(const std::string& id, const std::string& name,
                   const std::string& value) override {
    Known(id);
    if (name == "GESPERRT") throw std::runtime_error("refused");
    Log("Set " + id + " " + name + "=" + value);
    properties[id][name] = value;
  }
  bool PropertySheetVisible() override { return sheetVisible; }
  void SetPropertySheetVisible(bool visible) override { sheetVisible = visible; }
  void AddCommand(const std::string& id, const std::string& name,
                  const std::string& caption) override {
    Act("AddCommand " + id + " " + name + " " + caption, id);
  }

 private:
  QRect Known(const std::string& id) {
    const auto found = geometry.find(id);
    if (found == geometry.end()) throw std::runtime_error("no such character");
    return found->second;
  }
  void Log(const std::string& line) { log_.push_back(line); }
  void Act(const std::string& line, const std::string& id) {
    Known(id);
    Log(line);
  }
  int32_t Request(const std::string& line, const std::string& id) {
    Act(line, id);
    lastRequest = nextRequest++;
    return lastRequest;
  }

  std::vector<std::string>& log_;
};

}  // namespace qz::test
