// The pieces of the instance protocol: field escapes, the line buffer's limit,
// the checks of the instance folder and the table of registered numbers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ipc/instance_sockets.h"
#include "platform/ipc/ipc_folder.h"
#include "platform/ipc/ipc_lines.h"
#include "platform/ipc/message_numbers.h"
#include "support/bound_socket.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

TEST(IpcFields, EveryByteSurvivesTheRoundTripAndNoLineBreakRemains) {
  std::string everyByte;
  for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
  const std::vector<std::string> cases = {"", "a b", "100%", "a\r\nb", std::string("x\0y", 3),
                                          "\xE4\xF6\xFC\xDF", everyByte};
  for (const std::string& field : cases) {
    const std::string escaped = EscapeIpcField(field);
    EXPECT_EQ(escaped.find_first_of(std::string(" \r\n\0", 4)), std::string::npos) << escaped;
    EXPECT_EQ(UnescapeIpcField(escaped), field);
  }
  std::string line = IpcLine({"POKE", "L_DDE", "zwei Worte"});
  ASSERT_EQ(line.back(), '\n');
  line.pop_back();
  const auto fields = IpcFields(line);
  ASSERT_TRUE(fields);
  EXPECT_EQ(*fields, (std::vector<std::string>{"POKE", "L_DDE", "zwei Worte"}));
}

TEST(IpcFields, MalformedEscapesAreRefused) {
  for (const std::string bad : {"%", "%4", "%G0", "a%0", "%%"}) {
    EXPECT_FALSE(UnescapeIpcField(bad)) << bad;
    EXPECT_FALSE(IpcFields("EXECUTE " + bad)) << bad;
  }
}

TEST(IpcLineBuffer, HandsOutLinesSplitAnywhereAndBreaksOnAnOverlongLine) {
  IpcLineBuffer buffer;
  buffer.Append("EXEC");
  EXPECT_FALSE(buffer.TakeLine());
  buffer.Append("UTE a\nCLOSE\nHAL");
  EXPECT_EQ(buffer.TakeLine(), "EXECUTE a");
  EXPECT_EQ(buffer.TakeLine(), "CLOSE");
  EXPECT_FALSE(buffer.TakeLine());
  EXPECT_FALSE(buffer.Broken());

  for (const size_t size : {kMaxIpcLine + 1, 2 * kMaxIpcLine}) {
    IpcLineBuffer big;
    big.Append(std::string(size, 'x'));
    EXPECT_FALSE(big.TakeLine());
    big.Append("\n");
    EXPECT_FALSE(big.TakeLine()) << size;
    EXPECT_TRUE(big.Broken()) << size;
  }
  IpcLineBuffer limit;
  limit.Append(std::string(kMaxIpcLine, 'x') + "\n");
  EXPECT_EQ(limit.TakeLine()->size(), kMaxIpcLine);
}

// Fields within the text limit make a line the other end takes whole, however
// many of their bytes need escaping; longer ones are refused before sending.
TEST(IpcFieldsFit, TextsUpToTheLimitTravelWholeAndLongerOnesAreRefused) {
  const std::string blanks(kMaxIpcText, ' ');
  const std::string high(kMaxIpcText, '\xE4');
  struct Case {
    std::vector<std::string> fields;
    bool fits;
  };
  const std::vector<Case> cases = {
      {{"EXECUTE", ""}, true},
      {{"EXECUTE", blanks}, true},
      {{"POKE", "L_DDE", high}, true},
      {{"MESSAGE", "SEND", "49152", "5", "0", std::string(kMaxIpcText, '%')}, true},
      {{"EXECUTE", blanks + "x"}, false},
      {{"HELLO", blanks, std::string(30000, ' ')}, false},
      {{"HELLO", high.substr(1), high.substr(1)}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IpcFieldsFit(c.fields), c.fits) << c.fields.size();
    if (!c.fits) continue;
    IpcLineBuffer buffer;
    buffer.Append(IpcLine(c.fields));
    const std::optional<std::string> line = buffer.TakeLine();
    ASSERT_TRUE(line) << c.fields.size();
    EXPECT_EQ(IpcFields(*line), c.fields);
  }
}

TEST(InstanceFolder, OnlyAPrivateFolderOfTheUserIsUsed) {
  test::TempTree tree;
  const std::string root = tree.Path();
  fs::create_directory(root + "/privat");
  chmod((root + "/privat").c_str(), 0700);
  fs::create_directory(root + "/offen");
  chmod((root + "/offen").c_str(), 0750);
  fs::create_directory_symlink(root + "/privat", root + "/verweis");
  struct Case {
    std::string name;
    bool safe;
  };
  for (const Case& c : {Case{"privat", true}, Case{"offen", false}, Case{"verweis", false},
                        Case{"fehlt", false}}) {
    EXPECT_EQ(SafeInstanceFolder(root + "/" + c.name), c.safe) << c.name;
  }
  if (getuid() == 0) {
    fs::create_directory(root + "/fremd");
    chmod((root + "/fremd").c_str(), 0700);
    ASSERT_EQ(chown((root + "/fremd").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(SafeInstanceFolder(root + "/fremd"));
  }
}

// Without a runtime folder the instance folder lies in the system's temporary
// folder as Qt names it (its ".." taken by name, links resolved), and in the
// cache folder when there is no such folder.
TEST(InstanceFolder, TheTemporaryFolderIsTheOneQtNames) {
  test::TempTree tree;
  const std::string root = tree.Path();
  fs::create_directories(root + "/t");
  fs::create_directories(root + "/x/y");
  fs::create_directories(root + "/x/t");
  fs::create_directory_symlink(root + "/t", root + "/zu-t");
  fs::create_directory_symlink(root + "/x/y", root + "/zu-y");
  const test::EnvScope noRuntime("XDG_RUNTIME_DIR", "");
  const test::EnvScope cache("XDG_CACHE_HOME", root + "/cache");
  const std::string own = "/quazor-" + std::to_string(getuid());
  for (const std::string& tmpdir : {root + "/t", root + "/t/", root + "//t", root + "/x/../t",
                                    root + "/zu-t", root + "/zu-y/../t", root + "/fehlt"}) {
    SCOPED_TRACE(tmpdir);
    const test::EnvScope temp("TMPDIR", tmpdir);
    const std::optional<std::string> folder = InstanceFolder();
    ASSERT_TRUE(folder);
    if (QDir::tempPath().isEmpty()) {
      EXPECT_EQ(folder->rfind(root + "/cache/quazor-", 0), 0u) << *folder;
    } else {
      EXPECT_EQ(*folder, QDir::tempPath().toStdString() + own);
    }
    EXPECT_TRUE(SafeInstanceFolder(*folder));
  }
}

// A socket file at the path, left behind as a killed run leaves its own.
void BindSocket(const std::string& path) {
  const int fd = qz::test::BoundSocket(path);
  ASSERT_GE(fd, 0) << path;
  close(fd);
}

void SetWritten(const std::string& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The runtime folder of the test, restored afterwards.
class RuntimeFolder {
 public:
  explicit RuntimeFolder(const std::string& path) {
    if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) previous_ = previous;
    setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
  }
  ~RuntimeFolder() {
    if (previous_) {
      setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  std::optional<std::string> previous_;
};

// The other instances are the sockets named by live processes other than this
// one, links to sockets included, the most recently started first; a socket
// named by a process that is gone is removed, and nothing else is touched.
TEST(InstanceSockets, LiveSocketsOfOthersAreFoundNewestFirstAndStaleOnesRemoved) {
  test::TempTree tree;
  const RuntimeFolder runtime(tree.Path());
  const std::string folder = tree.Path() + "/quazor";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string parent = std::to_string(getppid());
  const std::string init = "1";
  BindSocket(folder + "/" + std::to_string(gone));
  BindSocket(folder + "/" + parent);
  BindSocket(folder + "/" + std::to_string(getpid()));
  BindSocket(folder + "/elsewhere");
  fs::create_symlink(folder + "/elsewhere", folder + "/" + init);
  std::FILE* plain = std::fopen((folder + "/" + std::to_string(getpid() + 1)).c_str(), "w");
  ASSERT_NE(plain, nullptr);
  std::fclose(plain);
  fs::create_directory(folder + "/12a");
  SetWritten(folder + "/" + parent, 1000);
  SetWritten(folder + "/elsewhere", 2000);

  const std::vector<InstanceSocket> found = OtherInstances();
  std::vector<std::string> seen;
  for (const InstanceSocket& socket : found) {
    seen.push_back(std::to_string(socket.pid) + " " + socket.path.substr(folder.size()));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{init + " /" + init, parent + " /" + parent}));
  EXPECT_FALSE(fs::exists(folder + "/" + std::to_string(gone)));
  for (const std::string& kept : {std::to_string(getpid()), std::to_string(getpid() + 1),
                                  std::string("elsewhere"), std::string("12a")}) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder + "/" + kept))) << kept;
  }
  // Removing the stale ones alone finds the same left.
  BindSocket(folder + "/" + std::to_string(gone));
  RemoveStaleSockets();
  EXPECT_FALSE(fs::exists(folder + "/" + std::to_string(gone)));
  EXPECT_EQ(OtherInstances().size(), 2u);
}

TEST(MessageNumbers, ANameGetsOneNumberWhateverItsCase) {
  test::TempTree tree;
  const std::string table = tree.Path() + "/messages";
  const uint32_t first = RegisterMessageNameIn(table, "QzMessage");
  const uint32_t second = RegisterMessageNameIn(table, "Zaehlerstand");
  EXPECT_GE(first, kFirstRegisteredMessage);
  EXPECT_NE(first, second);
  EXPECT_EQ(RegisterMessageNameIn(table, "QZMESSAGE"), first);
  EXPECT_EQ(RegisterMessageNameIn(table, "zaehlerSTAND"), second);
  EXPECT_EQ(RegisterMessageNameIn(table, ""), 0u);
  // A name with a line break cannot become two names of the table.
  const uint32_t broken = RegisterMessageNameIn(table, "A\nQZMESSAGE");
  EXPECT_NE(broken, first);
  EXPECT_EQ(RegisterMessageNameIn(table, "a\nqzmessage"), broken);
}

}  // namespace
}  // namespace qz
