#include "windows/service/global_atoms.h"

#include <map>
#include <set>
#include <string>

#include "platform/runtime.h"
#include "platform/text/text.h"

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
  std::map<std::string, int32_t> byName;
  // Numbers given back below nextNumber; the lowest is given out first.
  std::set<int32_t> freed;
  int32_t nextNumber = kFirstAtom;
};

AtomTable& Atoms() { return CurrentState<AtomTable>(); }

int32_t SignExtended(int32_t number) { return static_cast<int16_t>(static_cast<uint16_t>(number)); }

// The lowest free number; 0 when the table is full.
int32_t TakeFreeNumber(AtomTable& table) {
  if (!table.freed.empty()) return table.freed.extract(table.freed.begin()).value();
  if (table.nextNumber > kLastAtom) return 0;
  return table.nextNumber++;
}

}  // namespace

int32_t AddGlobalAtom(std::string_view name) {
  if (name.empty()) return 0;
  std::string upper = UpperAnsi(name);
  AtomTable& table = Atoms();
  if (const auto held = table.byName.find(upper); held != table.byName.end()) {
    ++table.byNumber[held->second].holds;
    return SignExtended(held->second);
  }
  const int32_t number = TakeFreeNumber(table);
  if (number == 0) return 0;
  table.byName[upper] = number;
  table.byNumber[number] = {std::move(upper), 1};
  return SignExtended(number);
}

void DeleteGlobalAtom(int32_t atom) {
  AtomTable& table = Atoms();
  const auto found = table.byNumber.find(static_cast<int32_t>(static_cast<uint16_t>(atom)));
  if (atom == 0 || found == table.byNumber.end()) return;
  if (--found->second.holds > 0) return;
  table.byName.erase(found->second.name);
  table.freed.insert(found->first);
  table.byNumber.erase(found);
}

size_t GlobalAtomCount() { return Atoms().byNumber.size(); }

}  // namespace qz
