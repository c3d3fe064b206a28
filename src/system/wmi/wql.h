#pragma once
// The query language of the management classes, as far as scripts use it:
//
//   SELECT * | property [, property ...] FROM class [WHERE condition]
//
// A condition compares a property with a literal (=, <>, !=, <, >, <=, >=),
// matches a text (LIKE with "%" any run, "_" one character, "[..]" one of a
// set), tests for a missing value (IS [NOT] NULL), and combines conditions with
// AND, OR, NOT and parentheses. Keywords, names and text comparisons ignore
// case. Anything else (ASSOCIATORS OF, REFERENCES OF, event queries, a syntax
// error, an unknown class or property) is not a query: it gives no result.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/wmi/wmi_object.h"

namespace qz::wmi {

class Condition;

struct Query {
  std::string className;
  std::vector<std::string> properties;  // empty: all of them
  std::shared_ptr<const Condition> where;  // nullptr: every instance
};

// The query a text holds; nothing when it is not one this system answers.
std::optional<Query> ParseQuery(std::string_view text);

// Whether an instance satisfies the query's condition.
bool Selects(const Query& query, const Object& instance);

// The instance as the query gives it: only the properties it names (all for *).
Object Projected(const Query& query, const Object& instance);

// True when a text matches a LIKE pattern, without regard to case.
bool LikeText(std::string_view text, std::string_view pattern);

}  // namespace qz::wmi
