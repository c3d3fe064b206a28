// The WMI category in real runs of the program: the connection made on first
// use, a process query in both spellings, the program finding itself by its
// process ID, the loopback adapter's address array, and a foreign computer
// that drops the connection.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(WmiScripts, TheProgramFindsItselfAndTheLoopbackAdapter) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Show("[Qz.WMI.INITIALISIERT]"),
      // Processes may start or end between the two queries: the pair is asked
      // again until the process table stood still in between (50 tries at most).
      Calculate("abstand", "1"),
      Line("33", {"Zversuch", "S1", "E50"}),
      If("[abstand]<>0"),
      Assign("blank", "[Qz.WMI.ABFRAGE Win32_Process]"),
      Assign("klammer", "[Qz.WMI.ABFRAGE(Win32_Process)]"),
      Calculate("abstand", "ABS([blank] - [klammer])"),
      EndIf(),
      Line("34"),
      Show("[abstand]|[klammer]"),
      Show("[Qz.WMI.ABFRAGE Select * from Win32_Process where ProcessId = [Qz.SYSTEM.PROZESSID]]"),
      Show("[Qz.WMI.ELEMENT(1)]|[Qz.WMI.ELEMENT(1).ProcessId]"),
      Show("[Qz.WMI.ABFRAGE Select * from Win32_NetworkAdapterConfiguration where Description = 'lo']"),
      Show("[Qz.WMI.ELEMENT(1).IPAddress]|[Qz.WMI.ELEMENT(1).IPAddress(?)]"),
      Show("[Qz.WMI.COMPUTER fremdrechner]|[Qz.WMI.INITIALISIERT]|[Qz.WMI.ABFRAGE Win32_Process]"),
  });
  ASSERT_EQ(run.dialogs.size(), 7u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "1");
  // Both spellings found the same processes, the program among them.
  const std::string& counts = run.dialogs[1].text;
  EXPECT_EQ(counts.substr(0, counts.find('|')), "0") << counts;
  EXPECT_GE(std::stoi(counts.substr(counts.find('|') + 1)), 1) << counts;
  EXPECT_EQ(run.dialogs[2].text, "1");
  const std::string& self = run.dialogs[3].text;
  EXPECT_EQ(self.substr(0, self.find('|')), "quazor");
  EXPECT_NE(self.substr(self.find('|') + 1), "");
  EXPECT_EQ(run.dialogs[4].text, "1");
  EXPECT_EQ(run.dialogs[5].text.substr(0, 10), "127.0.0.1|");
  EXPECT_EQ(run.dialogs[6].text, "0|0|0");
}

// A system monitor's processor graph: the load of the last second by element
// and by a query that names it, and a query or a member naming a property the
// class does not have.
TEST(WmiScripts, TheProcessorGivesItsLoadAndUnknownPropertiesGiveNothing) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Show("[Qz.WMI.ABFRAGE Win32_Processor]"),
      Show("[Qz.WMI.ELEMENT(1).LoadPercentage]"),
      Show("[Qz.WMI.ABFRAGE SELECT LoadPercentage FROM Win32_Processor]"),
      Show("[Qz.WMI.ELEMENT(1).LoadPercentage]|[Qz.WMI.ELEMENT(1).Name]"),
      Show("[Qz.WMI.WERT(Win32_Processor.LoadPercentage)]"),
      Show("[Qz.WMI.ABFRAGE SELECT Quatsch FROM Win32_Processor]|[Qz.WMI.ANZAHL]"),
      Show("[Qz.WMI.ABFRAGE Win32_Processor]|[Qz.WMI.ELEMENT(1).Quatsch]|"),
  });
  ASSERT_EQ(run.dialogs.size(), 7u) << run.err;
  const int processors = std::stoi(run.dialogs[0].text);
  EXPECT_GE(processors, 1);
  const auto expectPercent = [](const std::string& text) {
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
    EXPECT_LE(std::stoi(text), 100) << text;
  };
  expectPercent(run.dialogs[1].text);
  EXPECT_EQ(std::stoi(run.dialogs[2].text), processors);
  const std::string& selected = run.dialogs[3].text;
  ASSERT_NE(selected.find('|'), std::string::npos) << selected;
  expectPercent(selected.substr(0, selected.find('|')));
  EXPECT_EQ(selected.substr(selected.find('|')), "|");  // only what was selected
  expectPercent(run.dialogs[4].text);
  EXPECT_EQ(run.dialogs[5].text, "0|0");
  EXPECT_EQ(run.dialogs[6].text, std::to_string(processors) + "||");
}

}  // namespace
}  // namespace qz::test
