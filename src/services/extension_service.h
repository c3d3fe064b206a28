#pragma once
// What the run time asks of plug-ins, extension scripts and foreign code:
// loading, initialising, stopping and resetting them, their commands and values,
// and the shared libraries called into. Neutral until the extension subsystem
// fills the entries.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/dialogs/dialogs.h"
#include "platform/runtime.h"

namespace qz {

class clPropBag;
class clScriptLine;
class clVariablen;

struct ExtensionService {
  // The picture catalog of the extension scripts' context; none without one.
  std::function<const clPropBag*()> ExtensionPictureCatalog = [] {
    return static_cast<const clPropBag*>(nullptr);
  };
  // Creates the plug-in manager and registers the plug-ins.
  std::function<void()> InitPlugins = [] {};
  // Unpacks and installs the plug-ins a stand-alone program ships.
  std::function<void()> InstallEmbeddedPlugins = [] {};
  std::function<void()> PluginsInitAll = [] {};
  std::function<void()> PluginsStopAll = [] {};
  std::function<void()> PluginsReset = [] {};
  // Registers a DLL plug-in file (folder + file name); lastCmd is the highest
  // command number given so far and is updated. False for an invalid plug-in.
  std::function<bool(const std::string& folder, const std::string& fileName, int16_t& lastCmd)>
      PluginAddPBPI = [](const std::string&, const std::string&, int16_t&) { return false; };
  std::function<bool(int command)> PluginExists = [](int) { return false; };
  std::function<void(int command, const std::string& serializedLine)> PluginExecute =
      [](int, const std::string&) {};
  std::function<std::string(const std::string& name, const std::string& args, bool query)>
      PluginDoSubst = [](const std::string&, const std::string&, bool) { return std::string(); };
  std::function<void()> LoadExtensionScripts = [] {};
  std::function<void(bool reset)> ExtensionsInitialize = [](bool) {};
  std::function<void()> ExtensionsPrepareToRun = [] {};
  std::function<bool(const std::string& name)> ExtensionExists = [](const std::string&) {
    return false;
  };
  std::function<void(clScriptLine& line)> ExtensionExecute = [](clScriptLine&) {};
  std::function<std::string(const std::string& category, const std::string& index,
                            const std::string& property, const std::string& reference, bool query)>
      ExtensionDoSubst = [](const std::string&, const std::string&, const std::string&,
                            const std::string&, bool) { return std::string(); };
  // The parameters of the extension command being executed (the BEFEHLSPARAMETER
  // category); nullptr while none runs.
  std::function<clVariablen*()> ParameterObject = [] { return static_cast<clVariablen*>(nullptr); };
  // An assigned name that no category of the writer took, offered to the
  // plug-ins (the whole name, arguments included) and then to the extension
  // scripts (its parts): true when one of them took it.
  std::function<bool(const std::string& name, const std::string& value)> PluginSetSpecialVar =
      [](const std::string&, const std::string&) { return false; };
  std::function<bool(const std::string& category, const std::string& index,
                     const std::string& property, const std::string& value)>
      ExtensionSetProp = [](const std::string&, const std::string&, const std::string&,
                            const std::string&) { return false; };
  std::function<void()> ExtensionsStopAll = [] {};
  // The reader hands a file named as extension script ("Qzt_*") to this receiver.
  std::function<int16_t(std::string& fileName)> AddExtensionScript = [](std::string&) {
    return int16_t{0};
  };
  std::function<void()> InitDllCall = [] {};
  std::function<void()> ClearDllSignatures = [] {};
  std::function<void(int16_t mode)> FreeAllDlls = [](int16_t) {};
  // Calls into shared libraries named by the script: a whole call text, or a
  // named signature with its actual arguments; the function's result as text,
  // "" when no call was made.
  std::function<std::string(const std::string& callText)> CallDllDirect = [](const std::string&) {
    return std::string();
  };
  std::function<std::string(const std::string& name, const std::string& argText)>
      CallDllBySignature = [](const std::string&, const std::string&) { return std::string(); };
  std::function<void(const std::string& name, const std::string& callText)> DefineDllSignature =
      [](const std::string&, const std::string&) {};
  std::function<void(const std::string& name)> FreeDll = [](const std::string&) {};
  std::function<bool()> IsDotNetInstalled = [] { return false; };
  // Runs VBScript ("V") or JScript code; the failing line of the code, else 0.
  // Without a script-language host the call says so in a box and runs nothing.
  std::function<int16_t(const std::string& language, const std::string& code,
                        const std::string& procName, int32_t timeoutMs)>
      RunWindowsScript = [](const std::string&, const std::string&, const std::string&, int32_t) {
        MessageBox("Die gew\xFCnscht Skriptsprache steht nicht zur Verf\xFCgung!", "Fehler",
                   mb::kOk | mb::kIconWarning);
        return int16_t{0};
      };
};

inline ExtensionService& Extensions() { return CurrentState<ExtensionService>(); }

}  // namespace qz
