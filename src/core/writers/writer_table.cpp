#include "core/writers/writer_table.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>

namespace qz {
namespace {

template <size_t N>
size_t RowOf(const std::array<std::string_view, N>& rows, std::string_view name) {
  return static_cast<size_t>(std::find(rows.begin(), rows.end(), name) - rows.begin());
}

// Every assignment to an undotted name asks for a keyword, and nearly every such
// name is none: most are told apart by their length and first byte alone.
constexpr size_t kLongestKeyword = [] {
  size_t longest = 0;
  for (std::string_view keyword : kKeywordRows) longest = std::max(longest, keyword.size());
  return longest;
}();

// Bit b of kKeywordStarts[n]: some keyword of n characters begins with byte b.
constexpr auto kKeywordStarts = [] {
  std::array<std::array<uint64_t, 4>, kLongestKeyword + 1> starts{};
  for (std::string_view keyword : kKeywordRows) {
    const auto first = static_cast<unsigned char>(keyword.front());
    starts[keyword.size()][first / 64] |= uint64_t{1} << (first % 64);
  }
  return starts;
}();

bool MayBeKeyword(std::string_view key) {
  if (key.empty() || key.size() > kLongestKeyword) return false;
  const auto first = static_cast<unsigned char>(key.front());
  return ((kKeywordStarts[key.size()][first / 64] >> (first % 64)) & 1) != 0;
}

size_t KeywordRow(std::string_view key) {
  return MayBeKeyword(key) ? RowOf(kKeywordRows, key) : kKeywordRows.size();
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
