// The line setting of the serial port command applied to a terminal state: each
// part changes only its own bits and what is left out stays as the port had it.
#include "system/serial/line_setting.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <string>

namespace qz {
namespace {

// A port as a device might come: 1200 baud, odd parity checked, 7 data bits, two
// stop bits.
termios OddSevenTwo() {
  termios state{};
  cfsetspeed(&state, B1200);
  state.c_cflag = (state.c_cflag & ~CSIZE) | CS7 | PARENB | PARODD | CSTOPB;
  state.c_iflag = INPCK;
  return state;
}

struct SettingCase {
  const char* setting;
  speed_t speed;
  tcflag_t size;
  tcflag_t parityBits;  // PARENB, PARODD, CMSPAR as set
  bool parityCheck;
  bool twoStops;
};

class LineSettingTable : public ::testing::TestWithParam<SettingCase> {};

TEST_P(LineSettingTable, ChangesOnlyTheGivenParts) {
  const SettingCase& wanted = GetParam();
  termios state = OddSevenTwo();
  EXPECT_EQ(ApplyLineSetting(state, SplitLineSetting(wanted.setting)), 0u);
  EXPECT_EQ(cfgetospeed(&state), wanted.speed);
  EXPECT_EQ(cfgetispeed(&state), wanted.speed);
  EXPECT_EQ(state.c_cflag & CSIZE, wanted.size);
  EXPECT_EQ(state.c_cflag & (PARENB | PARODD | CMSPAR), wanted.parityBits);
  EXPECT_EQ((state.c_iflag & INPCK) != 0, wanted.parityCheck);
  EXPECT_EQ((state.c_cflag & CSTOPB) != 0, wanted.twoStops);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LineSettingTable,
    ::testing::Values(SettingCase{"9600,N,8,1", B9600, CS8, 0, false, false},
                      SettingCase{"19200;E;7;2", B19200, CS7, PARENB, true, true},
                      SettingCase{"9600", B9600, CS7, PARENB | PARODD, true, true},
                      SettingCase{"", B1200, CS7, PARENB | PARODD, true, true},
                      SettingCase{";;;", B1200, CS7, PARENB | PARODD, true, true},
                      SettingCase{"4800,o,6,1.5", B4800, CS6, PARENB | PARODD, true, true},
                      SettingCase{"4800,S,5", B4800, CS5, PARENB | CMSPAR, true, true},
                      SettingCase{"4800,e,8,1", B4800, CS8, PARENB, true, false},
                      // An unknown parity letter keeps the parity and turns the check on.
                      SettingCase{"2400,X", B2400, CS7, PARENB | PARODD, true, true},
                      // A rate that is no positive number and data bits outside 5..8 stay.
                      SettingCase{"abc,N,9,1", B1200, CS7, 0, false, false},
                      SettingCase{"0,,4", B1200, CS7, PARENB | PARODD, true, true},
                      SettingCase{"-9600,,,3", B1200, CS7, PARENB | PARODD, true, false},
                      SettingCase{"115200,,,2", B115200, CS7, PARENB | PARODD, true, true}));

TEST(LineSetting, SplitsWithoutTrimming) {
  const LineSetting parts = SplitLineSetting(" 9600; N;8 ;1");
  EXPECT_EQ(parts.baud, " 9600");
  EXPECT_EQ(parts.parity, " N");
  EXPECT_EQ(parts.dataBits, "8 ");
  EXPECT_EQ(parts.stopBits, "1");
}

TEST(LineSetting, RatesWithoutConstantGoToTheArbitraryRateCall) {
  for (const auto& [setting, rate] :
       {std::pair{"250000", 250000u}, std::pair{"31250,N", 31250u}, std::pair{"100", 100u}}) {
    termios state = OddSevenTwo();
    EXPECT_EQ(ApplyLineSetting(state, SplitLineSetting(setting)), rate) << setting;
    EXPECT_EQ(cfgetospeed(&state), static_cast<speed_t>(B1200)) << setting;
  }
}

TEST(LineSetting, RawLineKeepsTheFormatAndPassesBytesUnchanged) {
  termios state = OddSevenTwo();
  state.c_iflag |= ICRNL | IXON | ISTRIP;
  state.c_oflag |= OPOST | ONLCR;
  state.c_lflag |= ECHO | ICANON | ISIG;
  MakeRawLine(state);
  EXPECT_EQ(state.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
  EXPECT_EQ(state.c_oflag & OPOST, 0u);
  EXPECT_EQ(state.c_lflag & (ECHO | ICANON | ISIG), 0u);
  EXPECT_EQ(state.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(state.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB),
            static_cast<tcflag_t>(CS7 | PARENB | PARODD | CSTOPB));
  EXPECT_EQ(state.c_iflag & INPCK, static_cast<tcflag_t>(INPCK));
  EXPECT_EQ(cfgetospeed(&state), static_cast<speed_t>(B1200));
}

}  // namespace
}  // namespace qz
