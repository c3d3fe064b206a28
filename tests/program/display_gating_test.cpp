// The display's registrations are gated: an entry they fill starts the display
// before it runs, an entry they leave alone stays as it was, and an entry they
// fill over one from before replaces it. Without a display the starter is
// asked again at every gated call.
#include "program/display_gating.h"

#include <gtest/gtest.h>

#include <string>

#include "core/run/dispatch.h"
#include "platform/app/display_gate.h"
#include "platform/runtime.h"

namespace qz::test {
namespace {

CategoryReader Answering(const std::string& answer) {
  return [answer](CategoryQuery&) { return answer; };
}

TEST(DisplayGating, FilledCategoriesStartTheDisplayAndWinOverThoseFromBefore) {
  Runtime runtime;
  const ScopedRuntime use(runtime);
  int starts = 0;
  SetDisplayStarter([&starts] { ++starts; });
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
    int startsAfter;
  };
  CategoryQuery query;
  for (const Row& row :
       {Row{"ALT", "alt", 0}, Row{"BEIDE", "neu beide", 1}, Row{"NEU", "neu", 2}}) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(categories.contains(std::string(row.name)));
    EXPECT_EQ(categories[row.name](query), row.answer);
    EXPECT_EQ(starts, row.startsAfter);
  }
  EXPECT_EQ(categories.size(), 3u);
  SetDisplayStarter({});
}

}  // namespace
}  // namespace qz::test
