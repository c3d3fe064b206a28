// Libraries opened on first use: a present library gives working functions, a
// missing library or function makes it unusable with a reason that names it and
// its package, said once on stderr, and only by a use that needs it.
#include "platform/libraries/optional_library.h"

#include <gtest/gtest.h>

#include <string>

namespace qz {
namespace {

struct LibraryCase {
  const char* soname;
  const char* symbol;
  bool usable;
  const char* named;    // what the reason must name when unusable
  const char* command;  // and the apt command it gives
};

TEST(OptionalLibrary, UsableOnlyWithLibraryAndEveryFunction) {
  const LibraryCase cases[] = {
      {"libz.so.1", "zlibVersion", true, "", ""},
      {"libquazor-fehlt.so.7", "zlibVersion", false, "libquazor-fehlt.so.7: cannot open",
       "(apt install quazor-paket)"},
      {"libz.so.1", "keine_solche_funktion", false, "keine_solche_funktion",
       "(apt install --reinstall quazor-paket)"},
  };
  for (const LibraryCase& c : cases) {
    OptionalLibrary library(c.soname, "quazor-paket");
    const char* (*function)() = nullptr;
    library.Bind(function, c.symbol);
    EXPECT_EQ(library.Usable(), c.usable) << c.soname << " " << c.symbol;
    EXPECT_EQ(function != nullptr, c.usable) << c.soname << " " << c.symbol;
    if (c.usable) {
      EXPECT_EQ(std::string(function()).substr(0, 2), "1.");
    } else {
      EXPECT_NE(library.Problem().find(c.named), std::string::npos) << library.Problem();
      EXPECT_NE(library.Problem().find(c.command), std::string::npos) << library.Problem();
    }
  }
}

TEST(OptionalLibrary, AMissingLibraryIsReportedOnce) {
  OptionalLibrary library("libquazor-fehlt.so.7", "quazor-paket");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(library.CheckUsable());
  EXPECT_FALSE(library.CheckUsable());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("libquazor-fehlt.so.7"), std::string::npos) << said;
  EXPECT_EQ(said.find("\n"), said.size() - 1) << said;
  EXPECT_NE(said.find("apt install quazor-paket"), std::string::npos) << said;
}

TEST(OptionalLibrary, APresentLibraryIsNotReported) {
  OptionalLibrary library("libz.so.1", "zlib1g");
  const char* (*version)() = nullptr;
  library.Bind(version, "zlibVersion");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(library.CheckUsable());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

extern "C" const char* zlibVersion();
extern "C" void eintrag();
#define ZLIB_FUNCTIONS(F) F(version, zlibVersion)
QZ_LIBRARY_FUNCTIONS(ZlibFunctions, ZLIB_FUNCTIONS)
#define MISSING_FUNCTIONS(F) F(entry, eintrag)
QZ_LIBRARY_FUNCTIONS(MissingFunctions, MISSING_FUNCTIONS)

// The table of a library opened once: there with its functions, or none when
// the library is missing, so a caller takes the path of a missing feature; a
// look says nothing, the first use that needs it says why once.
TEST(OptionalLibrary, ATableOfFunctionsOnlyWhenTheLibraryIsThere) {
  const ZlibFunctions* present = LibraryFunctions<ZlibFunctions>("libz.so.1", "zlib1g");
  ASSERT_NE(present, nullptr);
  EXPECT_EQ(std::string(present->version()).substr(0, 2), "1.");
  EXPECT_EQ(present, (LibraryFunctions<ZlibFunctions>("libz.so.1", "zlib1g")));
  testing::internal::CaptureStderr();
  const MissingFunctions* looked = LibraryFunctions<MissingFunctions>(
      "libquazor-fehlt.so.3", "quazor-paket3", LibraryUse::kLookOnly);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(looked, nullptr);
  testing::internal::CaptureStderr();
  const MissingFunctions* missing =
      LibraryFunctions<MissingFunctions>("libquazor-fehlt.so.3", "quazor-paket3");
  static_cast<void>(LibraryFunctions<MissingFunctions>("libquazor-fehlt.so.3", "quazor-paket3"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(said.find("libquazor-fehlt.so.3"), std::string::npos) << said;
  EXPECT_NE(said.find("(apt install quazor-paket3)"), std::string::npos) << said;
  EXPECT_EQ(said.find("\n"), said.size() - 1) << said;
}

}  // namespace
}  // namespace qz
