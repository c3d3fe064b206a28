#include "windows/service/global_atoms.h"

#include <map>
#include <string>

#include "platform/text/text.h"
#include "platform/runtime.h"

namespace qz {
namespace {

constexpr int32_t kFirstAtom = 0xC000;
constexpr int32_t kLastAtom = 0xFFFF;

struct AtomEntry {
  std::string name;  // upper case
  int32_t holds = 0;
};

struct AtomTable {
  std::map<int32_t, AtomEntry> byNumber;  // by the 16-bit number
};

AtomTable& Atoms() { return Rt().Get<AtomTable>(); }

int32_t SignExtended(int32_t number) { return static_cast<int16_t>(static_cast<uint16_t>(number)); }

}  // namespace

int32_t AddGlobalAtom(std::string_view name) {
  if (name.empty()) return 0;
  const std::string upper = UpperAnsi(name);
  AtomTable& table = Atoms();
  for (auto& [number, entry] : table.byNumber) {
    if (entry.name != upper) continue;
    ++entry.holds;
    return SignExtended(number);
  }
  // The lowest free number; the map is ordered, so the first gap is it.
  int32_t number = kFirstAtom;
  for (const auto& held : table.byNumber) {
    if (held.first != number) break;
    ++number;
  }
  if (number > kLastAtom) return 0;
  table.byNumber[number] = {upper, 1};
  return SignExtended(number);
}

void DeleteGlobalAtom(int32_t atom) {
  AtomTable& table = Atoms();
  const auto found = table.byNumber.find(static_cast<int32_t>(static_cast<uint16_t>(atom)));
  if (atom == 0 || found == table.byNumber.end()) return;
  if (--found->second.holds <= 0) table.byNumber.erase(found);
}

size_t GlobalAtomCount() { return Atoms().byNumber.size(); }

}  // namespace qz
