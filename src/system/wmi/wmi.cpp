#include "system/wmi/wmi.h"

#include "platform/text/text.h"
#include "system/wmi/wmi_classes.h"
#include "system/wmi/wql.h"

namespace qz::wmi {
namespace {

constexpr std::string_view kScheme = "WINMGMTS:";
constexpr std::string_view kNamespace = "ROOT\\CIMV2";

bool IsThisComputer(const std::string& name, const Roots& roots) {
  return name == "." || EqualsNoCase(name, "localhost") || EqualsNoCase(name, HostName(roots));
}

// A class path object of the class listing.
Object ClassPath(const ClassInfo& info, const std::string& host) {
  Object path{"SWbemObjectPath"};
  const std::string name(info.name);
  path.Set("Class", Value::Text(name));
  path.Set("RelPath", Value::Text(name));
  path.Set("Namespace", Value::Text("root\\cimv2"));
  path.Set("Server", Value::Text(host));
  path.Set("Path", Value::Text("\\\\" + host + "\\root\\cimv2:" + name));
  return path;
}

// A property object of the property listing of a class.
Object PropertyEntry(const ClassInfo& info, std::string_view property) {
  Object entry{"SWbemProperty"};
  entry.Set("Name", Value::Text(std::string(property)));
  entry.Set("Origin", Value::Text(std::string(info.name)));
  return entry;
}

}  // namespace

clWMI::clWMI(Roots roots) : roots_(std::move(roots)) { InitWMIRoot("."); }

void clWMI::Reset() {
  connected_ = false;
  results_.clear();
}

std::optional<clWMI::Target> clWMI::Resolve(const std::string& moniker) const {
  std::string text = UpperAnsi(moniker);
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  if (!text.starts_with(kScheme)) return std::nullopt;
  std::string rest = text.substr(kScheme.size());
  if (rest.starts_with("{")) {  // security settings, which change nothing here
    const size_t close = rest.find('}');
    if (close == std::string::npos) return std::nullopt;
    rest.erase(0, close + 1);
    if (rest.starts_with("!")) rest.erase(0, 1);
  }
  Target target;
  const size_t colon = rest.find(':');
  if (colon != std::string::npos) {
    target.className = rest.substr(colon + 1);
    rest.resize(colon);
  }
  std::string computer = ".";
  if (rest.starts_with("\\\\")) {
    const size_t end = rest.find('\\', 2);
    computer = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
  }
  if (!IsThisComputer(computer, roots_)) return std::nullopt;
  if (!rest.empty() && rest != kNamespace) return std::nullopt;
  return target;
}

bool clWMI::InitWMIRoot(const std::string& ComputerName) {
  return InitWMIObject("winmgmts:\\\\" + ComputerName + "\\root\\CIMV2");
}

bool clWMI::InitWMIObject(const std::string& ObjDef) {
  Reset();
  if (ObjDef.empty()) return false;
  moniker_ = ObjDef;
  const std::optional<Target> target = Resolve(ObjDef);
  connected_ = target && (target->className.empty() || FindClass(target->className));
  return connected_;
}

int32_t clWMI::GetClasses(bool Win32Only) {
  if (!connected_) return 0;
  results_.clear();
  const std::string host = HostName(roots_);
  for (const ClassInfo& info : Classes()) {
    // Every class here is dynamic; the filter only asks for the Win32 prefix.
    if (Win32Only && !info.name.starts_with("Win32_")) continue;
    results_.push_back(ClassPath(info, host));
  }
  return Count();
}

int32_t clWMI::GetProperties(const std::string& ClassName) {
  if (!connected_) return 0;
  results_.clear();
  const std::optional<Target> target = Resolve(moniker_ + ":" + ClassName);
  const ClassInfo* info = target ? FindClass(target->className) : nullptr;
  if (!info) return 0;
  for (const std::string_view property : info->properties) results_.push_back(PropertyEntry(*info, property));
  return Count();
}

int32_t clWMI::DoSelect(const std::string& WMISQL) {
  if (!connected_) return 0;
  results_.clear();
  const std::string text = WMISQL.find(' ') == std::string::npos ? "Select * from " + WMISQL : WMISQL;
  const std::optional<Query> query = ParseQuery(text);
  if (!query) return 0;
  for (const Object& instance : FindClass(query->className)->instances(roots_)) {
    if (Selects(*query, instance)) results_.push_back(Projected(*query, instance));
  }
  return Count();
}

std::string clWMI::GetValue(const std::string& ObjDef) {
  if (!connected_) return {};
  const size_t dot = ObjDef.find('.');
  if (dot == std::string::npos) return {};
  const ClassInfo* info = FindClass(ObjDef.substr(0, dot));
  if (!info) return {};
  const std::vector<Object> instances = info->instances(roots_);
  if (instances.empty()) return {};
  const Value* value = instances.front().Find(ObjDef.substr(dot + 1));
  return value ? TextOf(*value) : std::string();
}

const Object* clWMI::EnumObject(int64_t Index) const {
  if (Index < 1 || Index > Count()) return nullptr;
  return &results_[static_cast<size_t>(Index - 1)];
}

}  // namespace qz::wmi
