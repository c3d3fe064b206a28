// The local plug-in folders after the program's own: taken in the order given,
// each folder once (also when it is the program's own under another name);
// missing ones silently left out, another user's or open ones reported.
#include "platform/libraries/code_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> reported;
void Remember(const std::string& folder, const std::string& reason) {
  reported.push_back(folder + ": " + reason);
}

TEST(LocalCodeFolders, AreTakenInOrderOnceAndOnlyWhenSafe) {
  test::TempTree tree;
  const std::string program = tree.MakeDir("programm") + "/";
  const std::string machine = tree.MakeDir("lokal") + "/";
  const std::string user = tree.MakeDir("benutzer") + "/";
  const std::string open = tree.MakeDir("offen") + "/";
  fs::permissions(open, fs::perms::all);
  fs::create_directory_symlink(tree.Path("programm"), tree.Path("verweis"));
  std::vector<std::string> candidates = {tree.Path("fehlt/"),        open, machine,
                                         tree.Path("verweis") + "/", user, machine};
  std::vector<std::string> refusals = {open + ": others than its owner may change it"};
  // Another user's folder can be made only by root.
  const std::string foreign = tree.MakeDir("fremd") + "/";
  if (::chown(foreign.c_str(), 65534, 65534) == 0) {
    candidates.push_back(foreign);
    refusals.push_back(foreign + ": it belongs to another user (uid 65534)");
  }
  reported.clear();
  EXPECT_EQ(UsableLocalFolders(program, candidates, Remember),
            (std::vector<std::string>{machine, user}));
  EXPECT_EQ(reported, refusals);
}

}  // namespace
}  // namespace qz
