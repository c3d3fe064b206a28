// Printing through a private CUPS server with one raw queue whose device keeps
// what it receives in a file: a printed page arrives as a job, ESCAPE arrives as the bare data bytes,
// and the port names the queue's device.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// A cupsd of its own in the foreground, listening on a socket in a private
// folder, with the raw queue "QzRaw" as its default printer. The queue's device
// is a backend of the test's own ("qztest:<file>") that writes what it is sent
// into the file; the scheduler's helpers come from the installed CUPS.
class PrivateCupsServer {
 public:
  PrivateCupsServer() {
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
    installed_ = !cupsd.isEmpty();
    if (!installed_ || !folder_.isValid()) return;
    for (const char* sub : {"spool", "tmp", "cache", "state", "out", "bin/backend"}) {
      QDir(Path("")).mkpath(sub);
    }
    QFile::link("/usr/lib/cups/daemon", Path("bin/daemon"));
    Write("bin/backend/qztest",
          "#!/bin/sh\n"
          "if [ $# -eq 0 ]; then echo 'direct qztest \"Unknown\" \"Test device\"'; exit 0; fi\n"
          "out=${DEVICE_URI#qztest:}\n"
          "if [ -n \"$6\" ]; then cat \"$6\" > \"$out\"; else cat > \"$out\"; fi\n");
    // Owner-only, so the scheduler runs it as the user it runs as itself.
    QFile::setPermissions(Path("bin/backend/qztest"), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
    Write("cupsd.conf",
          "Listen " + Socket() + "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
          "DefaultAuthType None\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
    Write("cups-files.conf",
          "ServerRoot " + Path("") + "\nRequestRoot " + Path("spool") + "\nTempDir " + Path("tmp") +
              "\nCacheDir " + Path("cache") + "\nStateDir " + Path("state") +
              "\nServerBin " + Path("bin") + "\nDataDir /usr/share/cups\nAccessLog " + Path("access_log") +
              "\nErrorLog " + Path("error_log") + "\nPageLog " + Path("page_log") +
              "\n");
    Write("printers.conf", "<DefaultPrinter QzRaw>\nDeviceURI " + Device() +
                               "\nState Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n");
    server_.start(cupsd, {"-f", "-c", Path("cupsd.conf"), "-s", Path("cups-files.conf")});
    if (!server_.waitForStarted(5000)) return;
    QElapsedTimer waited;
    waited.start();
    while (server_.state() != QProcess::NotRunning && !QFile::exists(Socket()) &&
           waited.elapsed() < 10000) {
      QThread::msleep(20);
    }
    running_ = server_.state() == QProcess::Running && QFile::exists(Socket());
  }
  ~PrivateCupsServer() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
  }

  bool Installed() const { return installed_; }
  bool Running() const { return running_; }
  QString Socket() const { return Path("sock"); }
  QString Device() const { return "qztest:" + Path("out/job.prn"); }
  QString ErrorLog() const { return QString::fromStdString(ReadAll(Path("error_log"))); }

  // What the queue's device received once a job completed; "" after 10 s.
  std::string Printed() const {
    QElapsedTimer waited;
    waited.start();
    std::string last;
    while (waited.elapsed() < 10000) {
      const std::string now = ReadAll(Path("out/job.prn"));
      if (!now.empty() && now == last) return now;  // written and settled
      last = now;
      QThread::msleep(100);
    }
    return last;
  }

 private:
  QString Path(const QString& relative) const { return folder_.filePath(relative); }
  void Write(const QString& relative, const QString& text) const {
    std::ofstream(Path(relative).toStdString(), std::ios::binary) << text.toStdString();
  }

  QTemporaryDir folder_;
  QProcess server_;
  bool installed_ = false;
  bool running_ = false;
};

class CupsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Installed()) GTEST_SKIP() << "cupsd is not installed";
    ASSERT_TRUE(server_.Running()) << server_.ErrorLog().toStdString();
    harness_.SetEnvironment("CUPS_SERVER", server_.Socket().toStdString());
  }

  PrivateCupsServer server_;
  ScriptHarness harness_;
};

TEST_F(CupsPrinting, APrintedPageArrivesAsAJobOnTheQueuesDevice) {
  const ScriptRun run = harness_.RunLines({
      Line("3", {" [Qz.DRUCKER.NAME]|[Qz.DRUCKER.ANSCHLUSS]"}),
      Line("36", {" Hallo Drucker", "X20", "Y20", "E"}),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "QzRaw|" + server_.Device().toStdString());
  const std::string printed = server_.Printed();
  EXPECT_EQ(printed.substr(0, 5), "%PDF-") << server_.ErrorLog().toStdString();
}

TEST_F(CupsPrinting, EscapeSendsTheBareDataBytes) {
  const std::string data = "\x1B@Quazor\x0C";
  const ScriptRun run = harness_.RunLines({Assign("DRUCKER.ESCAPE", data), End()});
  EXPECT_TRUE(run.dialogs.empty()) << run.dialogs[0].text;
  EXPECT_EQ(server_.Printed(), data) << server_.ErrorLog().toStdString();
}

}  // namespace
}  // namespace qz::test
