#include "window_extensions/control_plugins/control_plugin_adapter.h"

#include <QVariantMap>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/views/view_registry.h"
#include "extensions/control_plugins/member_invoke.h"
#include "extensions/plugins/plugin_manager.h"
#include "extensions/plugins/reference_arguments.h"
#include "platform/text/text.h"
#include "window_extensions/automation/named_calls.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

std::string MapText(const QVariantMap& map, const char* key) {
  return QStringToAnsi(map.value(QString::fromLatin1(key)).toString());
}

QObject* FormObjectOf(const std::shared_ptr<ScriptView>& form) {
  auto* view = dynamic_cast<F_View*>(form.get());
  return view ? view->Form().Widget() : nullptr;
}

// The loaded script window whose widget the plug-in answered; none for anything else.
std::shared_ptr<ScriptView> LoadedViewOf(const QObject* answer) {
  if (!answer) return nullptr;
  for (const std::shared_ptr<ScriptView>& view : Views().gViews) {
    if (FormObjectOf(view) == answer) return view;
  }
  return nullptr;
}

}  // namespace

ControlPluginAdapter::ControlPluginAdapter(QObject* pluginObject) : object_(pluginObject) {}

QVariant ControlPluginAdapter::Call(const char* name, const QVariantList& args) const {
  std::optional<QVariant> result = InvokeMember(object_, name, args);
  if (!result) throw std::runtime_error(std::string("plug-in member missing: ") + name);
  return *result;
}

QVariant ControlPluginAdapter::Property(const char* name) const {
  std::optional<QVariant> result = ReadMember(object_, name);
  if (!result) throw std::runtime_error(std::string("plug-in property missing: ") + name);
  return *result;
}

bool ControlPluginAdapter::Init() { return Call("Init").toBool(); }

bool ControlPluginAdapter::DoStop() { return Call("DoStop").toBool(); }

int16_t ControlPluginAdapter::CmdNumber() {
  bool ok = false;
  const int number = Property("CmdNumber").toInt(&ok);
  return ok && number >= INT16_MIN && number <= INT16_MAX ? static_cast<int16_t>(number) : 0;
}

float ControlPluginAdapter::Version() { return Property("Version").toFloat(); }

void ControlPluginAdapter::GetHelp(std::string& helpFile, int32_t& helpId) {
  const QVariantMap help = Call("GetHelp").toMap();
  helpFile = MapText(help, "HelpFN");
  helpId = help.value(QStringLiteral("HelpID")).toInt();
}

void ControlPluginAdapter::SetCurrentForm(std::shared_ptr<ScriptView>& form) {
  const QVariant answer = Call("SetCurrentForm", {QVariant::fromValue(FormObjectOf(form))});
  if (std::shared_ptr<ScriptView> chosen = LoadedViewOf(ObjectOf(answer))) form = std::move(chosen);
}

bool ControlPluginAdapter::Execute(const std::string& para) {
  return Call("Execute", {AnsiToQString(para)}).toBool();
}

bool ControlPluginAdapter::Edit(std::string&) { return false; }

bool ControlPluginAdapter::GetShowLine(std::vector<std::string>&, std::string&, std::string&,
                                       bool) {
  return false;
}

std::string ControlPluginAdapter::GetRessource(const std::string&) { return {}; }

std::string ControlPluginAdapter::ExtraVarName(int32_t, std::string&) { return {}; }

std::string ControlPluginAdapter::ExtraEventName(int32_t, std::string&, std::string&) { return {}; }

bool ControlPluginAdapter::ComParas(PluginParas& paras) {
  const QVariantMap answer = Call("ComParas").toMap();
  paras.Keyword = MapText(answer, "Keyword");
  paras.DefPara = MapText(answer, "DefPara");
  paras.ParaDef = MapText(answer, "ParaDef");
  paras.OptDef = MapText(answer, "OptDef");
  paras.Comment = MapText(answer, "Comment");
  return answer.value(QStringLiteral("Result")).toBool();
}

bool ControlPluginAdapter::IsOwnCategory(const std::string& name) {
  return GetVarCategoryPrefix(name) == UpperAnsi(VarCategory());
}

std::string ControlPluginAdapter::DoSubst(const std::string& reference, const std::string& args,
                                          bool noUi) {
  // The manager picks plug-ins by the category's first letter; this plug-in
  // answers for its own category alone.
  if (!IsOwnCategory(reference)) return {};
  std::string name = reference;
  std::string arguments = args;
  TakeParenthesisedArguments(name, arguments);
  return QStringToAnsi(
      Call("DoSubst", {AnsiToQString(name), AnsiToQString(arguments), noUi}).toString());
}

bool ControlPluginAdapter::SetSpecialVar(const std::string& name, const std::string& value) {
  if (!IsOwnCategory(name)) return false;
  return Call("SetSpecialVar", {AnsiToQString(name), AnsiToQString(value)}).toBool();
}

std::string ControlPluginAdapter::VarCategory() {
  return QStringToAnsi(Call("VarCategory").toString());
}

}  // namespace qz
