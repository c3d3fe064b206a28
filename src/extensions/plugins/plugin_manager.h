#pragma once
// clPluginManager: the registered plug-ins in registration order, each under its
// command number, with the file that implements it. It finds the plug-ins at
// start (AddPlugins), initialises and stops them, and routes the script's plug-in
// commands, plug-in system variables and window changes to them.
//
// Every call into a plug-in is guarded: whatever a plug-in raises is caught and
// that plug-in is skipped. Loops run over a copy of the list, because a plug-in
// may run script labels that reach the manager again (even reset it), and
// PluginCallActive() tells whether such a call is under way.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "extensions/plugins/plugin_interface.h"
#include "platform/runtime.h"

namespace qz {

// What one plug-in says about itself.
struct PluginInfo {
  std::string Name;  // the keyword
  std::string Version;
  std::string Description;
  int32_t Number = 0;
};

// What a discovery takes in beside the built-in agent and the plug-in controls
// that the object plug-ins declare.
struct DiscoveryScope {
  // The plug-in controls that only the display's code makes (when it is loaded).
  bool displayControls = true;
  // The DLL plug-in files.
  bool dllPlugins = true;
};

class clPluginManager {
 public:
  // While true, discovery and registration do nothing.
  bool Locked = false;

  // Finds and registers the plug-ins above lastCmd: the built-in agent, the
  // installed plug-in controls and the DLL plug-in files. The highest command
  // number registered, at least lastCmd.
  int16_t AddPlugins(int16_t lastCmd, DiscoveryScope scope = {});
  // Adds a plug-in under its command number and raises lastCmd to it. False for
  // number 0 and for a number already taken (the first plug-in keeps it).
  bool RegisterPlugin(const std::shared_ptr<IQzPlugin1>& plugin, int16_t& lastCmd);
  // Records the file that implements the plug-in of a command number.
  void RecordFile(int32_t number, const std::string& file);
  // Marks the number's plug-in as a plug-in control, whatever its file is named,
  // and records its library unless the registry named a server file.
  void RecordControl(int32_t number, const std::string& library);
  // Takes a plug-in out of the list (its recorded file stays); always false.
  bool RemovePI(int32_t number);

  std::string PIFilename(int32_t number) const;
  // The keywords of all plug-ins, one a line (CR LF between).
  std::string PIListe() const;
  int32_t PlugInCount() const { return static_cast<int32_t>(plugins_.size()); }
  // By 1-based position; a bad position raises a ScriptFault.
  PluginInfo GetPlugInInfo(int32_t index) const;
  // By command number; empty texts when none has it.
  PluginInfo GetPlugInInfoCmd(int32_t number) const;

  std::shared_ptr<IQzPlugin1> GetPlugin(int32_t number) const;
  // A number up to 50 is a position, a larger one a command number, a text
  // without a leading number a keyword in any case; none when nothing matches.
  std::shared_ptr<IQzPlugin1> GetPluginEx(const std::string& text) const;

  // Runs a plug-in command. An unknown number shows the box that lets the user
  // go on or stop the run. False when nothing ran or the plug-in failed.
  bool Execute(int32_t number, const std::string& para);
  void InitAll();
  // Tells every plug-in that no window is current, then stops it.
  void StopAll();
  // Stops the plug-ins, takes down the hosted plug-in controls and empties the
  // list.
  void Reset();
  // Tells every plug-in the current script window.
  void SetCurrForm();
  // Reads or writes a plug-in system variable: only plug-ins whose category
  // begins with the reference's first letter are asked, in registration order,
  // until one answers.
  std::string DoSubst(const std::string& reference, const std::string& args, bool noUi);
  bool SetSpecialVar(const std::string& name, const std::string& value);
  // True when the plug-in's designer picture could be loaded.
  bool GetDesignerImage(int32_t number);
  // 0 built in, 1 plug-in control, 2 DLL plug-in, -1 above every plug-in number.
  int16_t CmdType(int32_t number) const;

 private:
  struct Entry {
    int32_t number;
    std::shared_ptr<IQzPlugin1> plugin;
  };
  std::vector<Entry> Snapshot() const { return plugins_; }
  // True when a plug-in's category begins with the category's first letter.
  bool AnyAnswersFor(const std::string& category) const;

  std::vector<Entry> plugins_;  // registration order
  std::map<int32_t, std::string> files_;
  std::set<int32_t> controls_;
};

struct ControlPluginMade {
  std::shared_ptr<IQzPlugin1> plugin;
  std::string library;
};

// The seams that the hosts of the other plug-in kinds fill.
struct PluginHosts {
  // Creates and hosts the plug-in control of a number from the programmatic
  // identifier the registry names ("" when it names none); its plug-in object
  // and the library that made it, or no object. Empty until controls can be
  // hosted.
  std::function<ControlPluginMade(int16_t number, const std::string& progId)> CreateControlPlugin;
  // Loads the designer picture of the control hosted for a number.
  std::function<bool(int16_t number)> ControlDesignerImage;
  // Takes down the control hosted for a number (its Dispose runs), so that the
  // next discovery hosts a new one.
  std::function<void(int16_t number)> EndControlPlugin;
};

struct PluginState {
  std::shared_ptr<clPluginManager> gPluginManager;
  PluginHosts hosts;
  // How many plug-in calls are under way (nested through script labels).
  int32_t callDepth = 0;
  // Registers the DLL plug-ins a stand-alone program shipped (after a
  // re-initialisation of the plug-ins).
  std::function<void()> RegisterShipped = [] {};
  // A discovery left for the first use of the plug-ins (StartPluginDiscovery):
  // whether their initialisation for a run is due when they are found.
  struct PendingDiscovery {
    bool runStarted = false;
  };
  std::optional<PendingDiscovery> pending;
};

PluginState& Plugins();

// The manager, once a discovery left for the first use has found the plug-ins;
// none before the plug-ins were first registered.
std::shared_ptr<clPluginManager> PluginManager();
// The manager as it is, without a discovery left for later: none while one is.
std::shared_ptr<clPluginManager> DiscoveredPluginManager();
// Creates a new manager and registers the plug-ins; the highest plug-in number.
int16_t CreatePluginManager(DiscoveryScope scope = {});
bool PluginCallActive();
// Hands the current script window to a plug-in. The window it hands back becomes
// current when it is a loaded script window; an empty or foreign one changes
// nothing.
void PassCurrentForm(IQzPlugin1& plugin);

// Counts a call into a plug-in for PluginCallActive while it lasts.
class PluginCallScope {
 public:
  PluginCallScope();
  ~PluginCallScope();
  PluginCallScope(const PluginCallScope&) = delete;
  PluginCallScope& operator=(const PluginCallScope&) = delete;
};

// The category of a reference: the text before its first ".", cut before a "(",
// in capitals; "" without a ".".
std::string GetVarCategoryPrefix(const std::string& reference);

}  // namespace qz
