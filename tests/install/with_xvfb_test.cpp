// scripts/with-xvfb.sh runs the x11 tests on a display of its own: beside an
// occupied display it takes another, and when the display it is told about is
// held by another server, or no server comes up, it stops with a message and
// never runs the command there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <string>

#include "support/run_command.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

const std::string kScript = std::string(QUAZOR_TEST_SOURCE_DIR) + "/../scripts/with-xvfb.sh";

// The folder of the X servers' sockets, which Xvfb makes where none ran before.
constexpr const char* kSocketFolder = "/tmp/.X11-unix";

// An X server of someone else: started the same way, on a display it chose.
// Like with-xvfb.sh, it takes the sockets' folder away again when it made it
// and nothing else is left in it.
class OtherServer {
 public:
  OtherServer() : madeSocketFolder_(::access(kSocketFolder, F_OK) != 0) {
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp"});
  }
  ~OtherServer() {
    server_.terminate();
    if (!server_.waitForFinished(10'000)) {
      server_.kill();
      server_.waitForFinished();
    }
    if (madeSocketFolder_) ::rmdir(kSocketFolder);
  }
  // The display number the server took; "" when it did not start.
  std::string Number() {
    while (!server_.canReadLine() && server_.waitForReadyRead(60'000)) {
    }
    return server_.readLine().trimmed().toStdString();
  }

 private:
  bool madeSocketFolder_;
  QProcess server_;
};

// A stand-in named Xvfb, first on the PATH, with the given shell body.
std::string FakeXvfbPath(const TempTree& tree, const std::string& body) {
  const std::string fake = tree.Write("bin/Xvfb", "#!/bin/sh\n" + body + "\n");
  ::chmod(fake.c_str(), 0755);
  return tree.Path("bin") + ":" + qEnvironmentVariable("PATH").toStdString();
}

class WithXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "no Xvfb";
  }
  TempTree tree_;
};

TEST_F(WithXvfb, BesideAnOccupiedDisplayRunsOnOneOfItsOwn) {
  OtherServer other;
  const std::string taken = ":" + other.Number();
  ASSERT_NE(taken, ":");
  const CommandOutput run = RunCommand({kScript, "sh", "-c", "echo \"$DISPLAY\""});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out, taken + "\n");
  EXPECT_EQ(run.out.front(), ':') << run.out;
}

TEST_F(WithXvfb, StopsWithAMessageWhereItsServerIsNotTheOneThatAnswers) {
  OtherServer other;
  const std::string taken = other.Number();
  ASSERT_NE(taken, "");
  struct Case {
    const char* what;
    std::string xvfbBody;
    const char* message;
  };
  const Case cases[] = {
      {"names a display another server holds", "echo " + taken + " >&3; exec sleep 60",
       "answers from another X server"},
      {"ends at once", "echo 'Fatal server error: no screens' >&2; exit 1",
       "Xvfb ended before it took connections"},
      {"names no number", "echo kaputt >&3; exec sleep 60", "Xvfb named no display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string mark = tree_.Path("ran");
    const CommandOutput run =
        RunCommand({kScript, "touch", mark}, {{"PATH", FakeXvfbPath(tree_, c.xvfbBody)}});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    struct stat info {};
    EXPECT_NE(::stat(mark.c_str(), &info), 0) << "the command ran";
  }
}

// On a machine where no X server ever ran, the folder of the servers' sockets
// (/tmp/.X11-unix, which Xvfb makes) goes with the run, and the script's own
// folder too: a temporary folder of its own (a mount namespace with an empty
// /tmp) shows what a run leaves. The script is read before the empty /tmp
// covers the real one, since the checkout may itself lie in /tmp.
TEST_F(WithXvfb, LeavesTheTemporaryFolderAsItFoundIt) {
  const CommandOutput probe = RunCommand({"unshare", "-rm", "true"});
  if (probe.exitCode != 0) GTEST_SKIP() << "no mount namespace for this user: " << probe.err;
  const CommandOutput run =
      RunCommand({"unshare", "-rm", "sh", "-c",
                  "script=$(cat \"$0\") && mount -t tmpfs tmpfs /tmp && "
                  "bash -c \"$script\" with-xvfb.sh sh -c 'ls -A /tmp >&2' && ls -A /tmp",
                  kScript},
                 {{"TMPDIR", "/tmp"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find(".X11-unix"), std::string::npos) << "while it runs: " << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace qz::test
