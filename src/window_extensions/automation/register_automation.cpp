#include "window_extensions/automation/register_automation.h"

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/writers/writer_table.h"
#include "model/script/script_line.h"
#include "platform/text/text.h"
#include "window_commands/element_props/element_slots.h"
#include "window_extensions/automation/activex_elements.h"
#include "window_extensions/automation/object_classes.h"
#include "window_extensions/automation/ole_objects.h"
#include "windows/hosting/hosted_controls.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

constexpr char kAxItemPrefix[] = "AX__";

// An element reference whose ID is an ActiveX element of the window.
bool IsActiveXElement(F_View& view, const std::string& id) {
  return view.objExtW.GetCtl(kAxItemPrefix + id) != nullptr;
}

// The index of the reference as the script wrote it (the query has it
// upper-cased), so that a message names the ID as written.
std::string IndexAsWritten(const CategoryQuery& query) {
  const std::string& written = query.reference;
  const size_t open = query.category.size();
  if (written.size() > open + query.index.size() && written[open] == '(') {
    std::string index = written.substr(open + 1, query.index.size());
    if (UpperAnsi(index) == query.index) return index;
  }
  return query.index;
}

void RegisterAutomationCategories() {
  DispatchTables& tables = Dispatch();
  tables.categories["ACTIVEX"] = [](CategoryQuery& query) {
    return SubstActiveXProps(IndexAsWritten(query), query.property, query.args);
  };
  tables.categories["OLEOBJEKT"] = [](CategoryQuery& query) {
    return SubstOleProps(query.property, query.index, query.args);
  };
  RegisterCategoryWriter("ACTIVEX", [](const SysVarName& name, std::string& value, std::string&) {
    SetActiveXProps(name.index, name.property, value);
  });
  RegisterCategoryWriter("OLEOBJEKT", [](const SysVarName& name, std::string& value, std::string&) {
    SetOleProps(name.index, name.property, value);
  });
  RegisterKeywordWriter("OLEOBJEKT", [](const SysVarName& name, std::string& value, std::string&) {
    SetOleProps(name.parenArg, {}, value);
  });
}

void RegisterActiveXElements() {
  ElementPropSlots& hooks = ElementSlots();
  hooks.WriteHostedControl = [](F_View& view, const std::string& id, const std::string& property,
                                const std::string& value) {
    if (!IsActiveXElement(view, id)) return false;
    SetActiveXProps(id, property, value);
    return true;
  };
  hooks.ReadHostedControl = [](F_View& view, const std::string& id,
                               const std::string& property) -> std::optional<std::string> {
    if (!IsActiveXElement(view, id)) return std::nullopt;
    return SubstActiveXProps(id, property, {});
  };
}

}  // namespace

void RegisterAutomation() {
  Hosting().CreateObject = CreateObjectByProgId;
  Dispatch().commands[kActiveXCommand] = [](clScriptLine& line) {
    ActiveXCmd(line);
    return 0;
  };
  RegisterAutomationCategories();
  RegisterActiveXElements();
  // The last event and the objects of a run do not outlive it.
  Lifecycle().onPrepareRun.push_back([] {
    HostedEvents().gLastObjectEvent.reset();
    ClearOleObjects();
  });
  Lifecycle().onEndProgram.push_back(ClearOleObjects);
}

}  // namespace qz
