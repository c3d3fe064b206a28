// The end command's session and power requests in real runs, sent to a mock
// logind (python3-dbusmock) on a private bus that the test starts: the program
// sees that bus as its system bus and nothing reaches the machine's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

const char* const kLogind = "org.freedesktop.login1";
const char* const kManagerPath = "/org/freedesktop/login1";
const char* const kSessionPath = "/org/freedesktop/login1/session/qz";
const char* const kMock = "org.freedesktop.DBus.Mock";
const char* const kPython = "/usr/bin/python3";

// A private bus with the logind mock on it; both end with the fixture.
class MockLogind : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFile::exists(kPython) || QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
      GTEST_SKIP() << "dbus-daemon or python3-dbusmock missing";
    }
    // Its socket goes into the test's temp folder: a killed bus leaves it behind.
    bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                               "--address=unix:tmpdir=" + QDir::tempPath()});
    ASSERT_TRUE(bus_.waitForReadyRead(10000));
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    ASSERT_TRUE(address_.startsWith("unix:")) << address_.toStdString();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", address_);
    env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    mock_.setProcessEnvironment(env);
    mock_.start(kPython, {"-m", "dbusmock", "--system", "-t", "logind"});
    connection_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address_, "quazor-test-logind"));
    ASSERT_TRUE(connection_->isConnected());
    for (int i = 0; i < 200 && !connection_->interface()->isServiceRegistered(kLogind); ++i) {
      QThread::msleep(50);
    }
    ASSERT_TRUE(connection_->interface()->isServiceRegistered(kLogind)) << "the mock did not start";
    MockCall("AddMethod", {kLogindManager(), "GetSessionByPID", "u", "o",
                           "ret = dbus.ObjectPath('/org/freedesktop/login1/session/qz')"});
    MockCall("AddSession", {"qz", "seat0", static_cast<uint32_t>(getuid()), "tester", true});
    harness_.SetEnvironment("DBUS_SYSTEM_BUS_ADDRESS", address_.toStdString());
    harness_.SetEnvironment("QUAZOR_NO_POWER", "0");
  }
  void TearDown() override {
    connection_.reset();
    QDBusConnection::disconnectFromBus("quazor-test-logind");
    for (QProcess* process : {&mock_, &bus_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished();
    }
  }

  static QString kLogindManager() { return "org.freedesktop.login1.Manager"; }
  void MockCall(const char* method, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kLogind, kManagerPath, kMock, method);
    call.setArguments(arguments);
    const QDBusMessage reply = connection_->call(call);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  }
  // The calls the mock received on an object since the last run, one a line:
  // the method and its arguments ("PowerOff true").
  std::vector<std::string> CallsOn(const char* path) {
    QDBusMessage call = QDBusMessage::createMethodCall(kLogind, path, kMock, "GetCalls");
    const QDBusMessage reply = connection_->call(call);
    std::vector<std::string> calls;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return calls;
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
      qulonglong time = 0;
      QString method;
      list.beginStructure();
      list >> time >> method;
      std::string text = method.toStdString();
      list.beginArray();
      while (!list.atEnd()) {
        QDBusVariant argument;
        list >> argument;
        text += " " + argument.variant().toString().toStdString();
      }
      list.endArray();
      list.endStructure();
      calls.push_back(text);
    }
    list.endArray();
    return calls;
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> calls = CallsOn(kManagerPath);
    for (const std::string& call : CallsOn(kSessionPath)) calls.push_back(call);
    return calls;
  }
  void ClearCalls() {
    for (const char* path : {kManagerPath, kSessionPath}) {
      connection_->call(QDBusMessage::createMethodCall(kLogind, path, kMock, "ClearCalls"));
    }
  }
  ScriptRun RunLines(const std::vector<std::string>& lines) {
    ClearCalls();
    return harness_.RunLines(lines);
  }

  QProcess bus_;
  QProcess mock_;
  QString address_;
  std::unique_ptr<QDBusConnection> connection_;
  ScriptHarness harness_;
};

// After the request the program ends as a user abort: "Programm_Abbruch" runs.
std::vector<std::string> EndingScript(const std::string& option) {
  return {Line("5", {option}),       ExitCode("1"), End(),
          Label("Programm_Abbruch"), ExitCode("7"), Return()};
}

TEST_F(MockLogind, ShutdownRestartAndLogOffAskLogindAndEndTheProgram) {
  const struct {
    std::string options;
    std::vector<std::string> calls;
  } cases[] = {
      {"U", {"PowerOff true"}},
      {"W", {"Reboot true"}},
      {"V", {}},
  };
  for (const auto& c : cases) {
    const ScriptRun run = RunLines(EndingScript(c.options));
    EXPECT_EQ(run.exitCode, 7) << c.options << ": " << run.err;
    std::vector<std::string> calls = Calls();
    if (c.options == "V") {
      ASSERT_EQ(calls.size(), 2u) << c.options;
      EXPECT_TRUE(calls[0].starts_with("GetSessionByPID "));
      EXPECT_NE(calls[0], "GetSessionByPID 0");
      EXPECT_EQ(calls[1], "Terminate");
    } else {
      EXPECT_EQ(calls, c.calls) << c.options;
    }
    EXPECT_TRUE(run.dialogs.empty()) << c.options;
  }
}

TEST_F(MockLogind, StandbyAndHibernationLetTheScriptGoOn) {
  const ScriptRun run =
      RunLines({Line("5", {"X"}), Line("5", {"Y", "F"}), Trace("weiter"), ShowTraceAndEnd()});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Suspend true", "Hibernate true"}));
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "weiter;");
}

TEST_F(MockLogind, ARefusedStandbyIsReportedAndTheScriptGoesOn) {
  MockCall("AddMethod", {kLogindManager(), "Suspend", "b", "",
                         "raise dbus.exceptions.DBusException('nein', "
                         "name='org.freedesktop.login1.OperationInProgress')"});
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = RunLines({Line("5", {"X"}), Trace("weiter"), ShowTraceAndEnd()});
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler bei Windows beenden");
  EXPECT_NE(run.dialogs[0].text.find("Standby/Ruhezustand nicht m\xC3\xB6glich"),
            std::string::npos);
  EXPECT_EQ(run.dialogs[1].text, "weiter;");
}


// The inhibitors the mock holds, one "what who mode" each.
std::vector<std::string> Inhibitors(QDBusConnection& connection) {
  const QDBusMessage reply = connection.call(QDBusMessage::createMethodCall(
      kLogind, kManagerPath, "org.freedesktop.login1.Manager", "ListInhibitors"));
  std::vector<std::string> held;
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return held;
  const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
  list.beginArray();
  while (!list.atEnd()) {
    QString what, who, why, mode;
    uint uid = 0, pid = 0;
    list.beginStructure();
    list >> what >> who >> why >> mode >> uid >> pid;
    list.endStructure();
    held.push_back((what + " " + who + " " + mode).toStdString());
  }
  list.endArray();
  return held;
}

bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    QThread::msleep(50);
  }
  return false;
}

TEST_F(MockLogind, NoStandbyHoldsASleepInhibitorAndSleepRunsPowerMeldung) {
  ScriptRun run;
  std::thread script([this, &run] {
    run = harness_.RunLines({Assign("SYSTEM.KEINSTANDBY", "3"), Line("31", {"P4"}),
                             Assign("SYSTEM.KEINSTANDBY", "0"), Line("31", {"P2"}),
                             ShowTraceAndEnd(), Label("PowerMeldung"),
                             Trace("[Qz.SYSTEM.LETZTEPOWERMELDUNG]"), Return()});
  });
  const bool held = WaitFor([this] { return Inhibitors(*connection_).size() == 1; });
  const std::vector<std::string> inhibitors = Inhibitors(*connection_);
  for (const bool beforeSleep : {true, false}) {
    QDBusMessage sleepSignal = QDBusMessage::createMethodCall(kLogind, kManagerPath, kMock, "EmitSignal");
    sleepSignal.setArguments({kLogindManager(), "PrepareForSleep", "b",
                       QVariantList{QVariant::fromValue(QDBusVariant(beforeSleep))}});
    EXPECT_EQ(connection_->call(sleepSignal).type(), QDBusMessage::ReplyMessage);
    QThread::msleep(400);
  }
  const bool released = WaitFor([this] { return Inhibitors(*connection_).empty(); });
  script.join();
  ASSERT_TRUE(held) << run.err;
  EXPECT_EQ(inhibitors, (std::vector<std::string>{"sleep quazor block"}));
  EXPECT_TRUE(released);
  EXPECT_EQ(ShownTrace(run), "4;7;");
}
}  // namespace
}  // namespace qz::test
