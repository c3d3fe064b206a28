#pragma once
// What the run time asks of the file and system services: folders, fonts,
// shortcuts, the custom message box, shutdown, the registry, foreign windows,
// registered window messages, the clipboard, global hooks, the serial port, the
// script timers and the file commands. Neutral until the system subsystem fills the entries.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime.h"

namespace qz {

class clScriptLine;

struct SystemService {
  std::function<bool(const std::string& path)> MakePath = [](const std::string&) { return false; };
  std::function<bool(std::string& path, int16_t& mode)> DeleteDirectory =
      [](std::string&, int16_t&) { return false; };
  std::function<void(const std::string& fontFile, int16_t mode)> InstallFont =
      [](const std::string&, int16_t) {};
  std::function<void(const std::string& target, const std::string& linkName,
                     const std::string& folder, const std::string& icon,
                     const std::string& description, const std::string& arguments, int16_t kind,
                     const std::string& workingDir)>
      CreateShortcut = [](const std::string&, const std::string&, const std::string&,
                          const std::string&, const std::string&, const std::string&, int16_t,
                          const std::string&) {};
  std::function<int(const std::string& text, int32_t style, const std::string& title,
                    const std::string& captions)>
      MsgBoxCustomButtons =
          [](const std::string&, int32_t, const std::string&, const std::string&) { return 0; };
  std::function<void(int16_t mode, int16_t& force)> ShutdownWindows = [](int16_t, int16_t&) {};
  std::function<std::string(int32_t root, const std::string& key, int32_t& index)> EnumRegSubKey =
      [](int32_t, const std::string&, int32_t& index) {
        index = 0;
        return std::string();
      };
  std::function<std::string(int32_t root, const std::string& key, int32_t& index, std::string& data,
                            int32_t& type)>
      EnumRegValue = [](int32_t, const std::string&, int32_t& index, std::string& data, int32_t&) {
        index = 0;
        data.clear();
        return std::string();
      };
  std::function<std::string(int32_t& root, const std::string& key, const std::string& valueName)>
      ReadRegValue = [](int32_t&, const std::string&, const std::string&) { return std::string(); };
  std::function<std::string()> GetForegroundTitle = [] { return std::string(); };
  std::function<std::string(int folder)> GetSpecialFolder = [](int) { return std::string(); };
  std::function<std::string(const std::string& path, std::string& shortPath)> GetLongShortPath =
      [](const std::string& path, std::string& shortPath) {
        shortPath = path;
        return path;
      };
  std::function<std::string(const std::string& startFolder, const std::string& title)>
      BrowseForFolder = [](const std::string&, const std::string&) { return std::string(); };
  // The print dialog on the current printer (flag 64: printer set-up, the choice
  // becomes the current printer); true when confirmed. Selecting a printer by its
  // device name (31 characters, any case); no match changes nothing. The font
  // dialog is FontDialog of the dialog service (platform/dialogs/common_dialogs.h).
  std::function<bool(int32_t& flags)> PrinterDialog = [](int32_t&) { return false; };
  std::function<void(const std::string& deviceName)> SelectPrinter = [](const std::string&) {};
  // The handle of the foreground window; 0 when none is known.
  std::function<int64_t()> GetForegroundWindow = [] { return int64_t{0}; };
  // The number of the window message registered under a name, the same in every
  // instance of the user; 0 when none can be registered.
  std::function<uint32_t(const std::string& name)> RegisterWindowMessage = [](const std::string&) {
    return uint32_t{0};
  };
  std::function<bool(const std::string& format)> IsOwnClipFormatAvailable = [](const std::string&) {
    return false;
  };
  std::function<void(const std::string& format, std::string& text, bool& ok)> GetOwnClipText =
      [](const std::string&, std::string& text, bool& ok) {
        text.clear();
        ok = false;
      };
  std::function<void()> InstallKeyboardHook = [] {};
  std::function<void()> InstallMouseHook = [] {};
  std::function<void()> RemoveKeyboardHook = [] {};
  std::function<void()> RemoveMouseHook = [] {};
  std::function<void()> InstallClipboardViewer = [] {};
  std::function<void()> RemoveClipboardViewer = [] {};
  std::function<void()> UnregisterShellNotify = [] {};
  std::function<void()> CloseComPort = [] {};
  std::function<void()> UnhookAllForms = [] {};
  std::function<void()> TermCardsDll = [] {};
  std::function<void(int16_t& flag)> CleanupTimers = [](int16_t&) {};
  // The file commands that the run loop wraps with steps of its own: write (8) and
  // read (47) return an error number (0 = ok), which the loop reports; the file
  // search (35) gets the expanded start path after the loop reset the search
  // values.
  std::function<int(clScriptLine& line)> WriteFileCmd = [](clScriptLine&) { return 0; };
  std::function<int(clScriptLine& line)> ReadFileCmd = [](clScriptLine&) { return 0; };
  std::function<void(clScriptLine& line, std::string& path)> FileSearchCmd = [](clScriptLine&,
                                                                                std::string&) {};
};

inline SystemService& System() { return CurrentState<SystemService>(); }

}  // namespace qz
