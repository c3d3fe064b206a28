// The serial port's open, read and write on a pseudo-terminal pair that plays the
// device: the reply modes with their ends, the time limit, the stop request, a
// port that events closed, an unplugged device, and the names that open nothing.
#include "system/serial/com_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/runtime.h"
#include "support/pty_device.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "system/serial/com_port_device.h"

namespace qz {
namespace {

using test::EnvScope;
using test::PtyDevice;

class ComPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!device_.Ready()) GTEST_SKIP() << "no pseudo-terminals";
  }
  void TearDown() override { CloseComPort(); }

  Runtime runtime_;
  ScopedRuntime scope_{runtime_};
  PtyDevice device_;
  EnvScope port_{"QUAZOR_COM9", device_.Path()};
  WaitHooks hooks_;
};

struct ReplyCase {
  const char* what;
  std::string arriving;
  int32_t maxLen;
  std::string endText;
  std::string reply;
};

class ReplyTable : public ComPortTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTable, EndsWhereTheModeSays) {
  const ReplyCase& wanted = GetParam();
  ASSERT_EQ(OpenComPort("COM9:", "9600"), 0);
  device_.Send(wanted.arriving);
  EXPECT_EQ(ReadComPort(wanted.maxLen, wanted.endText, 2, hooks_), wanted.reply);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ReplyTable,
    ::testing::Values(ReplyCase{"Line", "OK\r\nrest", -1, "", "OK"},
                      ReplyCase{"LineWithoutCr", "OK\nrest", -1, "", "OK"},
                      ReplyCase{"EmptyLine", "\r\nrest", -1, "", ""},
                      ReplyCase{"EndText", "xxOKyy", -1, "OK", "xxOK"},
                      ReplyCase{"EndTextKeepsLineBreaks", "a\r\nbEND", -1, "END", "a\r\nbEND"},
                      ReplyCase{"CountBeforeLf", "OK\r\n", 3, "", "OK\r"},
                      ReplyCase{"LfBeforeCount", "OK\r\n", 10, "", "OK"},
                      ReplyCase{"CountWithEndText", "abcdef", 4, "zz", "abcd"},
                      ReplyCase{"NegativeCountIsLineMode", "12\r\n", -5, "", "12"},
                      ReplyCase{"CodePageBytes", "\xE4\xF6\xFC\n", -1, "", "\xE4\xF6\xFC"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ComPortTest, ReadLeavesTheRestForTheNextRead) {
  ASSERT_EQ(OpenComPort("COM9", ""), 0);
  device_.Send("one\r\ntwo\r\n");
  EXPECT_EQ(ReadComPort(-1, "", 2, hooks_), "one");
  EXPECT_EQ(ReadComPort(-1, "", 2, hooks_), "two");
}

TEST_F(ComPortTest, TimeLimitDropsWhatCame) {
  ASSERT_EQ(OpenComPort("COM9:", ""), 0);
  device_.Send("no line end");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadComPort(-1, "", 0.3, hooks_), "");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(ComPortTest, StopRequestGivesWhatCameSoFar) {
  ASSERT_EQ(OpenComPort("COM9:", ""), 0);
  device_.Send("part");
  int rounds = 0;
  hooks_.stopRequested = [&rounds] { return ++rounds > 20; };
  EXPECT_EQ(ReadComPort(-1, "", 0, hooks_), "part");
}

// A label that runs while the read waits may close the port (and open it again);
// the read then ends with what it has instead of reading a closed port.
TEST_F(ComPortTest, PortClosedByEventsEndsTheRead) {
  ASSERT_EQ(OpenComPort("COM9:", ""), 0);
  device_.Send("ab");
  int rounds = 0;
  hooks_.letEventsRun = [&rounds] {
    if (++rounds == 10) {
      CloseComPort();
      OpenComPort("COM9:", "");
    }
  };
  EXPECT_EQ(ReadComPort(-1, "", 0, hooks_), "ab");
  EXPECT_GT(ComPort().gComPort, 0);
}

TEST_F(ComPortTest, UnpluggedDeviceEndsTheRead) {
  ASSERT_EQ(OpenComPort("COM9:", ""), 0);
  device_.Send("half");
  int rounds = 0;
  hooks_.letEventsRun = [&] {
    if (++rounds == 10) device_.Unplug();
  };
  EXPECT_EQ(ReadComPort(-1, "", 0, hooks_), "half");
}

TEST_F(ComPortTest, WritesTheBytesAndOpensOnce) {
  device_.Record();
  ASSERT_EQ(OpenComPort("COM9:", "19200"), 0);
  ASSERT_EQ(OpenComPort("COM9:", "4800"), 0);  // already open: kept as it is
  const termios opened = device_.LineState();
  EXPECT_EQ(cfgetospeed(&opened), static_cast<speed_t>(B19200));
  EXPECT_EQ(WriteComPort("ATZ\r\n\xE4", hooks_), 6);
  for (int i = 0; i < 100 && device_.Sent().size() < 6; ++i) usleep(10000);
  EXPECT_EQ(device_.Sent(), "ATZ\r\n\xE4");
  CloseComPort();
  EXPECT_EQ(ComPort().gComPort, 0);
  EXPECT_EQ(WriteComPort("x", hooks_), 0);
  EXPECT_EQ(ReadComPort(1, "", 0, hooks_), "");
}

TEST_F(ComPortTest, ArbitraryRateAndStopBits) {
  ASSERT_EQ(OpenComPort("COM9:", "19200;E;7;2"), 0);
  termios state = device_.LineState();
  EXPECT_EQ(cfgetospeed(&state), static_cast<speed_t>(B19200));
  EXPECT_NE(state.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(state.c_lflag & (ICANON | ECHO), 0u);
  CloseComPort();
  ASSERT_EQ(OpenComPort("COM9:", "250000,N,8,1"), 0);
  state = device_.LineState();
  EXPECT_EQ(state.c_cflag & CBAUD, static_cast<tcflag_t>(0010000)) << "the rate is set as a number";
  EXPECT_EQ(state.c_cflag & CSTOPB, 0u);
}

TEST_F(ComPortTest, NamesThatOpenNothing) {
  test::TempTree tree;
  const std::string plainFile = tree.Write("plain.txt", "x");
  EnvScope regular("QUAZOR_COM7", plainFile);
  EnvScope missing("QUAZOR_COM6", tree.Path("missing"));
  for (const char* port : {"COM7:", "COM6:", "COM0:", "COM256:", "LPT1:", "COMx:", "", "COM:"}) {
    EXPECT_EQ(OpenComPort(port, ""), -1) << port;
    EXPECT_EQ(ComPort().gComPort, -1) << port;
    CloseComPort();
    EXPECT_EQ(ComPort().gComPort, 0) << port;
  }
}

// The port is held exclusively, and a port another holds so is busy. The
// administrator passes through exclusive holds, so the test needs another user.
TEST_F(ComPortTest, ExclusiveHoldBothWays) {
  if (geteuid() == 0) GTEST_SKIP() << "exclusive holds do not bind the administrator";
  ASSERT_EQ(OpenComPort("COM9:", ""), 0);
  EXPECT_LT(open(device_.Path().c_str(), O_RDWR | O_NOCTTY), 0)
      << "a second open while the port is held";
  EXPECT_EQ(errno, EBUSY);
  CloseComPort();
  const int other = open(device_.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(ioctl(other, TIOCEXCL), 0);
  EXPECT_EQ(OpenComPort("COM9:", ""), -1);
  close(other);
}

TEST(ComPortDevice, MapsNumbersToDevices) {
  test::TempHome home;
  home.Tree().Write("quazor.conf", "com4=/dev/ttyUSB0\n");
  EnvScope five("QUAZOR_COM5", "/dev/ttyACM1");
  EXPECT_EQ(ComPortDevice("COM1:"), "/dev/ttyS0");
  EXPECT_EQ(ComPortDevice("com12"), "/dev/ttyS11");
  EXPECT_EQ(ComPortDevice("COM4:"), "/dev/ttyUSB0");
  EXPECT_EQ(ComPortDevice("COM5:"), "/dev/ttyACM1");
  EXPECT_EQ(ComPortDevice("COM005:"), "/dev/ttyACM1");
  for (const char* port : {"COM0:", "COM256", "COM-1:", "COM1::", "NUL", "COM 1"}) {
    EXPECT_EQ(ComPortDevice(port), std::nullopt) << port;
  }
}

}  // namespace
}  // namespace qz
