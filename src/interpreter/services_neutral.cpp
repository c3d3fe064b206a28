// The neutral answers of every service nobody has registered yet. A subsystem
// that provides a service registers it in its own registration function and the
// line here stays as the answer for runs without that subsystem (tests).
#include "interpreter/runtime.h"
#include "interpreter/services.h"

namespace qz {
namespace {

struct ServicesState {
  ServicesState() { InstallNeutralServices(services); }
  Services services;
};

}  // namespace

Services& Svc() { return Rt().Get<ServicesState>().services; }

void InstallNeutralServices(Services& s) {
  s.commands = {};
  s.categories.clear();
  s.onPrepareRun.clear();
  s.onStopRun.clear();
  s.onQuitProgram.clear();
  s.onEndProgram.clear();

  // Script windows and elements.
  s.CloseAllViews = [] {};
  s.UnloadStatusWindow = [] {};
  s.LoadServiceWindow = [] {};
  s.UnloadServiceWindow = [] {};
  s.ClearServicePicture = [] {};
  s.ServicePicture = [] { return QImage(); };
  s.SetServicePicture = [](const QImage&) {};
  s.ResetDragDrop = [] {};
  s.InputDialog = [](std::string&, const std::string&, const std::string&, int16_t) {};
  s.FindTargetWindow = [](const std::string&, bool&) { return std::string(); };
  s.RemoveAllBalloons = [] {};
  s.RemoveAllTrayIcons = [] {};
  s.ScaleX = [](double value, int, int) { return value; };
  s.ScaleY = [](double value, int, int) { return value; };
  s.LastDdeText = [] { return std::string(); };
  s.DdeTopicName = [] { return std::string(); };

  // Graphics, printing and multimedia.
  s.LoadPictureByName = [](const std::string&, int32_t&, int16_t&) { return false; };
  s.StopAllMedia = [] {};
  s.CloseVideo = [] {};
  s.ReleaseCapture = [] {};

  // Files, registry and system services.
  s.MakePath = [](const std::string&) { return false; };
  s.DeleteDirectory = [](std::string&, int16_t&) { return false; };
  s.InstallFont = [](const std::string&, int16_t) {};
  s.CreateShortcut = [](const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&, int16_t,
                        const std::string&) {};
  s.MsgBoxCustomButtons = [](const std::string&, int32_t, const std::string&,
                             const std::string&) { return 0; };
  s.ShutdownWindows = [](int16_t, int16_t&) {};
  s.EnumRegSubKey = [](int32_t, const std::string&, int32_t& index) {
    index = 0;
    return std::string();
  };
  s.EnumRegValue = [](int32_t, const std::string&, int32_t& index, std::string& data, int32_t&) {
    index = 0;
    data.clear();
    return std::string();
  };
  s.ReadRegValue = [](int32_t&, const std::string&, const std::string&) { return std::string(); };
  s.GetForegroundTitle = [] { return std::string(); };
  s.GetSpecialFolder = [](int) { return std::string(); };
  s.GetLongShortPath = [](const std::string& path, std::string& shortPath) {
    shortPath = path;
    return path;
  };
  s.BrowseForFolder = [](const std::string&, const std::string&) { return std::string(); };
  s.GetForegroundWindow = [] { return int64_t{0}; };
  s.RegisterWindowMessage = [](const std::string&) { return uint32_t{0}; };
  s.IsOwnClipFormatAvailable = [](const std::string&) { return false; };
  s.GetOwnClipText = [](const std::string&, std::string& text, bool& ok) {
    text.clear();
    ok = false;
  };
  s.InstallKeyboardHook = [] {};
  s.InstallMouseHook = [] {};
  s.RemoveKeyboardHook = [] {};
  s.RemoveMouseHook = [] {};
  s.InstallClipboardViewer = [] {};
  s.RemoveClipboardViewer = [] {};
  s.UnregisterShellNotify = [] {};
  s.CloseComPort = [] {};
  s.UnhookAllForms = [] {};
  s.TermCardsDll = [] {};
  s.CleanupTimers = [](int16_t&) {};

  // System-variable categories: nothing is a system variable yet.
  s.SetSysVar = [](const std::string&, std::string&, std::string&, std::string&) {
    return false;
  };
  s.CallScriptFunction = [](const std::string&, const std::string&) { return std::string(); };
  s.SubstElementProps = [](const std::string&, const std::string&, const std::string&) {
    return std::string();
  };
  s.PickColor = [](int32_t colour, bool& cancelled) {
    cancelled = true;
    return colour;
  };
  s.ReadObjProp = [](clScriptContext&, const std::string&, bool& valid) {
    valid = false;
    return std::string();
  };

  // Extensions, plug-ins and foreign code.
  s.InitPlugins = [] {};
  s.PluginsInitAll = [] {};
  s.PluginsStopAll = [] {};
  s.PluginsReset = [] {};
  s.PluginAddPBPI = [](const std::string&, const std::string&, int16_t&) { return false; };
  s.PluginExists = [](int) { return false; };
  s.PluginExecute = [](int, const std::string&) {};
  s.PluginDoSubst = [](const std::string&, const std::string&, bool) { return std::string(); };
  s.LoadExtensionScripts = [] {};
  s.ExtensionsInitialize = [](bool) {};
  s.ExtensionsPrepareToRun = [] {};
  s.ExtensionExists = [](const std::string&) { return false; };
  s.ExtensionExecute = [](clScriptLine&) {};
  s.ExtensionDoSubst = [](const std::string&, const std::string&, const std::string&,
                          const std::string&, bool) { return std::string(); };
  s.ExtensionCommandParameter = [](const std::string&) { return std::string(); };
  s.ExtensionsStopAll = [] {};
  s.AddExtensionScript = [](std::string&) { return int16_t{0}; };
  s.InitDllCall = [] {};
  s.ClearDllSignatures = [] {};
  s.FreeAllDlls = [](int16_t) {};
  s.RunWindowsScript = [](const std::string&, const std::string&, const std::string&, int32_t) {
    return int16_t{0};
  };
}

}  // namespace qz
