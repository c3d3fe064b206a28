#pragma once
// What the interpreter core asks of the subsystems built on top of it (windows,
// media, system services, system-variable categories, extensions). The core calls
// through these tables only; each subsystem fills its entries in its registration
// function at start-up, tests fill them with fakes. An entry nobody registered
// answers neutrally (empty text, 0, false, nothing done); the neutral answers are
// installed by InstallNeutralServices (services_neutral.cpp), the one list of what
// is not provided yet.
#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "interpreter/command_numbers.h"
#include "platform/text.h"

namespace qz {

class clScriptLine;
class clScriptContext;

// A command handler gets the current line; the result is an error number (0 = ok)
// for the commands whose caller reports it, ignored for the others.
using CommandHandler = std::function<int(clScriptLine& line)>;

// The parts of a dotted reference "CATEGORY(index).PROPERTY args" that a category
// reader receives.
struct CategoryQuery {
  std::string category;   // upper-cased, without "(index)"
  std::string index;      // upper-cased, empty when none; SOUND and VIDEO: the media alias
  std::string property;   // upper-cased
  std::string args;       // argument text as written
  std::string upperArgs;  // the same, upper-cased
  std::string reference;  // as written, without "Qz." and the argument text
  std::string upperReference;
  bool query = false;  // query mode: no dialogs, no errors, no changes
  std::string preset;  // for the readers that fill a preset: the upper-cased reference
};
// Returns the value; readers that fill a preset return the preset for a property
// they do not know.
using CategoryReader = std::function<std::string(CategoryQuery& query)>;

struct Services {
  // Command number -> handler (1..kLastBuiltinCommand). An empty slot does nothing.
  std::array<CommandHandler, kLastBuiltinCommand + 1> commands;
  // Category name (upper-case) -> reader, for the categories of other subsystems.
  std::map<std::string, CategoryReader, std::less<>> categories;

  // Clean-up steps that run preparation and program end call on the neighbours,
  // in registration order (reset gTargetWnd, empty the animation table, ...).
  std::vector<std::function<void()>> onPrepareRun;
  std::vector<std::function<void()>> onStopRun;
  std::vector<std::function<void()>> onQuitProgram;
  // Release steps of the process end that have no entry of their own (extension
  // manager, open print job, the TEMPDATEI file, MIDI player, the remaining
  // extracted files); they run after the plug-ins and libraries are released.
  std::vector<std::function<void()>> onEndProgram;

  // --- Script windows and elements ---
  std::function<void()> CloseAllViews;
  std::function<void()> UnloadStatusWindow;
  std::function<void()> LoadServiceWindow;
  std::function<void()> UnloadServiceWindow;
  std::function<void()> ClearServicePicture;
  // The picture in the service window's scratch picture box: read, and replace.
  std::function<QImage()> ServicePicture;
  std::function<void(const QImage& picture)> SetServicePicture;
  // Empties the drag-and-drop record that window events fill.
  std::function<void()> ResetDragDrop;
  // The modal input box (flags: 1 cancel gives "~~", 2 empty allowed, 4 function
  // keys, 16 password); Default is updated in place.
  std::function<void(std::string& value, const std::string& prompt, const std::string& title,
                     int16_t flags)>
      InputDialog;
  // Title of the foreign window found ("" when none); next continues the search.
  std::function<std::string(const std::string& pattern, bool& next)> FindTargetWindow;
  std::function<void()> RemoveAllBalloons;
  std::function<void()> RemoveAllTrayIcons;
  // Horizontal/vertical scale conversion of the service window (value, from, to).
  std::function<double(double value, int fromMode, int toMode)> ScaleX;
  std::function<double(double value, int fromMode, int toMode)> ScaleY;
  std::function<std::string()> LastDdeText;
  std::function<std::string()> DdeTopicName;

  // --- Graphics, printing and multimedia ---
  std::function<bool(const std::string& name, int32_t& colour, int16_t& flag)> LoadPictureByName;
  std::function<void()> StopAllMedia;
  std::function<void()> CloseVideo;
  std::function<void()> ReleaseCapture;

  // --- Files, registry and system services ---
  std::function<bool(const std::string& path)> MakePath;
  std::function<bool(std::string& path, int16_t& mode)> DeleteDirectory;
  std::function<void(const std::string& fontFile, int16_t mode)> InstallFont;
  std::function<void(const std::string& target, const std::string& linkName,
                     const std::string& folder, const std::string& icon,
                     const std::string& description, const std::string& arguments, int16_t kind,
                     const std::string& workingDir)>
      CreateShortcut;
  std::function<int(const std::string& text, int32_t style, const std::string& title,
                    const std::string& captions)>
      MsgBoxCustomButtons;
  std::function<void(int16_t mode, int16_t& force)> ShutdownWindows;
  std::function<std::string(int32_t root, const std::string& key, int32_t& index)> EnumRegSubKey;
  std::function<std::string(int32_t root, const std::string& key, int32_t& index, std::string& data,
                            int32_t& type)>
      EnumRegValue;
  std::function<std::string(int32_t& root, const std::string& key, const std::string& valueName)>
      ReadRegValue;
  std::function<std::string()> GetForegroundTitle;
  std::function<std::string(int folder)> GetSpecialFolder;
  std::function<std::string(const std::string& path, std::string& shortPath)> GetLongShortPath;
  std::function<std::string(const std::string& startFolder, const std::string& title)>
      BrowseForFolder;
  // The handle of the foreground window; 0 when none is known.
  std::function<int64_t()> GetForegroundWindow;
  // The number of the window message registered under a name, the same in every
  // instance of the user; 0 when none can be registered.
  std::function<uint32_t(const std::string& name)> RegisterWindowMessage;
  std::function<bool(const std::string& format)> IsOwnClipFormatAvailable;
  std::function<void(const std::string& format, std::string& text, bool& ok)> GetOwnClipText;
  std::function<void()> InstallKeyboardHook;
  std::function<void()> InstallMouseHook;
  std::function<void()> RemoveKeyboardHook;
  std::function<void()> RemoveMouseHook;
  std::function<void()> InstallClipboardViewer;
  std::function<void()> RemoveClipboardViewer;
  std::function<void()> UnregisterShellNotify;
  std::function<void()> CloseComPort;
  std::function<void()> UnhookAllForms;
  std::function<void()> TermCardsDll;
  std::function<void(int16_t& flag)> CleanupTimers;

  // --- System-variable categories ---
  // Offered every assigned name first: true when it took the name as a system
  // variable (name upper-cased; trimmedName in its own case).
  std::function<bool(const std::string& name, std::string& value, std::string& trimmedName,
                     std::string& originalValue)>
      SetSysVar;
  std::function<std::string(const std::string& reference, const std::string& args)>
      CallScriptFunction;
  std::function<std::string(const std::string& element, const std::string& property,
                            const std::string& id)>
      SubstElementProps;
  // The colour dialog starting at colour; the chosen colour, cancelled set on Cancel.
  std::function<int32_t(int32_t colour, bool& cancelled)> PickColor;
  // A property path of a script object ("Obj.Farbe(2)") read in a script context;
  // valid tells whether the context holds such an object.
  std::function<std::string(clScriptContext& context, const std::string& reference, bool& valid)>
      ReadObjProp;

  // --- Extensions, plug-ins and foreign code ---
  std::function<void()> InitPlugins;  // creates the plug-in manager and registers plug-ins
  std::function<void()> PluginsInitAll;
  std::function<void()> PluginsStopAll;
  std::function<void()> PluginsReset;
  // Registers a DLL plug-in file (folder + file name); lastCmd is the highest
  // command number given so far and is updated. False for an invalid plug-in.
  std::function<bool(const std::string& folder, const std::string& fileName, int16_t& lastCmd)>
      PluginAddPBPI;
  std::function<bool(int command)> PluginExists;
  std::function<void(int command, const std::string& serializedLine)> PluginExecute;
  std::function<std::string(const std::string& name, const std::string& args, bool query)>
      PluginDoSubst;
  std::function<void()> LoadExtensionScripts;
  std::function<void(bool reset)> ExtensionsInitialize;
  std::function<void()> ExtensionsPrepareToRun;
  std::function<bool(const std::string& name)> ExtensionExists;
  std::function<void(clScriptLine& line)> ExtensionExecute;
  std::function<std::string(const std::string& category, const std::string& index,
                            const std::string& property, const std::string& reference, bool query)>
      ExtensionDoSubst;
  // The parameter of the extension command being executed under a key or special
  // key of its array; empty when there is none.
  std::function<std::string(const std::string& key)> ExtensionCommandParameter;
  std::function<void()> ExtensionsStopAll;
  // The reader hands a file named as extension script ("Qzt_*") to this receiver.
  std::function<int16_t(std::string& fileName)> AddExtensionScript;
  std::function<void()> InitDllCall;
  std::function<void()> ClearDllSignatures;
  std::function<void(int16_t mode)> FreeAllDlls;
  std::function<int16_t(const std::string& language, const std::string& code,
                        const std::string& procName, int32_t timeoutMs)>
      RunWindowsScript;
};

// Fills every entry with its neutral answer.
void InstallNeutralServices(Services& services);

// The services of the current runtime (neutral until a subsystem registers).
Services& Svc();

}  // namespace qz
