// What the dynamic linker does for the program at every start: it searches the
// libraries that define most symbols first, and the C++ streams, which no part
// of the program uses, are not set up (including <iostream> anywhere would).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/elf_dynamic.h"

namespace qz {
namespace {

bool StartsWithAny(const std::string& name, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&name](const std::string& prefix) { return name.starts_with(prefix); });
}

TEST(StartLinking, TheLibrariesThatDefineMostAreSearchedFirst) {
#ifdef QUAZOR_SANITIZED
  GTEST_SKIP() << "the sanitizers' run time comes first of all";
#endif
  const std::vector<std::string> needed = test::ReadElfDynamic(QUAZOR_BINARY).needed;
  ASSERT_GE(needed.size(), 3u) << QUAZOR_BINARY;
  // ICU's common library leads too when Qt Core uses ICU.
  const bool icu = std::any_of(needed.begin(), needed.end(), [](const std::string& library) {
    return library.starts_with("libicuuc.so");
  });
  const std::vector<std::vector<std::string>> leading = {
      {"libstdc++.so"}, {"libc.so"}, {icu ? "libicuuc.so" : "libz.so", "libQt6Core.so"}};
  for (size_t place = 0; place < leading.size(); ++place) {
    EXPECT_TRUE(StartsWithAny(needed[place], leading[place])) << place << ": " << needed[place];
  }
}

TEST(StartLinking, TheCxxStreamsAreNotSetUp) {
  const std::vector<std::string> names = test::ReadElfDynamic(QUAZOR_BINARY).names;
  ASSERT_FALSE(names.empty()) << QUAZOR_BINARY;
  for (const char* streamSetUp : {"_ZNSt8ios_base4InitC1Ev", "_ZSt4cout", "_ZSt4cerr"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), streamSetUp), 0) << streamSetUp;
  }
}

}  // namespace
}  // namespace qz
