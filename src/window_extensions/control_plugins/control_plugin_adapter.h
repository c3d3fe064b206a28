#pragma once
// ControlPluginAdapter: the plug-in object of a plug-in control (its property
// "PlugInClass") as an IQzPlugin1. Every operation is a call by name on the
// object (sdk/quazor_objects.h lists the members a control plug-in offers); a
// member the object lacks, or an object that has ended, raises, which the
// manager counts as a failed call.
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "extensions/plugins/plugin_interface.h"

namespace qz {

class ControlPluginAdapter : public IQzPlugin1 {
 public:
  explicit ControlPluginAdapter(QObject* pluginObject);

  QObject* PluginObject() const { return object_; }

  bool Init() override;
  bool DoStop() override;
  int16_t CmdNumber() override;
  float Version() override;
  void GetHelp(std::string& helpFile, int32_t& helpId) override;
  // The plug-in gets the script window's widget and answers the window to use;
  // an answer that is no loaded script window leaves form as it was.
  void SetCurrentForm(std::shared_ptr<ScriptView>& form) override;
  bool Execute(const std::string& para) override;
  // Not part of what a control plug-in offers; the run time never calls them.
  bool Edit(std::string& para) override;
  bool GetShowLine(std::vector<std::string>& parts, std::string& text1, std::string& text2,
                   bool showDetails) override;
  std::string GetRessource(const std::string& para) override;
  std::string ExtraVarName(int32_t index, std::string& description) override;
  std::string ExtraEventName(int32_t index, std::string& description, std::string& para) override;

  bool ComParas(PluginParas& paras) override;
  std::string DoSubst(const std::string& reference, const std::string& args, bool noUi) override;
  bool SetSpecialVar(const std::string& name, const std::string& value) override;
  std::string VarCategory() override;

 private:
  // True when a "CATEGORY.NAME" reference names this plug-in's category.
  bool IsOwnCategory(const std::string& name);
  QVariant Call(const char* name, const QVariantList& args = {}) const;
  QVariant Property(const char* name) const;

  QPointer<QObject> object_;
};

}  // namespace qz
