#pragma once
// IQzPlugin1: what every plug-in offers the run time. A plug-in owns one command
// number above 56 (script lines with that number reach its Execute) and may own
// a category of system variables (reads reach DoSubst, writes SetSpecialVar).
// The built-in agent, DLL plug-ins through their adapter and plug-in controls
// all implement it; the manager (plugin_manager.h) holds them.
//
// Every member may throw: the manager catches everything a plug-in raises and
// treats the plug-in as having failed that call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qz {

class ScriptView;

// The texts a plug-in describes its command with.
struct PluginParas {
  std::string Keyword;  // the plug-in's name, e.g. "MS-Agent"
  std::string DefPara;
  std::string ParaDef;
  std::string OptDef;
  std::string Comment;  // a one-line description
};

class IQzPlugin1 {
 public:
  virtual ~IQzPlugin1() = default;

  // Before each run; false when the plug-in cannot work.
  virtual bool Init() = 0;
  // At the program's end or when the plug-ins are reset.
  virtual bool DoStop() = 0;
  // The command number the plug-in is registered under; 0: none.
  virtual int16_t CmdNumber() = 0;
  virtual float Version() = 0;
  virtual void GetHelp(std::string& helpFile, int32_t& helpId) = 0;
  // The current script window, before every call made for the script (empty
  // when stopping). A plug-in may hand back another window to make current.
  virtual void SetCurrentForm(std::shared_ptr<ScriptView>& form) = 0;
  // The plug-in's command; para is the script line in its stored form.
  virtual bool Execute(const std::string& para) = 0;
  virtual bool Edit(std::string& para) = 0;
  virtual bool ComParas(PluginParas& paras) = 0;
  virtual bool GetShowLine(std::vector<std::string>& parts, std::string& text1, std::string& text2,
                           bool showDetails) = 0;
  virtual std::string GetRessource(const std::string& para) = 0;
  // Reads a system variable of the plug-in's category: the upper-cased reference
  // without "Qz.", its argument text, and whether side effects are unwanted.
  // "" when the plug-in does not know the name.
  virtual std::string DoSubst(const std::string& reference, const std::string& args, bool noUi) = 0;
  // Writes a system variable; true when the plug-in took the name.
  virtual bool SetSpecialVar(const std::string& name, const std::string& value) = 0;
  // The plug-in's category of system variables ("" when none).
  virtual std::string VarCategory() = 0;
  // A designer's lists of the variables and event labels; "" past the end.
  virtual std::string ExtraVarName(int32_t index, std::string& description) = 0;
  virtual std::string ExtraEventName(int32_t index, std::string& description,
                                     std::string& para) = 0;
};

}  // namespace qz
