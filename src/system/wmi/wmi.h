#pragma once
// clWMI: the connection to the management classes and the list of objects the
// last listing or query gave, numbered from 1. It answers only for this
// computer (".", "localhost" or its own name) and the namespace root\cimv2:
// a moniker naming anything else connects to nothing, and no network is ever
// used.
//
//   winmgmts:                                      this computer, root\cimv2
//   winmgmts:{impersonationLevel=impersonate}!\\.\root\cimv2
//   winmgmts:\\.\root\cimv2:Win32_Process          one class (GetProperties)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "system/wmi/wmi_object.h"
#include "system/wmi/wmi_sources.h"

namespace qz::wmi {

class clWMI {
 public:
  // Connects to this computer's namespace at once.
  explicit clWMI(Roots roots = {});

  bool Initialized() const { return connected_; }
  bool InitWMIRoot(const std::string& ComputerName);
  bool InitWMIObject(const std::string& ObjDef);
  int32_t GetClasses(bool Win32Only);
  int32_t GetProperties(const std::string& ClassName);
  int32_t DoSelect(const std::string& WMISQL);
  std::string GetValue(const std::string& ObjDef);
  int32_t Count() const { return static_cast<int32_t>(results_.size()); }
  // The 1-based result; nullptr when there is none.
  const Object* EnumObject(int64_t Index) const;

 private:
  struct Target {
    std::string className;  // empty: the namespace itself
  };
  // What a moniker names when it is one this system answers.
  std::optional<Target> Resolve(const std::string& moniker) const;
  void Reset();

  Roots roots_;
  bool connected_ = false;
  std::string moniker_;
  std::vector<Object> results_;
};

}  // namespace qz::wmi
