#include "core/objects/qz_object.h"

#include <string_view>
#include <utility>

#include "core/calls/label_calls.h"
#include "core/errors/error_report.h"
#include "core/objects/script_objects.h"
#include "core/substitution/substitution.h"
#include "core/substitution/substitution_state.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_selection.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "services/sysvar_service.h"

namespace qz {
namespace {

constexpr std::string_view kBasePrefix = "BasisObjekt.";
constexpr bool kPlain = true;  // variables the object sets itself bypass the writer
// The classic error number for running out of stack space.
constexpr int kOutOfStackSpace = 28;

// "BasisObjekt.<property>" sends a property to the base type only: the prefix
// is dropped and baseOnly set. False when the object has no base to send it to.
bool TakeBasePrefix(std::string& property, const std::string& derivedFrom, bool& baseOnly) {
  baseOnly = property.size() >= kBasePrefix.size() &&
             EqualsNoCase(std::string_view(property).substr(0, kBasePrefix.size()), kBasePrefix);
  if (!baseOnly) return true;
  if (derivedFrom.empty()) return false;
  property.erase(0, kBasePrefix.size());
  return true;
}

// The text between the first "(" and the ")" after it; "" without such a pair.
std::string FirstParenthesised(std::string_view text) {
  const size_t open = text.find('(');
  if (open == std::string_view::npos) return {};
  const size_t close = text.find(')', open + 1);
  if (close == std::string_view::npos) return {};
  return std::string(text.substr(open + 1, close - open - 1));
}

// Puts back what an object label changes for its run, on every way out: the
// object that runs, the event suppression, the current property, the parent
// links of the own context and the nesting depth.
class ObjectLabelScope {
 public:
  ObjectLabelScope(std::shared_ptr<clQZObject> object, clScriptContext& own,
                   const std::string& property)
      : own_(own),
        caller_(SharedCurrentScript()),
        variables_(own.Variables),
        previousObject_(std::exchange(ScriptObjects().gThisObject, std::move(object))),
        previousParent_(own.ParentContext),
        previousVariablesParent_(variables_->ParentContext) {
    ++ScriptObjects().labelDepth;
    if (caller_.get() != &own) {
      own.ParentContext = caller_.get();
      variables_->ParentContext = caller_->Variables;
    }
    own.CurrentProperty = property;
  }
  ~ObjectLabelScope() {
    --ScriptObjects().labelDepth;
    ScriptObjects().gThisObject = std::move(previousObject_);
    own_.CurrentProperty.clear();
    own_.ParentContext = previousParent_;
    variables_->ParentContext = previousVariablesParent_;
  }
  ObjectLabelScope(const ObjectLabelScope&) = delete;
  ObjectLabelScope& operator=(const ObjectLabelScope&) = delete;

 private:
  clScriptContext& own_;
  // The caller outlives the label only as long as something holds it.
  std::shared_ptr<clScriptContext> caller_;
  std::shared_ptr<clVarContext> variables_;
  std::shared_ptr<clQZObject> previousObject_;
  const EventsAllowed events_;
  clScriptContext* previousParent_;
  ScopeLink previousVariablesParent_;
};

// A property whose labels read or write it through each other without end.
void ReportTooDeep(const std::string& objectName, const std::string& label) {
  PendingError& pending = Run().gError;
  pending.number = kOutOfStackSpace;
  pending.text = ErrorDescription(pending.number);
  ReportScriptError("Objekt '" + objectName + "': Marke '" + label + "' zu tief verschachtelt",
                    "Objekt");
}

}  // namespace

clQZObject::clQZObject() : cSContext(std::make_shared<clScriptContext>()) {}

std::string clQZObject::Initialize(clScriptContext& cTheContext, int32_t SIndex,
                                   const std::string& InstanceID) {
  if (SIndex <= 0) return {};
  clScriptContext& own = *cSContext;
  own.Reset();
  const clScriptLine* startLine = cTheContext.Cmd(SIndex);
  if (!startLine) return {};
  const std::string typeName = FirstParenthesised(startLine->MainPara());
  own.Titel = "Objekt " + typeName;
  constexpr bool kExact = true;
  const int32_t endLabel = cTheContext.GetLabelIndex("Objekt(" + typeName + ")_Ende", kExact);
  if (endLabel <= 0) return {};
  id_ = InstanceID;
  for (int32_t index = SIndex + 1; index < endLabel; ++index) {
    std::unique_ptr<clScriptLine> copy;
    CloneScriptLine(*cTheContext.Cmd(index), copy, true);
    copy->Flags |= lineflag::kMarked;
    own.AddLine(std::move(copy));
  }
  own.cPicCatalog = cTheContext.cPicCatalog;
  own.PreCompile();
  own.ObjectName = typeName;
  own.ObjectID = id_;
  objName_ = typeName;
  RunObjectLabel("", "Start", "");
  if (!ReadFixedProperties()) return {};
  return typeName;
}

bool clQZObject::ReadFixedProperties() {
  const std::string list = ReadProp("FesteEigenschaften");
  if (list.empty()) return true;
  for (std::string_view line : SplitAt(list, "\r\n")) {
    std::string value(line);
    std::string name;
    SplitAssignment(value, name);
    if (!fixed_.emplace(std::move(name), std::move(value)).second) return false;
  }
  return true;
}

void clQZObject::Dispose() {
  if (cSContext->LineCount() > 0) RunObjectLabel("", "Stopp", "");
  // The own context's instances go with it; their stop labels run here, not
  // when the context is destroyed.
  cSContext->StopRunmode();
}

bool clQZObject::ReadOwnProperty(const std::string& name, std::string& value) const {
  const std::string upper = UpperAnsi(name);
  if (upper == "_ID") {
    value = id_;
  } else if (upper == "_NAME") {
    value = objName_;
  } else if (upper == "_BASIS") {
    value = DerivedFrom;
  } else if (upper == "_SERIALISIERT") {
    value = cSContext->Variables->Serialized();
  } else {
    return false;
  }
  return true;
}

bool clQZObject::WriteOwnProperty(const std::string& name, const std::string& value) {
  const std::string upper = UpperAnsi(name);
  if (upper == "_ID") {
    id_ = value;
  } else if (upper == "_NAME") {
    objName_ = value;
  } else if (upper == "_BASIS") {
    DerivedFrom = value;
  } else if (upper == "_SERIALISIERT") {
    const std::shared_ptr<clVarContext> variables = cSContext->Variables;
    variables->Serialized(value);
  } else {
    return false;
  }
  return true;
}

std::string clQZObject::ReadProp(std::string PropName) {
  if (cSContext->LineCount() == 0) return {};
  bool baseOnly = false;
  if (!TakeBasePrefix(PropName, DerivedFrom, baseOnly)) return {};
  if (PropName.ends_with('$')) PropName.pop_back();
  if (const auto fixed = fixed_.find(PropName); fixed != fixed_.end() && !fixed->second.empty()) {
    return fixed->second;
  }
  std::string value;
  if (ReadOwnProperty(PropName, value)) return value;
  const std::string argument = TakeParenArg(PropName);
  // The label may replace the own context's variables (a local scope); the
  // values are read from whatever holds them after it.
  cSContext->Variables->SetVar(PropName + "_Wert", "", kPlain);
  cSContext->ReturnValue.clear();
  if (!baseOnly && RunObjectLabel(PropName, "Lesen", argument) > 0) {
    if (!cSContext->ReturnValue.empty()) return cSContext->ReturnValue;
    value = cSContext->Variables->GetVar(PropName + "_Wert");
    return value.empty() ? cSContext->Variables->GetVar(PropName + "_Wert$") : value;
  }
  return DerivedFrom.empty() ? std::string() : ReadFromBase(PropName, argument);
}

bool clQZObject::WriteProp(std::string PropName, const std::string& Value) {
  if (cSContext->LineCount() == 0) return false;
  bool baseOnly = false;
  if (!TakeBasePrefix(PropName, DerivedFrom, baseOnly)) return false;
  if (WriteOwnProperty(PropName, Value)) return false;
  const std::string argument = TakeParenArg(PropName);
  cSContext->Variables->SetVar(PropName + "_Wert", Value, kPlain);
  bool taken = false;
  if (!baseOnly && RunObjectLabel(PropName, "Schreiben", argument) > 0) {
    taken = true;
  } else if (!DerivedFrom.empty()) {
    taken = WriteToBase(PropName, argument, Value);
  }
  // Cleared as a plain variable of the object: offered to the writer, a dotted
  // name could reach a category.
  cSContext->Variables->SetVar(PropName + "_Wert", "", kPlain);
  return taken;
}

std::shared_ptr<clScriptContext> clQZObject::BaseLookupContext() const {
  std::shared_ptr<clScriptContext> declaring = DeclaringContext.lock();
  return declaring ? declaring : cSContext;
}

std::string clQZObject::ReadFromBase(const std::string& property, const std::string& argument) {
  const std::shared_ptr<clQZObject> self = shared_from_this();
  // The reference is read there like any other: in that context, then in the
  // macro context.
  CurrentScriptSwitch declaring(BaseLookupContext());
  return SubstVars("[" + BuildObjPath("", property, argument, DerivedFrom) + "]");
}

bool clQZObject::WriteToBase(const std::string& property, const std::string& argument,
                             const std::string& value) {
  const std::shared_ptr<clQZObject> self = shared_from_this();
  CurrentScriptSwitch declaring(BaseLookupContext());
  std::string path = BuildObjPath("", property, argument, DerivedFrom);
  std::string assigned = value;
  std::string original;
  return SysVars().SetSysVar(UpperAnsi(path), assigned, path, original);
}

int32_t clQZObject::RunObjectLabel(const std::string& property, const std::string& event,
                                   const std::string& arguments) {
  const std::string name =
      property.empty() ? objName_ + "_" + event : objName_ + "_" + property + "_" + event;
  // The object and its context stay alive while the label runs, even when the
  // label destroys the instance.
  const std::shared_ptr<clQZObject> self = shared_from_this();
  const std::shared_ptr<clScriptContext> own = cSContext;
  constexpr bool kExact = true;
  int32_t labelLine = own->GetLabelIndex(name, kExact);
  if (labelLine <= 0) labelLine = own->GetLabelIndex(name + "(*)");
  if (labelLine <= 0) return 0;
  if (ScriptObjects().labelDepth >= kMaxObjectLabelDepth) {
    ReportTooDeep(objName_, name);
    return labelLine;
  }
  BindCallParameters(*own, property, own->Cmd(labelLine), arguments);
  {
    ObjectLabelScope scope(self, *own, property);
    // A property read runs its label on purpose: the label's expansions are not
    // bounded by the reference that asked, the nesting of object labels is.
    const FreshExpansionBounds fresh;
    // Outside a run no label runs, and the program must not end for a read.
    if (Run().gRunning) {
      int16_t mode = 1;
      constexpr bool kRestartAllowed = true;
      CallEventLabelIn(own, "#" + std::to_string(labelLine), mode, kRestartAllowed);
    }
  }
  own->Variables->KillParaValues(property);
  return labelLine;
}

}  // namespace qz
