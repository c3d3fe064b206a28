#include "window_extensions/automation/activex_elements.h"

#include <QPointer>
#include <memory>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/views/view_selection.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "window_extensions/automation/named_calls.h"
#include "window_extensions/automation/object_paths.h"
#include "windows/hosting/hosted_controls.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

constexpr char kActiveXPrefix[] = "AX__";
constexpr char kActiveXTitle[] = "ActiveX";
constexpr char kPropertyItemPilcrow = '\xB6';

// The state of one line of command 9.
struct ActiveXLine {
  std::shared_ptr<F_View> view;
  std::string id = "ActiveX";
  QPointer<HostContainer> element;
  double x = -1;
  double y = -1;
  bool visible = true;
};

void ReportActiveXNotFound(const std::string& id) {
  ShowRuntimeError("ActiveX-Element '" + id + "' nicht gefunden", kActiveXTitle);
}

// Sets a host property; false when the line has no element, which ends the line.
bool SetHostProperty(ActiveXLine& state, std::string_view name, const std::string& value) {
  if (!state.element) return false;
  const std::string arg[1] = {value};
  LetByName(state.element, name, arg);
  return true;
}

// A length in the script's unit as millimetres; a negative one counted from the
// right (or bottom) edge.
double ActiveXEdgeMm(const std::string& value, double scale, bool vertical) {
  double mm = ConvertUnits(static_cast<float>(CalcExpr(value)), 0, 0, vertical);
  if (mm < 0) mm += scale;
  return mm;
}

double ActiveXSizeMm(const std::string& value, double scale, double start, bool vertical) {
  const double mm = ConvertUnits(static_cast<float>(CalcExpr(value)), 0, 0, vertical);
  return mm < 0 ? scale + mm - start : mm;
}

std::string ActiveXMmText(double mm) { return FormatNumber(mm); }

// One option; false ends the line.
bool ApplyActiveXOption(ActiveXLine& state, char option, const std::string& value) {
  F_View* view = state.view.get();
  switch (option) {
    case 'I':
      state.id = value;
      ActiveX().gLastActiveXId = value;
      state.element = FindActiveXElement(view, value);
      return true;
    case 'K': {
      if (value.find('.') == std::string::npos || state.element) return true;
      if (view && !view->Form().Closed()) {
        state.element =
            view->objExtW.AddToForm(view->Form().Widget(), value, kActiveXPrefix + state.id);
      }
      if (!state.element) {
        ShowRuntimeError("ActiveX-Element '" + value + "' konnte nicht erstellt werden",
                         kActiveXTitle);
        return false;
      }
      state.element->show();
      return true;
    }
    case 'X':
      if (!state.element) return false;
      state.x = ActiveXEdgeMm(value, view->ScaleWidth(), false);
      return SetHostProperty(state, "LEFT", ActiveXMmText(state.x));
    case 'Y':
      if (!state.element) return false;
      state.y = ActiveXEdgeMm(value, view->ScaleHeight(), true);
      return SetHostProperty(state, "TOP", ActiveXMmText(state.y));
    case 'W':
      if (!state.element) return false;
      return SetHostProperty(
          state, "WIDTH", ActiveXMmText(ActiveXSizeMm(value, view->ScaleWidth(), state.x, false)));
    case 'H':
      if (!state.element) return false;
      return SetHostProperty(
          state, "HEIGHT", ActiveXMmText(ActiveXSizeMm(value, view->ScaleHeight(), state.y, true)));
    case 'A':
      return SetHostProperty(state, "ENABLED", "0");
    case '?':
      return SetHostProperty(state, "TOOLTIPTEXT", value);
    case '+':
      SetActiveXProps(state.id, "PROPERTIES", value);
      return true;
    case 'U':
      state.visible = false;
      return true;
    default:
      return true;
  }
}

// Assigns to the control's own member, and when it refuses, to the host's.
void AssignActiveXMember(HostContainer& host, const std::string& name, const std::string& value) {
  if (!SetObjectProperty(host.Control(), name, value)) SetObjectProperty(&host, name, value);
}

// The items of a PROPERTIES value: lines, or "¶"-separated items.
std::vector<std::string> ActiveXPropertyItems(const std::string& value) {
  if (value.find("\r\n") == std::string::npos) return SplitCallArgs(value, kPropertyItemPilcrow);
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t at = value.find("\r\n"); at != std::string::npos; at = value.find("\r\n", start)) {
    items.push_back(value.substr(start, at - start));
    start = at + 2;
  }
  items.push_back(value.substr(start));
  return items;
}

std::string ObjectEventParamText(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? "-1" : "0";
  return VariantText(value);
}

// The parameter of the last event that the expression in args numbers (from 0).
const ObjectEventParam* LastEventParam(const ObjectEventInfo& info, const std::string& args) {
  const double index = CalcExpr(args);
  if (!(index >= 0) || index >= static_cast<double>(info.params.size())) return nullptr;
  return &info.params[static_cast<size_t>(index)];
}

}  // namespace

HostContainer* FindActiveXElement(F_View* view, const std::string& id) {
  if (!view) return nullptr;
  return view->objExtW.AddToForm(view->Form().Widget(), {}, kActiveXPrefix + id, true);
}

void ActiveXCmd(clScriptLine& line) {
  if (line.OptionPresent("7")) SelectView(line.GetOption("7", true), false);
  ActiveXLine state;
  if (F_View* current = CurrentScriptWindow()) state.view = current->shared_from_this();
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    if (name.empty()) continue;
    if (!ApplyActiveXOption(state, name[0], value)) return;
  }
  ActiveX().gLastActiveXId = state.id;
  if (state.element) SetHostProperty(state, "VISIBLE", state.visible ? "-1" : "0");
}

std::string SubstActiveXProps(std::string id, const std::string& property,
                              const std::string& args) {
  const std::optional<ObjectEventInfo>& last = HostedEvents().gLastObjectEvent;
  if (property == "EREIGNIS") return last ? last->name : std::string();
  if (property == "PARAMETERANZAHL")
    return last ? std::to_string(last->params.size()) : std::string();
  if (property == "PARAMETER" || property == "PARAMETERNAME") {
    const ObjectEventParam* param = last ? LastEventParam(*last, args) : nullptr;
    if (!param) return {};
    return property == "PARAMETER" ? ObjectEventParamText(param->value) : param->name;
  }
  if (!Run().gRunning) return {};
  if (id.empty()) id = ActiveX().gLastActiveXId;
  HostContainer* host = FindActiveXElement(CurrentScriptWindow(), id);
  if (!host) {
    ReportActiveXNotFound(id);
    return {};
  }
  int error = 0;
  std::string text = GetObjectProperty(host->Control(), property, args, error);
  if (error != 0) text = GetObjectProperty(host, property, args, error);
  return text;
}

void SetActiveXProps(std::string id, const std::string& property, const std::string& value) {
  if (id.empty()) id = ActiveX().gLastActiveXId;
  const QPointer<HostContainer> host = FindActiveXElement(CurrentScriptWindow(), id);
  if (!host) return ReportActiveXNotFound(id);
  if (property != "PROPERTIES") return AssignActiveXMember(*host, property, value);
  for (const std::string& item : ActiveXPropertyItems(value)) {
    const size_t equals = item.find('=');
    // Everything after the first "=" is the value, so a value may hold "=".
    if (equals == std::string::npos || !host) continue;
    AssignActiveXMember(*host, item.substr(0, equals), item.substr(equals + 1));
  }
}

}  // namespace qz
