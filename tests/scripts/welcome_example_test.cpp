// The greeting of a new user names the user, the computer and the documents
// folder of the user's own settings.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/script_harness.h"

namespace qz::test {
namespace {

TEST(WelcomeExample, GreetsTheUserByNameComputerAndDocuments) {
  ScriptHarness harness;
  const std::string home = harness.Folder() + "heim";
  std::filesystem::create_directories(home + "/conf");
  std::FILE* dirs = std::fopen((home + "/conf/user-dirs.dirs").c_str(), "w");
  ASSERT_NE(dirs, nullptr);
  std::fputs("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", dirs);
  std::fclose(dirs);
  harness.SetEnvironment("HOME", home);
  harness.SetEnvironment("XDG_CONFIG_HOME", home + "/conf");

  const ScriptRun run =
      harness.Run({std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/welcome.QZ4"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Willkommen");

  const passwd* user = getpwuid(geteuid());
  ASSERT_NE(user, nullptr);
  std::array<char, 256> host{};
  ASSERT_EQ(gethostname(host.data(), host.size() - 1), 0);
  const std::string computer(host.data());
  EXPECT_EQ(run.dialogs[0].text, "Willkommen, " + std::string(user->pw_name) +
                                     "!\r\n\r\nDieser Computer hei\xC3\x9F"
                                     "t " +
                                     computer.substr(0, computer.find('.')) +
                                     ".\r\nIhre Dokumente liegen in " + home + "/Dokumente/.");
}

}  // namespace
}  // namespace qz::test
