#pragma once
// The management classes this system answers, each with its fixed property set
// (alphabetical, as the class lists them) and the provider that reads its
// instances from the running system. Names compare without regard to case.
#include <string_view>
#include <vector>

#include "system/wmi/wmi_object.h"
#include "system/wmi/wmi_sources.h"

namespace qz::wmi {

using Provider = std::vector<Object> (*)(const Roots& roots);

struct ClassInfo {
  std::string_view name;
  std::vector<std::string_view> properties;
  Provider instances;
};

// Every class, in the order the class listing gives them.
const std::vector<ClassInfo>& Classes();
// The class of that name; nullptr when there is none.
const ClassInfo* FindClass(std::string_view name);

// An object of the class with every property of the class missing, to be filled.
Object EmptyInstance(const ClassInfo& info);

// The providers.
std::vector<Object> OperatingSystems(const Roots& roots);
std::vector<Object> ComputerSystems(const Roots& roots);
std::vector<Object> Processors(const Roots& roots);
std::vector<Object> Bioses(const Roots& roots);
std::vector<Object> LogicalDisks(const Roots& roots);
std::vector<Object> Processes(const Roots& roots);
std::vector<Object> NetworkAdapterConfigurations(const Roots& roots);

}  // namespace qz::wmi
