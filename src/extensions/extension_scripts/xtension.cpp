#include "extensions/extension_scripts/xtension.h"

#include <utility>

#include "core/calls/label_calls.h"
#include "core/expressions/expression.h"
#include "core/objects/qz_object.h"
#include "core/objects/script_objects.h"
#include "extensions/extension_scripts/call_scope.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/subst_all_values.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kObjectLabelStart = "OBJEKT(";
constexpr const char* kExtensionContextTitle = "Qztensions";

// Runs extension code as a nested run when no run is active, so that it neither
// stops nor ends the program.
void EnterNestedRun(bool alwaysRunning) {
  RunState& run = Run();
  if (!run.gRunning) {
    run.gOutsideCall = true;
    run.gRunning = true;
    run.gStop = false;
  } else if (alwaysRunning) {
    run.gStop = false;
  }
}

// Links a context of the extensions to the calling script and its variables for
// one call; afterwards the links are what they were before (none outside a call,
// an outer caller's during a nested one), so they never outlive the caller.
class CallerLinkScope {
 public:
  explicit CallerLinkScope(clScriptContext& extensionContext)
      : context_(extensionContext),
        variables_(extensionContext.Variables),
        previousParent_(extensionContext.ParentContext),
        previousVariablesParent_(variables_ ? variables_->ParentContext
                                            : ScopeLink()) {
    const std::shared_ptr<clScriptContext>& caller = Scripts().gCurrentScript;
    if (!caller || caller.get() == &context_) return;
    context_.ParentContext = caller.get();
    if (variables_) variables_->ParentContext = caller->Variables;
  }
  ~CallerLinkScope() {
    context_.ParentContext = previousParent_;
    if (variables_) variables_->ParentContext = previousVariablesParent_;
  }
  CallerLinkScope(const CallerLinkScope&) = delete;
  CallerLinkScope& operator=(const CallerLinkScope&) = delete;

 private:
  clScriptContext& context_;
  std::shared_ptr<clVarContext> variables_;
  clScriptContext* previousParent_;
  ScopeLink previousVariablesParent_;
};

}  // namespace

std::string ExtensionNameOfLabel(const std::string& label) {
  if (label.size() < kObjectLabelStart.size() ||
      UpperAnsi(std::string_view(label).substr(0, kObjectLabelStart.size())) != kObjectLabelStart) {
    return {};
  }
  const std::string rest = label.substr(kObjectLabelStart.size());
  return rest.substr(0, rest.find(')'));
}

clXtension::clXtension() : context_(std::make_shared<clScriptContext>()) {
  context_->Titel = kExtensionContextTitle;
  context_->Format = 1;
}

clXtension::~clXtension() = default;

void clXtension::Initialize(bool Reset) {
  constexpr bool kNoErrMsg = true;
  context_->InitializeLabels(kNoErrMsg);
  GetXTensionNames(Reset);
}

const std::vector<std::string>& clXtension::GetXTensionNames(bool Reset) {
  if (namesBuilt_ && !Reset) return names_;
  names_.clear();
  for (int32_t index = 1; index <= context_->LineCount(); ++index) {
    const clScriptLine& line = *context_->Cmd(index);
    if (line.Command != kLabelCommand) continue;
    std::string name = ExtensionNameOfLabel(line.MainPara());
    if (name.empty()) continue;
    bool known = false;
    for (const std::string& existing : names_) known = known || EqualsNoCase(existing, name);
    if (known) continue;
    names_.push_back(std::move(name));
    // The read creates the object, so every extension exists once the list is built.
    CallProp(names_.back(), "!Beschreibung");
  }
  namesBuilt_ = true;
  return names_;
}

bool clXtension::Exists(const std::string& XTName) {
  for (const std::string& name : GetXTensionNames()) {
    if (EqualsNoCase(name, XTName)) return true;
  }
  return false;
}

std::string clXtension::GetVersion(const std::string& XTName) {
  return GetCachedProp(XTName, "!Version");
}

std::string clXtension::GetCachedProp(const std::string& QztName, const std::string& PropName) {
  const std::string key = QztName + "_" + PropName;
  const auto found = cache_.find(key);
  if (found != cache_.end() && !found->second.empty()) return found->second;
  std::string value = CallProp(QztName, PropName);
  cache_[key] = value;
  return value;
}

std::string clXtension::GetXtName(const clScriptLine& CLine) {
  constexpr bool kSubstitute = true;
  return CLine.GetOption("F", kSubstitute);
}

std::string clXtension::Execute(const clScriptLine& CLine) {
  return CallProp(GetXtName(CLine), "!Ausf\xFChren", CLine.MainPara(),
                  paras::kLoad | paras::kExpand);
}

std::string clXtension::GetRessources(const clScriptLine& CLine) {
  return CallProp(GetXtName(CLine), "!Ressourcen", CLine.MainPara(), paras::kLoad);
}

void clXtension::PrepareToRun() {
  const std::vector<std::string> names = GetXTensionNames();
  for (const std::string& name : names) CallProp(name, "!Start");
}

bool clXtension::StopAll() {
  bool any = false;
  const std::vector<std::string> names = GetXTensionNames();
  for (const std::string& name : names) {
    any = StrToNumber(CallProp(name, "!Stopp")) != 0 || any;
  }
  return any;
}

std::string clXtension::DoSubst(std::string ObjName, const std::string& ObjID,
                                const std::string& PropName) {
  if (context_->LineCount() == 0) return {};
  CallerLinkScope links(*context_);
  // Before the object is looked up: a first use runs its start routine, which
  // must run as a nested run too.
  ExtensionCallScope scope(true);
  EnterNestedRun(true);
  std::string property = PropName;
  const std::shared_ptr<clQZObject> object = GetObjClass(*context_, ObjName, property);
  if (!object) return {};
  if (!ObjID.empty()) object->ID(ObjID);
  return object->ReadProp(property);
}

bool clXtension::SetProp(std::string ObjName, const std::string& ObjID,
                         const std::string& PropName, const std::string& Value) {
  if (context_->LineCount() == 0) return false;
  CallerLinkScope links(*context_);
  // Before the object is looked up: a first use runs its start routine, which
  // must run as a nested run too.
  ExtensionCallScope scope(true);
  EnterNestedRun(true);
  std::string property = PropName;
  const std::shared_ptr<clQZObject> object = GetObjClass(*context_, ObjName, property);
  if (!object) return false;
  if (!ObjID.empty()) object->ID(ObjID);
  return object->WriteProp(property, Value);
}

void clXtension::Reset() {
  StopAll();
  // Through the property call: releasing the objects runs their stop routines,
  // which must run as a nested run like any other extension code.
  Dispose();
  names_.clear();
  namesBuilt_ = false;
}

bool clXtension::Interrupt(const std::string& s, int16_t Flag, bool RecursionOK) {
  if (context_->GetLabelIndex(s) < 0) return false;
  ExtensionCallScope scope(false);
  EnterNestedRun(false);
  const std::vector<std::string> names = GetXTensionNames();
  for (const std::string& name : names) {
    std::string objectName = name;
    std::string noProperty;
    const std::shared_ptr<clQZObject> object = GetObjClass(*context_, objectName, noProperty);
    if (!object || !object->cSContext) continue;
    const std::shared_ptr<clScriptContext> own = object->cSContext;
    CallerLinkScope links(*own);
    CallEventLabelIn(own, s, Flag, RecursionOK);
  }
  return true;
}

void clXtension::Dispose() {
  if (context_->LineCount() == 0) return;
  CallProp("**Reset**", "");
}

std::string clXtension::CallProp(const std::string& QztName, const std::string& PropName,
                                 const std::string& Paras, int HandleParas) {
  bool unused = true;
  return CallProp(QztName, PropName, Paras, HandleParas, unused);
}

std::string clXtension::CallProp(const std::string& QztName, const std::string& PropName,
                                 const std::string& Paras, int HandleParas, bool& Valid) {
  if (context_->LineCount() == 0) return {};
  ExtensionCallScope scope(false);
  EnterNestedRun(false);
  if (QztName == "**Reset**") {
    context_->Reset();
    // Files added later land in the same context, known by its title.
    context_->Titel = kExtensionContextTitle;
    return {};
  }
  const std::string reference = QztName + "." + PropName;
  if (HandleParas == 0) {
    bool ownValid = false;
    return ReadObjProp(*context_, reference, ownValid);
  }
  // A command run while another one runs gets its own parameters; the outer
  // command finds its own again afterwards.
  const bool loads = (HandleParas & paras::kLoad) != 0;
  const std::string outerParameters = loads ? parameters_.Serialized() : std::string();
  struct RestoreParameters {
    clVariablen& target;
    const std::string& saved;
    bool active;
    ~RestoreParameters() {
      if (!active) return;
      target.ClearArray();
      target.Serialized(saved);
    }
  } restore{parameters_, outerParameters, loads};
  if (loads) {
    parameters_.ClearArray();
    parameters_.Serialized(Paras);
  }
  if (HandleParas & paras::kExpand) SubstAllValues(parameters_);
  Valid = false;
  std::string result = ReadObjProp(*context_, reference, Valid);
  if (!Valid) result.clear();
  if (HandleParas & paras::kReturn) result = CalcExpr(result) >= 0 ? parameters_.Serialized() : Paras;
  return result;
}

}  // namespace qz
