#include "extensions/plugins/declared_control_plugin.h"

#include <stdexcept>
#include <utility>

#include "extensions/plugins/plugin_manager.h"

namespace qz {

DeclaredControlPlugin::DeclaredControlPlugin(int16_t number, std::string category, Maker make)
    : number_(number), category_(std::move(category)), make_(std::move(make)) {}

bool DeclaredControlPlugin::Make() {
  if (tried_) return made_ != nullptr;
  tried_ = true;
  made_ = make_ ? make_() : nullptr;
  if (!made_) return false;
  if (initialised_) {
    try {
      made_->Init();
    } catch (...) {
      // as before a run: a failing initialisation is passed over
    }
  }
  PassCurrentForm(*made_);
  return true;
}

IQzPlugin1& DeclaredControlPlugin::Made() {
  if (!Make()) throw std::runtime_error("the plug-in control cannot be made");
  return *made_;
}

bool DeclaredControlPlugin::Init() {
  if (made_) return made_->Init();
  initialised_ = true;
  return true;
}

bool DeclaredControlPlugin::DoStop() {
  if (made_) return made_->DoStop();
  initialised_ = false;
  return true;
}

float DeclaredControlPlugin::Version() { return Made().Version(); }

void DeclaredControlPlugin::GetHelp(std::string& helpFile, int32_t& helpId) {
  Made().GetHelp(helpFile, helpId);
}

void DeclaredControlPlugin::SetCurrentForm(std::shared_ptr<ScriptView>& form) {
  if (made_) made_->SetCurrentForm(form);
}

bool DeclaredControlPlugin::Execute(const std::string& para) { return Made().Execute(para); }

bool DeclaredControlPlugin::Edit(std::string& para) { return Made().Edit(para); }

bool DeclaredControlPlugin::ComParas(PluginParas& paras) { return Made().ComParas(paras); }

bool DeclaredControlPlugin::GetShowLine(std::vector<std::string>& parts, std::string& text1,
                                        std::string& text2, bool showDetails) {
  return Made().GetShowLine(parts, text1, text2, showDetails);
}

std::string DeclaredControlPlugin::GetRessource(const std::string& para) {
  return Made().GetRessource(para);
}

std::string DeclaredControlPlugin::DoSubst(const std::string& reference, const std::string& args,
                                           bool noUi) {
  return Made().DoSubst(reference, args, noUi);
}

bool DeclaredControlPlugin::SetSpecialVar(const std::string& name, const std::string& value) {
  return Made().SetSpecialVar(name, value);
}

std::string DeclaredControlPlugin::ExtraVarName(int32_t index, std::string& description) {
  return Made().ExtraVarName(index, description);
}

std::string DeclaredControlPlugin::ExtraEventName(int32_t index, std::string& description,
                                                  std::string& para) {
  return Made().ExtraEventName(index, description, para);
}

void MakeIfDeclared(IQzPlugin1& plugin) {
  if (auto* declared = dynamic_cast<DeclaredControlPlugin*>(&plugin)) declared->Make();
}

}  // namespace qz
