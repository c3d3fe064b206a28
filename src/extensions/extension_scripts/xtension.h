#pragma once
// Extension scripts: script files named "Qzt_*" whose script objects add commands
// and properties to the language. All of them load into one private script
// context; every object declared there is one extension, known by its object
// name. The run time talks to an extension through its "!" properties: "!Start",
// "!Stopp", "!Ausführen", "!Ressourcen", "!Version", "!Beschreibung".
//
// Every call into extension code runs as a nested run inside the caller and puts
// the caller's run state back afterwards, also when the code fails or aborts.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/variables/array_variable.h"
#include "platform/text/text.h"

namespace qz {

class clScriptContext;
class clScriptLine;

// How CallProp treats its parameters (bits, tested in this order).
namespace paras {
inline constexpr int kLoad = 1;    // ParameterObject is loaded from the "QzOV1" text
inline constexpr int kExpand = 4;  // its values are expanded in the caller's context
inline constexpr int kReturn = 2;  // a result of 0 or more returns the parameters
}  // namespace paras

class clXtension {
 public:
  clXtension();
  ~clXtension();  // Dispose runs at program end, not here: the run time may be gone
  clXtension(const clXtension&) = delete;
  clXtension& operator=(const clXtension&) = delete;

  // Loads the extension scripts of the program folder (and of the start folder
  // when the setting allows it), then builds the name list.
  void LoadQZTs();
  // Appends a marker label and the lines of one extension file; the loader's result.
  int16_t AddQZT(std::string FN);
  void Initialize(bool Reset = false);
  // The extension names in the order of their first label line.
  const std::vector<std::string>& GetXTensionNames(bool Reset = false);
  bool Exists(const std::string& XTName);
  std::string GetVersion(const std::string& XTName);
  std::string Execute(const clScriptLine& CLine);
  // "!Ressourcen" of the extension option F names, with the line's parameters
  // loaded as they stand (not expanded).
  std::string GetRessources(const clScriptLine& CLine);
  void PrepareToRun();
  bool StopAll();
  // Stops the extensions, then empties the context (its objects are released);
  // the name list is empty afterwards.
  void Reset();
  // Runs the label s as an event routine in every extension object that has it
  // (Flag: the event mode of CallEventLabel), with the calling script as the
  // object's parent for the call; outside a run as a nested run, so the program
  // does not end for it. False when no extension declares s.
  bool Interrupt(const std::string& s, int16_t Flag, bool RecursionOK = false);
  std::string DoSubst(std::string ObjName, const std::string& ObjID, const std::string& PropName);
  bool SetProp(std::string ObjName, const std::string& ObjID, const std::string& PropName,
               const std::string& Value);
  void Dispose();
  std::string CallProp(const std::string& QztName, const std::string& PropName,
                       const std::string& Paras = {}, int HandleParas = 0);
  std::string CallProp(const std::string& QztName, const std::string& PropName,
                       const std::string& Paras, int HandleParas, bool& Valid);

  clScriptContext& QztContext() { return *context_; }
  clVariablen& ParameterObject() { return parameters_; }

 private:
  std::string GetCachedProp(const std::string& QztName, const std::string& PropName);
  // The extension a command -1 line names (option F, expanded).
  static std::string GetXtName(const clScriptLine& CLine);
  // Loads the folder's extension scripts whose names are not yet in taken.
  void ScanFolder(const std::string& folder, std::unordered_set<std::string>& taken);

  std::shared_ptr<clScriptContext> context_;
  clVariablen parameters_;
  std::vector<std::string> names_;
  bool namesBuilt_ = false;
  std::unordered_map<std::string, std::string, NoCaseHash, NoCaseEqual> cache_;
};

// The extension manager of the program; none before LoadExtensionScripts.
std::shared_ptr<clXtension>& XtensionManager();

// Whether a file the scan lists is an extension script: ".QZ4" in any case, or
// ".EXE" in any case whose last three bytes read "QZ4" in any case (a file that
// cannot be opened or is shorter is not).
bool IsExtensionFile(const std::string& path);

// The extension name a label declares ("Objekt(<name>)..."); "" for other labels.
std::string ExtensionNameOfLabel(const std::string& label);

}  // namespace qz
