#include "sysvars/writer/writer_table.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace qz {
namespace {

template <size_t N>
size_t RowOf(const std::array<std::string_view, N>& rows, std::string_view name) {
  return static_cast<size_t>(std::find(rows.begin(), rows.end(), name) - rows.begin());
}

// Every assignment to an undotted name asks here, so the keywords are looked up
// in a sorted copy of their names rather than compared in turn.
struct KeywordIndexEntry {
  std::string_view name;
  size_t row;
};

constexpr auto kKeywordIndex = [] {
  std::array<KeywordIndexEntry, kKeywordRows.size()> index{};
  for (size_t row = 0; row < kKeywordRows.size(); ++row) index[row] = {kKeywordRows[row], row};
  std::sort(index.begin(), index.end(),
            [](const KeywordIndexEntry& a, const KeywordIndexEntry& b) { return a.name < b.name; });
  return index;
}();

size_t KeywordRow(std::string_view key) {
  const auto found = std::lower_bound(
      kKeywordIndex.begin(), kKeywordIndex.end(), key,
      [](const KeywordIndexEntry& entry, std::string_view name) { return entry.name < name; });
  return found != kKeywordIndex.end() && found->name == key ? found->row : kKeywordRows.size();
}

}  // namespace

void RegisterCategoryWriter(std::string_view category, SysVarWriter writer) {
  const size_t row = RowOf(kCategoryRows, category);
  if (row == kCategoryRows.size() || row == kWindowRoutesRow) {
    throw std::invalid_argument("no category row " + std::string(category));
  }
  SysVarWriters().categories[row] = std::move(writer);
}

void RegisterKeywordWriter(std::string_view keyword, SysVarWriter writer) {
  const size_t row = KeywordRow(keyword);
  if (row == kKeywordRows.size()) throw std::invalid_argument("no keyword " + std::string(keyword));
  SysVarWriters().keywords[row] = std::move(writer);
}

bool RunWriter(const SysVarWriter& slot, const SysVarName& name, std::string& value,
               std::string& originalValue) {
  if (!slot) return false;
  try {
    slot(name, value, originalValue);
  } catch (const std::exception&) {
    // Skipped: whatever the writer did before it failed stays.
  }
  return true;
}

size_t CategoryRow(std::string_view category) { return RowOf(kCategoryRows, category); }

const SysVarWriter* FindKeywordWriter(std::string_view key) {
  const size_t row = KeywordRow(key);
  return row == kKeywordRows.size() ? nullptr : &SysVarWriters().keywords[row];
}

}  // namespace qz
