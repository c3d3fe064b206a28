#include "system/wmi/wmi_classes.h"

#include "platform/text/text.h"

namespace qz::wmi {

const std::vector<ClassInfo>& Classes() {
  static const std::vector<ClassInfo> classes = {
      {"Win32_BIOS", {"Manufacturer", "ReleaseDate", "SMBIOSBIOSVersion", "SerialNumber"}, Bioses},
      {"Win32_ComputerSystem",
       {"Manufacturer", "Model", "Name", "NumberOfLogicalProcessors", "NumberOfProcessors",
        "SystemType", "TotalPhysicalMemory", "UserName"},
       ComputerSystems},
      {"Win32_LogicalDisk",
       {"DeviceID", "DriveType", "FileSystem", "FreeSpace", "Size", "VolumeName",
        "VolumeSerialNumber"},
       LogicalDisks},
      {"Win32_NetworkAdapterConfiguration",
       {"DNSHostName", "DefaultIPGateway", "Description", "IPAddress", "IPEnabled", "IPSubnet",
        "Index", "MACAddress"},
       NetworkAdapterConfigurations},
      {"Win32_OperatingSystem",
       {"BuildNumber", "CSName", "Caption", "FreePhysicalMemory", "LastBootUpTime",
        "LocalDateTime", "Manufacturer", "NumberOfProcesses", "OSArchitecture", "SystemDirectory",
        "TotalVisibleMemorySize", "Version", "WindowsDirectory"},
       OperatingSystems},
      {"Win32_Process",
       {"CommandLine", "CreationDate", "ExecutablePath", "Name", "ParentProcessId", "Priority",
        "ProcessId", "ThreadCount", "WorkingSetSize"},
       Processes},
      {"Win32_Processor",
       {"AddressWidth", "CurrentClockSpeed", "DeviceID", "LoadPercentage", "Manufacturer",
        "MaxClockSpeed", "Name", "NumberOfCores", "NumberOfLogicalProcessors"},
       Processors},
  };
  return classes;
}

const ClassInfo* FindClass(std::string_view name) {
  for (const ClassInfo& info : Classes()) {
    if (EqualsNoCase(info.name, name)) return &info;
  }
  return nullptr;
}

Object EmptyInstance(const ClassInfo& info) {
  Object object{std::string(info.name)};
  for (const std::string_view property : info.properties) object.Set(property, Value::Null());
  return object;
}

}  // namespace qz::wmi
