#include "extensions/dll_plugins/cmd_pbpi.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/views/view_registry.h"
#include "extensions/dll_calls/dll_library_table.h"
#include "extensions/dll_plugins/dll_callback.h"
#include "extensions/dll_plugins/plugin_desktop_hooks.h"
#include "extensions/dll_plugins/plugin_handshake.h"
#include "extensions/plugins/plugin_manager.h"
#include "extensions/plugins/reference_arguments.h"
#include "model/script/script_line.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "quazor_plugin.h"
#include "reader/file_search.h"

namespace qz {
namespace {

constexpr float kVersionScale = 10000.0F;
constexpr int32_t kNoUiTrue = -1;

// n spaces and a NUL: the n writable bytes a plug-in may fill.
std::vector<char> PluginBuffer(size_t n) {
  std::vector<char> buffer(n + 1, ' ');
  buffer.back() = '\0';
  return buffer;
}

// A text handed to an export: its bytes and a NUL.
std::vector<char> PluginText(const std::string& text) {
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  return copy;
}

// A buffer's text up to its first NUL.
std::string PluginBufferText(const std::vector<char>& buffer) {
  const auto end = std::find(buffer.begin(), buffer.end(), '\0');
  return std::string(buffer.begin(), end);
}

// "LS:", "L:" or "S:" at the start of a design-time name, else "".
std::string AccessModePrefix(const std::string& name) {
  for (const char* prefix : {"LS:", "L:", "S:"}) {
    if (name.starts_with(prefix)) return prefix;
  }
  return {};
}

}  // namespace

clCmdPBPI::~clCmdPBPI() {
  try {
    // Another adapter on the same library keeps it running.
    if (!holdsLibrary_ || PluginDllHolders(DLLName) <= 1) DoStop();
    // A library whose code is still on the stack stays until the program end.
    if (holdsLibrary_ && !PluginCallActive()) ReleasePluginDll(DLLName);
  } catch (...) {
    // releasing never fails the caller
  }
}

template <class Function>
Function clCmdPBPI::Export(const char* name) {
  return reinterpret_cast<Function>(GetDllProc(DLLName, name, true));
}

std::string clCmdPBPI::TrimBuffer(const std::vector<char>& buffer) {
  return std::string(TrimBlanks(PluginBufferText(buffer)));
}

bool clCmdPBPI::Handshake() {
  DLLName = FindFilePath(DLLName);
  if (!holdsLibrary_) holdsLibrary_ = HoldPluginDll(DLLName) != nullptr;
  if (!holdsLibrary_) return false;
  const auto initialize = Export<decltype(&QzD_Initialize2)>("QzD_Initialize2");
  const int32_t answer = initialize ? initialize(&DllCallback) : 0;
  if (answer == 0) return false;
  const auto number = Export<decltype(&QzD_CmdNumber)>("QzD_CmdNumber");
  cmdNumber_ = number ? number() : 0;
  const int16_t shortNumber = RoundToInt16(cmdNumber_).value_or(0);
  initialized_ = true;
  PluginParas paras;
  ComParas(paras);
  const std::optional<int32_t> expected = ExpectedHandshake(keyword_, shortNumber);
  initialized_ = expected && answer == *expected;
  if (!initialized_) {
    keyword_.clear();
    comment_.clear();
    defPara_.clear();
    cmdNumber_ = 0;
  }
  return initialized_;
}

bool clCmdPBPI::Init() {
  if (!initialized_ && !Handshake()) return false;
  const auto runInit = Export<decltype(&QzD_RunInit)>("QzD_RunInit");
  return runInit && runInit() != 0;
}

bool clCmdPBPI::DoStop() {
  if (!initialized_) return false;
  const auto stop = Export<decltype(&QzD_Stop)>("QzD_Stop");
  return stop && stop() != 0;
}

int16_t clCmdPBPI::CmdNumber() {
  if (!initialized_) return 0;
  if (cmdNumber_ == 0) {
    const auto number = Export<decltype(&QzD_CmdNumber)>("QzD_CmdNumber");
    cmdNumber_ = number ? number() : 0;
  }
  return RoundToInt16(cmdNumber_).value_or(0);
}

float clCmdPBPI::Version() {
  if (!initialized_) return 0;
  const auto version = Export<decltype(&QzD_Version)>("QzD_Version");
  return version ? static_cast<float>(version()) / kVersionScale : 0;
}

void clCmdPBPI::GetHelp(std::string& helpFile, int32_t& helpId) {
  if (initialized_ && helpFile_.empty()) {
    if (const auto help = Export<decltype(&QzD_GetHelpFile)>("QzD_GetHelpFile")) {
      std::vector<char> buffer = PluginBuffer(QZ_PLUGIN_HELPFILE_SIZE);
      helpId_ = help(buffer.data());
      helpFile_ = TrimBuffer(buffer);
    }
  }
  helpFile = helpFile_;
  helpId = helpId_;
}

void clCmdPBPI::SetCurrentForm(std::shared_ptr<ScriptView>& form) {
  if (!initialized_ || !form) return;
  if (const auto setWindow = Export<decltype(&QzD_SetWindow)>("QzD_SetWindow")) {
    setWindow(DllPluginDesktopHooks().windowId(*form), 0);
  }
}

bool clCmdPBPI::Execute(const std::string& para) {
  if (!initialized_) return false;
  clScriptLine line;
  line.Serialized(para);
  const auto execute = Export<decltype(&QzD_Execute)>("QzD_Execute");
  if (!execute) return false;
  std::vector<char> text = PluginText(line.Para);
  return execute(text.data()) != 0;
}

bool clCmdPBPI::Edit(std::string&) { return false; }

bool clCmdPBPI::ComParas(PluginParas& paras) {
  bool asked = false;
  if (keyword_.empty()) {
    paras.OptDef.clear();
    paras.ParaDef.clear();
    if (!initialized_) {
      paras.Keyword = "User-PI";
      paras.Comment = "User-PlugIn";
      return false;
    }
    paras.ParaDef = "%O";
    const auto comParas = Export<decltype(&QzD_ComParas)>("QzD_ComParas");
    std::vector<char> keyword = PluginBuffer(QZ_PLUGIN_KEYWORD_SIZE);
    std::vector<char> comment = PluginBuffer(QZ_PLUGIN_COMMENT_SIZE);
    std::vector<char> defPara = PluginBuffer(QZ_PLUGIN_DEFPARA_SIZE);
    asked = comParas && comParas(keyword.data(), comment.data(), defPara.data()) != 0;
    keyword_ = TrimBuffer(keyword);
    comment_ = TrimBuffer(comment);
    defPara_ = TrimBuffer(defPara);
  }
  paras.Keyword = keyword_;
  paras.Comment = comment_;
  paras.DefPara = defPara_;
  return asked;
}

bool clCmdPBPI::GetShowLine(std::vector<std::string>&, std::string&, std::string&, bool) {
  return false;
}

std::string clCmdPBPI::GetRessource(const std::string& para) {
  if (!initialized_) return {};
  const auto ressource = Export<decltype(&QzD_GetRessource)>("QzD_GetRessource");
  if (!ressource) return {};
  std::vector<char> text = PluginText(para);
  std::vector<char> buffer = PluginBuffer(QZ_PLUGIN_RESSOURCE_SIZE);
  ressource(text.data(), buffer.data());
  return TrimBuffer(buffer);
}

bool clCmdPBPI::SplitOwnName(const std::string& name, std::string& rest) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return false;
  if (UpperAnsi(name.substr(0, dot)) != UpperAnsi(VarCategory())) return false;
  rest = name.substr(dot + 1);
  return true;
}

std::string clCmdPBPI::DoSubst(const std::string& reference, const std::string& args, bool noUi) {
  std::string ownReference = reference;
  std::string arguments = args;
  TakeParenthesisedArguments(ownReference, arguments);
  std::string name;
  if (!initialized_ || !SplitOwnName(ownReference, name)) return {};
  const auto getVar = Export<decltype(&QzD_GetVar)>("QzD_GetVar");
  if (!getVar) return {};
  std::vector<char> nameText = PluginText(name);
  std::vector<char> argsText = PluginText(arguments);
  std::vector<char> buffer = PluginBuffer(QZ_PLUGIN_VALUE_SIZE);
  const int32_t length =
      getVar(nameText.data(), argsText.data(), noUi ? kNoUiTrue : 0, buffer.data());
  if (length < 0) return TrimBuffer(buffer);
  // A length beyond the buffer takes the whole buffer.
  return std::string(buffer.data(),
                     std::min<size_t>(static_cast<size_t>(length), QZ_PLUGIN_VALUE_SIZE));
}

bool clCmdPBPI::SetSpecialVar(const std::string& name, const std::string& value) {
  std::string rest;
  if (!initialized_ || !SplitOwnName(name, rest)) return false;
  const auto setVar = Export<decltype(&QzD_SetVar)>("QzD_SetVar");
  if (!setVar) return false;
  std::vector<char> nameText = PluginText(rest);
  std::vector<char> valueText = PluginText(value);
  return setVar(nameText.data(), valueText.data()) != 0;
}

std::string clCmdPBPI::VarCategory() {
  if (!initialized_) return "PB-PI";
  if (category_.empty()) {
    if (const auto category = Export<decltype(&QzD_VarCategory)>("QzD_VarCategory")) {
      std::vector<char> buffer = PluginBuffer(QZ_PLUGIN_CATEGORY_SIZE);
      category(buffer.data());
      category_ = TrimBuffer(buffer);
    }
  }
  return category_;
}

std::string clCmdPBPI::ExtraVarName(int32_t index, std::string& description) {
  if (!initialized_) return {};
  const auto extra = Export<decltype(&QzD_ExtraVarName)>("QzD_ExtraVarName");
  if (!extra) return {};
  std::vector<char> name = PluginBuffer(QZ_PLUGIN_NAME_SIZE);
  std::vector<char> descr = PluginBuffer(QZ_PLUGIN_DESCRIPTION_SIZE);
  extra(index, name.data(), descr.data());
  description = PluginBufferText(descr);
  const std::string trimmed = TrimBuffer(name);
  if (trimmed.empty()) return {};
  const std::string prefix = AccessModePrefix(trimmed);
  return prefix + VarCategory() + "." + trimmed.substr(prefix.size());
}

std::string clCmdPBPI::ExtraEventName(int32_t index, std::string& description, std::string&) {
  if (!initialized_) return {};
  const auto extra = Export<decltype(&QzD_ExtraEventName)>("QzD_ExtraEventName");
  if (!extra) return {};
  std::vector<char> name = PluginBuffer(QZ_PLUGIN_NAME_SIZE);
  std::vector<char> descr = PluginBuffer(QZ_PLUGIN_DESCRIPTION_SIZE);
  std::vector<char> para = PluginBuffer(QZ_PLUGIN_DESCRIPTION_SIZE);
  extra(index, name.data(), descr.data(), para.data());
  description = TrimBuffer(descr);
  return TrimBuffer(name);
}

}  // namespace qz
