#pragma once
// A category's keys looked up by name in a table built once: a script loop may
// read a key on every pass, so the name is hashed once instead of compared with
// each key in turn.
#include <string_view>
#include <unordered_map>

namespace qz {

template <class Answer>
using KeyTable = std::unordered_map<std::string_view, Answer>;

// The key's entry, or nullptr when the table has no such key.
template <class Answer>
const Answer* FindKey(const KeyTable<Answer>& table, std::string_view key) {
  const auto found = table.find(key);
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace qz
