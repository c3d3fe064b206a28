#pragma once
// clCmdPBPI: makes a DLL plug-in file ("QzPI*.qzd", sdk/quazor_plugin.h) look like
// any other plug-in. It calls the file's exports by name, hands them texts and
// buffers of the sizes the SDK names, trims what comes back, and caches what does
// not change (an empty answer is asked again). The first Init proves the
// handshake; until then no export but the handshake's is called and every
// operation gives its neutral answer.
//
// The adapter holds the library while it lives; releasing it stops the plug-in
// and gives up the hold, which frees the library when no other adapter holds it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "extensions/plugins/plugin_interface.h"

namespace qz {

class clCmdPBPI : public IQzPlugin1 {
 public:
  explicit clCmdPBPI(std::string dllName) : DLLName(std::move(dllName)) {}
  ~clCmdPBPI() override;
  clCmdPBPI(const clCmdPBPI&) = delete;
  clCmdPBPI& operator=(const clCmdPBPI&) = delete;

  // The file as the manager named it; its resolved path after the first Init.
  std::string DLLName;

  bool Init() override;
  bool DoStop() override;
  int16_t CmdNumber() override;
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
  std::string VarCategory() override;
  std::string ExtraVarName(int32_t index, std::string& description) override;
  std::string ExtraEventName(int32_t index, std::string& description, std::string& para) override;

  // A buffer's text up to its first NUL, without leading and trailing spaces.
  static std::string TrimBuffer(const std::vector<char>& buffer);

 private:
  bool Handshake();
  // The export's address, typed; nullptr (the lookup error reported) when the
  // library lacks it.
  template <class Function>
  Function Export(const char* name);
  // The rest of a variable name after its category and ".", none when the name
  // is not of this plug-in's category.
  bool SplitOwnName(const std::string& name, std::string& rest);

  bool initialized_ = false;
  bool holdsLibrary_ = false;
  std::string keyword_;
  std::string comment_;
  std::string defPara_;
  int32_t cmdNumber_ = 0;
  std::string helpFile_;
  int32_t helpId_ = 0;
  std::string category_;
};

}  // namespace qz
