#pragma once
// A plug-in control that its library's metadata declares (object_plugin_catalog.h):
// the manager holds it under the declared command number and category from the
// start, and the library, the display and the control itself are made when a
// script first uses the plug-in (its command, its variables, its description).
// Until then the calls that concern only a made control (initialising,
// stopping, the current window) do nothing; once made, the control is
// initialised when a run has started and is told the current window, as the
// manager would have done. A control that cannot be made fails every call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extensions/plugins/plugin_interface.h"

namespace qz {

class DeclaredControlPlugin : public IQzPlugin1 {
 public:
  using Maker = std::function<std::shared_ptr<IQzPlugin1>()>;
  DeclaredControlPlugin(int16_t number, std::string category, Maker make);

  // Makes the control now (once); false when it cannot be made.
  bool Make();

  bool Init() override;
  bool DoStop() override;
  int16_t CmdNumber() override { return number_; }
  float Version() override;
  void GetHelp(std::string& helpFile, int32_t& helpId) override;
  void SetCurrentForm(std::shared_ptr<ScriptView>& form) override;
  bool Execute(const std::string& para) override;
  bool Edit(std::string& para) override;
  bool ComParas(PluginParas& paras) override;
  bool GetShowLine(std::vector<std::string>& parts, std::string& text1, std::string& text2,
                   bool showDetails) override;
  std::string GetRessource(const std::string& para) override;
  std::string DoSubst(const std::string& reference, const std::string& args, bool noUi) override;
  bool SetSpecialVar(const std::string& name, const std::string& value) override;
  std::string VarCategory() override { return category_; }
  std::string ExtraVarName(int32_t index, std::string& description) override;
  std::string ExtraEventName(int32_t index, std::string& description, std::string& para) override;

 private:
  // The made control; raises when it cannot be made.
  IQzPlugin1& Made();

  int16_t number_;
  std::string category_;
  Maker make_;
  std::shared_ptr<IQzPlugin1> made_;
  bool tried_ = false;
  bool initialised_ = false;  // a run started before the control was made
};

// Makes the plug-in now when it is a declared control not made yet.
void MakeIfDeclared(IQzPlugin1& plugin);

}  // namespace qz
