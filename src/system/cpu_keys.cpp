#include "system/cpu_keys.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <memory>

#include "model/text/splitters.h"
#include "platform/text/text.h"
#include "system/files/file_io.h"

namespace qz {
namespace {

constexpr size_t kMaxCpuInfoBytes = 16 * 1024 * 1024;
constexpr double kMaxMhz = 4294967295.0;

// Field names that name the processor, the most telling first.
constexpr std::string_view kNameFields[] = {"model name", "Processor", "cpu model", "cpu"};

std::string_view TrimSpace(std::string_view text) { return TrimBlanks(text, " \t"); }

int NameRank(std::string_view field) {
  for (size_t rank = 0; rank < std::size(kNameFields); ++rank) {
    if (field == kNameFields[rank]) return static_cast<int>(rank);
  }
  return -1;
}

// The clock of a "cpu MHz" field ("2096.014"), rounded; the field is written
// with a "." whatever the locale.
std::optional<uint32_t> ParseMhz(std::string_view text) {
  double mhz = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, mhz, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(mhz) || mhz < 0 ||
      mhz > kMaxMhz) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(std::nearbyint(mhz));
}

}  // namespace

std::vector<CpuInfo> ParseCpuInfo(std::string_view text) {
  std::vector<CpuInfo> processors;
  int nameRank = -1;
  for (const std::string_view line : SplitAt(text, "\n")) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view field = TrimSpace(line.substr(0, colon));
    const std::string_view value = TrimSpace(line.substr(colon + 1));
    if (field == "processor") {
      if (processors.size() == kMaxProcessorKeys) break;
      processors.emplace_back();
      nameRank = static_cast<int>(std::size(kNameFields));
      continue;
    }
    if (processors.empty()) continue;
    const int rank = NameRank(field);
    if (rank >= 0 && rank < nameRank && !value.empty()) {
      processors.back().name = std::string(value);
      nameRank = rank;
    } else if (field == "cpu MHz") {
      processors.back().mhz = ParseMhz(value);
    }
  }
  return processors;
}

void AddProcessorKeys(RegKey& root, const std::vector<CpuInfo>& processors) {
  const std::optional<KeyPath> base = SplitKeyPath(kCentralProcessorKey);
  if (!base) return;
  RegKey& processorKeys = MakeKey(root, *base);
  for (size_t number = 0; number < processors.size(); ++number) {
    RegKey& key = processorKeys.MakeSubkey(std::to_string(number));
    const CpuInfo& info = processors[number];
    if (info.mhz) key.SetValue({"~MHz", regtype::kDword, DwordPayload(*info.mhz)});
    key.SetValue({"ProcessorNameString", regtype::kString, info.name});
  }
}

const RegKey& MachineKeys() {
  static const std::unique_ptr<const RegKey> keys = [] {
    auto root = std::make_unique<RegKey>();
    std::string cpuinfo;
    if (ReadFileBounded("/proc/cpuinfo", kMaxCpuInfoBytes, cpuinfo) == ReadStatus::kOk) {
      AddProcessorKeys(*root, ParseCpuInfo(cpuinfo));
    }
    return root;
  }();
  return *keys;
}

}  // namespace qz
