// The display's registrations are gated: an entry they fill is wrapped so that
// it starts the display before it runs, an entry they leave alone stays as it
// was, and an entry they fill over one from before replaces it.
#include "program/display_gating.h"

#include <gtest/gtest.h>

#include <string>

#include "core/run/dispatch.h"
#include "platform/runtime.h"

namespace qz::test {
namespace {

CategoryReader Answering(const std::string& answer) {
  return [answer](CategoryQuery&) { return answer; };
}

TEST(DisplayGating, FilledCategoriesAreGatedAndWinOverThoseFromBefore) {
  Runtime runtime;
  const ScopedRuntime use(runtime);
  auto& categories = Dispatch().categories;
  categories["ALT"] = Answering("alt");
  categories["BEIDE"] = Answering("alt beide");
  RegisterDisplayParts([&categories] {
    EXPECT_TRUE(categories.empty());
    categories["BEIDE"] = Answering("neu beide");
    categories["NEU"] = Answering("neu");
  });
  struct Row {
    const char* name;
    const char* answer;
    bool gated;
  };
  CategoryQuery query;
  for (const Row& row :
       {Row{"ALT", "alt", false}, Row{"BEIDE", "neu beide", true}, Row{"NEU", "neu", true}}) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(categories.contains(std::string(row.name)));
    EXPECT_EQ(categories[row.name](query), row.answer);
    // A gated entry is no longer the registered reader itself.
    EXPECT_EQ(categories[row.name].target_type() != Answering("").target_type(), row.gated);
  }
  EXPECT_EQ(categories.size(), 3u);
}

}  // namespace
}  // namespace qz::test
