#include "system/processes/privileges.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/text/text.h"

namespace qz {
namespace {

struct Capability {
  std::string_view name;
  std::string_view displayName;  // Windows-1252
};

// Indexed by capability number.
constexpr std::array<Capability, 41> kCapabilities = {{
    {"CAP_CHOWN", "Besitzer von Dateien \xE4ndern"},
    {"CAP_DAC_OVERRIDE", "Dateizugriffsrechte umgehen"},
    {"CAP_DAC_READ_SEARCH", "Dateien und Ordner ohne Leserechte lesen und durchsuchen"},
    {"CAP_FOWNER", "Dateien fremder Besitzer bearbeiten"},
    {"CAP_FSETID", "Set-User-ID- und Set-Group-ID-Bits behalten"},
    {"CAP_KILL", "Signale an fremde Prozesse senden"},
    {"CAP_SETGID", "Gruppenkennungen wechseln"},
    {"CAP_SETUID", "Benutzerkennungen wechseln"},
    {"CAP_SETPCAP",
     "Berechtigungen \xFC"
     "bertragen"},
    {"CAP_LINUX_IMMUTABLE", "Unver\xE4nderliche Dateien \xE4ndern"},
    {"CAP_NET_BIND_SERVICE", "Netzwerkports unter 1024 belegen"},
    {"CAP_NET_BROADCAST", "Netzwerk-Broadcasts senden"},
    {"CAP_NET_ADMIN", "Netzwerk verwalten"},
    {"CAP_NET_RAW", "Raw-Sockets verwenden"},
    {"CAP_IPC_LOCK", "Arbeitsspeicher sperren"},
    {"CAP_IPC_OWNER", "Zugriffsrechte der Interprozesskommunikation umgehen"},
    {"CAP_SYS_MODULE", "Kernelmodule laden und entladen"},
    {"CAP_SYS_RAWIO", "Direkt auf Hardware zugreifen"},
    {"CAP_SYS_CHROOT", "Stammverzeichnis wechseln"},
    {"CAP_SYS_PTRACE", "Prozesse debuggen"},
    {"CAP_SYS_PACCT", "Prozessabrechnung steuern"},
    {"CAP_SYS_ADMIN", "System verwalten"},
    {"CAP_SYS_BOOT", "Herunterfahren des Systems"},
    {"CAP_SYS_NICE", "Anheben der Zeitplanungspriorit\xE4t"},
    {"CAP_SYS_RESOURCE",
     "Ressourcengrenzen \xFC"
     "berschreiten"},
    {"CAP_SYS_TIME", "\xC4ndern der Systemzeit"},
    {"CAP_SYS_TTY_CONFIG", "Terminals konfigurieren"},
    {"CAP_MKNOD", "Ger\xE4tedateien anlegen"},
    {"CAP_LEASE", "Dateien verleihen (Leases)"},
    {"CAP_AUDIT_WRITE",
     "In das \xDC"
     "berwachungsprotokoll schreiben"},
    {"CAP_AUDIT_CONTROL",
     "\xDC"
     "berwachung steuern"},
    {"CAP_SETFCAP", "Dateiberechtigungen setzen"},
    {"CAP_MAC_OVERRIDE", "Zugriffssteuerung (MAC) umgehen"},
    {"CAP_MAC_ADMIN", "Zugriffssteuerung (MAC) verwalten"},
    {"CAP_SYSLOG", "Systemprotokoll verwalten"},
    {"CAP_WAKE_ALARM", "Weckzeiten setzen"},
    {"CAP_BLOCK_SUSPEND", "Standby verhindern"},
    {"CAP_AUDIT_READ",
     "\xDC"
     "berwachungsprotokoll lesen"},
    {"CAP_PERFMON",
     "Leistungs\xFC"
     "berwachung verwenden"},
    {"CAP_BPF", "BPF-Programme laden"},
    {"CAP_CHECKPOINT_RESTORE", "Prozesse aus Sicherungspunkten wiederherstellen"},
}};

// The Windows privileges that stand for a capability.
struct Alias {
  std::string_view windowsName;
  int capability;
};
constexpr Alias kWindowsNames[] = {
    {"SeShutdownPrivilege", CAP_SYS_BOOT},      {"SeRemoteShutdownPrivilege", CAP_SYS_BOOT},
    {"SeDebugPrivilege", CAP_SYS_PTRACE},       {"SeIncreaseBasePriorityPrivilege", CAP_SYS_NICE},
    {"SeSystemtimePrivilege", CAP_SYS_TIME},    {"SeTimeZonePrivilege", CAP_SYS_TIME},
    {"SeBackupPrivilege", CAP_DAC_READ_SEARCH}, {"SeRestorePrivilege", CAP_DAC_OVERRIDE},
    {"SeTakeOwnershipPrivilege", CAP_CHOWN},    {"SeLoadDriverPrivilege", CAP_SYS_MODULE},
    {"SeSecurityPrivilege", CAP_AUDIT_CONTROL}, {"SeAuditPrivilege", CAP_AUDIT_WRITE},
    {"SeLockMemoryPrivilege", CAP_IPC_LOCK},    {"SeIncreaseQuotaPrivilege", CAP_SYS_RESOURCE},
    {"SeTcbPrivilege", CAP_SYS_ADMIN},          {"SeSystemEnvironmentPrivilege", CAP_SYS_ADMIN},
};

std::optional<int> CapabilityOf(std::string_view name) {
  for (size_t number = 0; number < kCapabilities.size(); ++number) {
    if (EqualsNoCase(name, kCapabilities[number].name)) return static_cast<int>(number);
  }
  for (const Alias& alias : kWindowsNames) {
    if (EqualsNoCase(name, alias.windowsName)) return alias.capability;
  }
  return std::nullopt;
}

// The capability sets of the own process.
class CapabilitySets {
 public:
  bool Read() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data_.data()) == 0;
  }
  bool Write() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data_.data()) == 0;
  }
  bool Permitted(int capability) const {
    return Has(&__user_cap_data_struct::permitted, capability);
  }
  bool Effective(int capability) const {
    return Has(&__user_cap_data_struct::effective, capability);
  }
  void SetEffective(int capability, bool on) {
    uint32_t& word = data_[Word(capability)].effective;
    if (on) {
      word |= Bit(capability);
    } else {
      word &= ~Bit(capability);
    }
  }

 private:
  static size_t Word(int capability) { return static_cast<size_t>(capability) / 32; }
  static uint32_t Bit(int capability) { return 1u << (capability % 32); }
  bool Has(uint32_t __user_cap_data_struct::*set, int capability) const {
    return (data_[Word(capability)].*set & Bit(capability)) != 0;
  }

  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data_{};
};

int32_t AttributesOf(const CapabilitySets& sets, int capability) {
  return sets.Effective(capability) ? kPrivilegeEnabled : 0;
}

}  // namespace

int32_t SetPrivilege(std::string_view name, bool enable) {
  const std::optional<int> capability = CapabilityOf(name);
  CapabilitySets sets;
  if (!capability || !sets.Read() || !sets.Permitted(*capability)) return 0;
  if (sets.Effective(*capability) == enable) return -1;
  sets.SetEffective(*capability, enable);
  return sets.Write() ? 1 : 0;
}

int32_t GetPrivilegeStatus(std::string_view name) {
  const std::optional<int> capability = CapabilityOf(name);
  CapabilitySets sets;
  if (!capability || !sets.Read() || !sets.Permitted(*capability)) return -1;
  return AttributesOf(sets, *capability);
}

std::string ListPrivileges() {
  CapabilitySets sets;
  if (!sets.Read()) return {};
  std::vector<std::string> lines;
  for (size_t number = 0; number < kCapabilities.size(); ++number) {
    const int capability = static_cast<int>(number);
    if (!sets.Permitted(capability)) continue;
    lines.push_back(std::string(kCapabilities[number].name) + ":" +
                    std::to_string(AttributesOf(sets, capability)));
  }
  std::sort(lines.begin(), lines.end());
  std::string list;
  for (const std::string& line : lines) list += (list.empty() ? "" : "\r\n") + line;
  return list;
}

std::string GetPrivilegeDisplayName(std::string_view name) {
  const std::optional<int> capability = CapabilityOf(name);
  if (!capability) return {};
  return std::string(kCapabilities[static_cast<size_t>(*capability)].displayName);
}

}  // namespace qz
