// The emulated Windows: its name, edition and version for the records the
// setting QUAZOR_WINVER can describe and for the classic systems.
#include "system/identity/windows_version.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_home.h"

namespace qz {
namespace {

WinVersionRecord Record(uint32_t major, uint32_t minor, uint8_t productType, uint32_t productInfo,
                        uint16_t suiteMask = 0x100) {
  WinVersionRecord r;
  r.major = major;
  r.minor = minor;
  r.productType = productType;
  r.productInfo = productInfo;
  r.suiteMask = suiteMask;
  return r;
}

TEST(WindowsName, NamesEditionsAndVersionsOfTheClassicSystems) {
  const struct {
    const char* what;
    WinVersionRecord record;
    bool is64;
    std::string name;
    std::string edition;
    int32_t code;
    std::string version;
  } cases[] = {
      {"default", WinVersionRecord{}, true, "Windows 7 64 Bit", "Professional", 2, "6.1"},
      {"default 32-bit", WinVersionRecord{}, false, "Windows 7", "Professional", 2, "6.1"},
      {"7 Home Premium", Record(6, 1, 1, 3), true, "Windows 7 64 Bit", "Home Premium", 3, "6.1"},
      {"XP Professional", Record(5, 1, 1, 0), true, "Windows XP", "Professional", 2, "5.1"},
      {"XP Home", Record(5, 1, 1, 0, 0x200), false, "Windows XP", "Home", 1, "5.1"},
      {"6.2 workstation", Record(6, 2, 1, 48), false, "Windows 7", "Professional", 2, "6.2"},
      {"Vista Ultimate", Record(6, 0, 1, 1), false, "Windows Vista", "Ultimate", 1, "6.0"},
      {"Server 2008 R2", Record(6, 1, 3, 7), false, "Windows Server 2008 R2", "Server", 7, "6.1"},
      {"Server 2008", Record(6, 0, 3, 0), false, "Windows Server 2008", "Server", 0, "6.0"},
      {"2003 Enterprise", Record(5, 2, 3, 0, 2), false, "Windows 2003", "Enterprise", 4, "5.2"},
      {"2003 DataCenter", Record(5, 2, 3, 0, 0x80), false, "Windows 2003", "DataCenter", 128,
       "5.2"},
      {"2003 small business", Record(5, 2, 2, 0, 0x20), false, "Windows 2003",
       "SmallBusinessServer", 10, "5.2"},
      {"Home Server", Record(5, 2, 3, 0, 0x8000 | 2), false, "Windows 2003", "HomeServer", 9,
       "5.2"},
      {"NT 4", Record(4, 0, 1, 0), false, "Windows NT 4x", "Professional", 2, "4.0"},
      {"10", Record(10, 0, 1, 48), true, "Windows 10", "Professional", 2, "10.0"},
  };
  for (const auto& c : cases) {
    const WindowsName name = GetWindowsName(c.record, c.is64);
    EXPECT_EQ(name.name, c.name) << c.what;
    EXPECT_EQ(name.edition, c.edition) << c.what;
    EXPECT_EQ(name.code, c.code) << c.what;
    EXPECT_EQ(name.version, c.version) << c.what;
    EXPECT_EQ(name.build, static_cast<int32_t>(c.record.build)) << c.what;
  }
}

TEST(WindowsName, PlatformsBeforeNtHaveTheirOwnNames) {
  const struct {
    uint32_t platform;
    uint32_t minor;
    std::string name;
  } cases[] = {{0, 0, "Windows 32s"},
               {1, 0, "Windows 95"},
               {1, 10, "Windows 98"},
               {1, 90, "Windows ME"},
               {1, 5, "Windows "}};
  for (const auto& c : cases) {
    WinVersionRecord r = Record(4, c.minor, 1, 0);
    r.platform = c.platform;
    EXPECT_EQ(GetWindowsName(r, false).name, c.name) << c.platform << "." << c.minor;
  }
}

TEST(WinVersionSetting, ReadsMajorMinorBuildAndTheProductType) {
  const struct {
    std::string text;
    uint32_t major;
    uint32_t minor;
    uint32_t build;
    uint8_t productType;
    uint32_t productInfo;
  } cases[] = {
      {"10.0.19045", 10, 0, 19045, 1, 48},
      {"6.1.7600;3", 6, 1, 7600, 1, 3},
      {"6.1.7601;7", 6, 1, 7601, 3, 7},
      // Garbled settings leave the default record.
      {"", 6, 1, 7601, 1, 48},
      {"abc", 6, 1, 7601, 1, 48},
      {"6.1", 6, 1, 7601, 1, 48},
      {"6.1.x", 6, 1, 7601, 1, 48},
      {"6.1.7601;", 6, 1, 7601, 1, 48},
      {"6.1.7601;zwei", 6, 1, 7601, 1, 48},
      {"-6.1.7601", 6, 1, 7601, 1, 48},
      {"300.1.1", 6, 1, 7601, 1, 48},
      {"6.1.99999999999", 6, 1, 7601, 1, 48},
  };
  for (const auto& c : cases) {
    const WinVersionRecord r = ParseWinVersion(c.text);
    EXPECT_EQ(r.major, c.major) << c.text;
    EXPECT_EQ(r.minor, c.minor) << c.text;
    EXPECT_EQ(r.build, c.build) << c.text;
    EXPECT_EQ(r.productType, c.productType) << c.text;
    EXPECT_EQ(r.productInfo, c.productInfo) << c.text;
  }
}

TEST(WinVersionSetting, TheVersionNumberAndServicePackFollowTheSetting) {
  {
    test::EnvScope setting("QUAZOR_WINVER", "5.1.2600");
    EXPECT_FLOAT_EQ(GetWinVersionNumber(), 5.1f);
    EXPECT_EQ(GetWindowsName().name, "Windows XP");
  }
  {
    // A minor 10 reads as .1, as the classic number did.
    test::EnvScope setting("QUAZOR_WINVER", "6.10.1");
    EXPECT_FLOAT_EQ(GetWinVersionNumber(), 6.1f);
  }
  unsetenv("QUAZOR_WINVER");
  EXPECT_FLOAT_EQ(GetWinVersionNumber(), 6.1f);
  EXPECT_TRUE(IsWinNT());
  std::string text;
  EXPECT_EQ(GetServicePackInfo(text), "1.0");
  EXPECT_EQ(text, "Service Pack 1");
  EXPECT_EQ(GetDotNetVersion(), "");
  EXPECT_EQ(GetDotNetFolder(), "");
}

}  // namespace
}  // namespace qz
