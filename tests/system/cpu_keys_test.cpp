// The processor keys made from /proc/cpuinfo texts of several kinds of machines.
#include "system/cpu_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qz {
namespace {

TEST(CpuKeys, ProcessorsOfCpuinfoTexts) {
  const struct {
    const char* text;
    std::vector<std::pair<std::string, std::optional<uint32_t>>> processors;
  } cases[] = {
      {"processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i5\n"
       "cpu MHz\t\t: 2399.501\nflags\t\t: fpu\n\nprocessor\t: 1\nmodel name\t: Intel(R) Core(TM) "
       "i5\ncpu MHz\t\t: 800.000\n",
       {{"Intel(R) Core(TM) i5", 2400}, {"Intel(R) Core(TM) i5", 800}}},
      {"processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\n\nprocessor\t: 1\n"
       "BogoMIPS\t: 48.00\n\nHardware\t: BCM2835\n",
       {{"", std::nullopt}, {"", std::nullopt}}},
      {"Processor\t: ARMv7 Processor rev 4 (v7l)\nprocessor\t: 0\nProcessor\t: ARMv7\n",
       {{"ARMv7", std::nullopt}}},
      {"processor : 0\ncpu : POWER9 (raw)\nmodel name : Erster\ncpu MHz : 1e3\n",
       {{"Erster", std::nullopt}}},
      {"processor\t: 0\ncpu MHz\t: -5\nmodel name\t:\n", {{"", std::nullopt}}},
      {"cpu MHz : 100\nmodel name : ohne Prozessor\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<std::string, std::optional<uint32_t>>> found;
    for (const CpuInfo& info : ParseCpuInfo(c.text)) found.emplace_back(info.name, info.mhz);
    EXPECT_EQ(found, c.processors);
  }
}

TEST(CpuKeys, AtMostSoManyProcessorsGetAKey) {
  std::string text;
  for (size_t number = 0; number <= kMaxProcessorKeys; ++number) text += "processor : 1\n";
  EXPECT_EQ(ParseCpuInfo(text).size(), kMaxProcessorKeys);
}

TEST(CpuKeys, EachProcessorHasItsClockAndName) {
  RegKey root;
  AddProcessorKeys(root, {{"Erster", 2400}, {"Zweiter", std::nullopt}});
  const RegKey* processors = FindKey(root, *SplitKeyPath(kCentralProcessorKey));
  ASSERT_NE(processors, nullptr);
  ASSERT_EQ(processors->SubkeyCount(), 2u);
  const RegKey& first = processors->SubkeyAt(0);
  ASSERT_NE(first.Value("~mhz"), nullptr);
  EXPECT_EQ(first.Value("~mhz")->type, regtype::kDword);
  EXPECT_EQ(DwordOf(first.Value("~mhz")->payload), 2400u);
  EXPECT_EQ(first.Value("ProcessorNameString")->payload, "Erster");
  const RegKey& second = processors->SubkeyAt(1);
  EXPECT_EQ(processors->SubkeyName(1), "1");
  EXPECT_EQ(second.Value("~MHz"), nullptr);
  EXPECT_EQ(second.Value("processornamestring")->payload, "Zweiter");
}

}  // namespace
}  // namespace qz
