#include "core/writers/writer_table.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/text/name_starts.h"

namespace qz {
namespace {

template <size_t N>
size_t RowOf(const std::array<std::string_view, N>& rows, std::string_view name) {
  return static_cast<size_t>(std::find(rows.begin(), rows.end(), name) - rows.begin());
}

// Every assignment to an undotted name asks for a keyword, and nearly every such
// name is none: most are told apart by their length and first byte alone.
constexpr auto kKeywordName = [](std::string_view keyword) { return keyword; };
constexpr auto kKeywordStarts =
    NameStarts<LongestName(kKeywordRows, kKeywordName)>::Of(kKeywordRows, kKeywordName);

size_t KeywordRow(std::string_view key) {
  return kKeywordStarts.MayHold(key) ? RowOf(kKeywordRows, key) : kKeywordRows.size();
}

}  // namespace

void RegisterCategoryWriter(std::string_view category, SysVarWriter writer, SiteWriter siteWriter,
                            KeyedSiteWriter keyed) {
  const size_t row = RowOf(kCategoryRows, category);
  if (row == kCategoryRows.size() || row == kWindowRoutesRow) {
    throw std::invalid_argument("no category row " + std::string(category));
  }
  SysVarWriters().categories[row] = std::move(writer);
  SiteWriters().rows[row] = siteWriter;
  SiteWriters().keyed[row] = siteWriter ? keyed : nullptr;
}

void RegisterKeywordWriter(std::string_view keyword, SysVarWriter writer) {
  const size_t row = KeywordRow(keyword);
  if (row == kKeywordRows.size()) throw std::invalid_argument("no keyword " + std::string(keyword));
  SysVarWriters().keywords[row] = std::move(writer);
}

bool RunWriter(const SysVarWriter& slot, const SysVarName& name, std::string& value,
               std::string& originalValue) {
  if (!slot) return false;
  SkippingFailure([&] { slot(name, value, originalValue); });
  return true;
}

size_t CategoryRow(std::string_view category) { return RowOf(kCategoryRows, category); }

const SysVarWriter* FindKeywordWriter(std::string_view key) {
  const size_t row = KeywordRow(key);
  return row == kKeywordRows.size() ? nullptr : &SysVarWriters().keywords[row];
}

}  // namespace qz
