#include "core/state/app_object.h"

#include <array>
#include <functional>
#include <string_view>

#include "core/expressions/expression.h"
#include "core/run/run_preparation.h"
#include "generated/version.h"
#include "platform/files/paths.h"
#include "platform/process/program_instances.h"
#include "platform/text/text.h"

namespace qz {
namespace {

std::string Flag(bool set) { return set ? "-1" : "0"; }

struct AppProperty {
  std::string_view name;
  std::function<std::string()> read;
};

// The properties scripts can read, by their toolkit names. The version texts of
// a program without a version block of its own are empty, as a program built
// without them reports.
const std::array<AppProperty, 15>& AppProperties() {
  static const std::array<AppProperty, 15> properties = {{
      {"TITLE", [] { return App().Title; }},
      {"HELPFILE", [] { return App().HelpFile; }},
      {"TASKVISIBLE", [] { return Flag(App().TaskVisible); }},
      {"PREVINSTANCE", [] { return Flag(App().PrevInstance); }},
      {"EXENAME", [] { return ProgramName(); }},
      {"PATH", [] { return Preparation().gAppPath; }},
      {"MAJOR", [] { return std::to_string(QUAZOR_VERSION_MAJOR); }},
      {"MINOR", [] { return std::to_string(QUAZOR_VERSION_MINOR); }},
      {"REVISION", [] { return std::to_string(QUAZOR_VERSION_PATCH); }},
      {"COMPANYNAME", [] { return std::string(); }},
      {"PRODUCTNAME", [] { return std::string("Quazor"); }},
      {"FILEDESCRIPTION", [] { return std::string(); }},
      {"LEGALCOPYRIGHT", [] { return std::string(); }},
      {"LEGALTRADEMARKS", [] { return std::string(); }},
      {"COMMENTS", [] { return std::string(); }},
  }};
  return properties;
}

}  // namespace

void InitAppObject() {
  AppObject& app = App();
  app.Title = ProgramName();
  app.PrevInstance = EnterRunAndFindOthers();
}

bool ReadAppProperty(std::string_view name, std::string& value) {
  for (const AppProperty& property : AppProperties()) {
    if (EqualsNoCase(property.name, name)) {
      value = property.read();
      return true;
    }
  }
  return false;
}

bool WriteAppProperty(std::string_view name, const std::string& value) {
  AppObject& app = App();
  if (EqualsNoCase(name, "TITLE")) {
    app.Title = value;
  } else if (EqualsNoCase(name, "HELPFILE")) {
    app.HelpFile = value;
  } else if (EqualsNoCase(name, "TASKVISIBLE")) {
    app.TaskVisible = CalcExpr(value) != 0;
  } else {
    return false;
  }
  return true;
}

}  // namespace qz
