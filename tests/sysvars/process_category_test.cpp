// The PROZESS category and the SYSTEM keys of users, privileges and started
// programs, read through the substitution and written through the
// system-variable writer; the processes changed and ended are probe processes
// the test started.
#include "sysvars/system/process_category.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QDateTime>
#include <cstdlib>
#include <string>

#include "core/expressions/date_text.h"
#include "core/substitution/substitution.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/sysvar_service.h"
#include "support/held_probe.h"
#include "system/processes/privileges.h"
#include "system/processes/program_start_state.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class ProcessCategory : public ::testing::Test {
 protected:
  ProcessCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
  }

  // The value of a reference, between "<" and ">" so an empty one shows.
  static std::string Ref(const std::string& reference, bool query = false) {
    return SubstVars("<[" + reference + "]>", query);
  }
  static bool Assign(const std::string& name, const std::string& assigned) {
    std::string value = assigned;
    std::string varName = name;
    std::string original = assigned;
    return SysVars().SetSysVar(UpperAnsi(name), value, varName, original);
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(ProcessCategory, ReadsAProcessFoundByItsId) {
  const std::string own = std::to_string(getpid());
  const struct {
    std::string property;
    std::string want;
  } cases[] = {
      {"EXE", "<sysvars_tests>"},
      {"ID", "<" + own + ">"},
      {"PARENTID", "<" + std::to_string(getppid()) + ">"},
      {"USAGE", "<0>"},
      {"ZEITEN", "<>"},
      {"ZEIT.FOO", "<>"},
      {"UNBEKANNT", "<>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ref("Qz.PROZESS." + c.property + " " + own), c.want) << c.property;
  }
  EXPECT_GE(std::atoi(Ref("Qz.PROZESS.THREADS " + own).c_str() + 1), 1);
  EXPECT_TRUE(IsNumeric(TrimBlanks(Ref("Qz.PROZESS.ZEIT.KERNEL " + own), "<>")));
  EXPECT_TRUE(IsNumeric(TrimBlanks(Ref("Qz.PROZESS.ZEIT.USER " + own), "<>")));
  EXPECT_NE(Ref("Qz.PROZESS.ZEIT.ENDE " + own).find("1601"), std::string::npos);

  const std::string start(TrimBlanks(Ref("Qz.PROZESS.ZEIT.START " + own), "<>"));
  const std::optional<DateTimeValue> read = ReadDateTime(start);
  ASSERT_TRUE(read.has_value()) << start;
  const double now = SerialDateTime(QDateTime::currentDateTime());
  const double started = static_cast<double>(read->days) + DayFraction(read->time);
  EXPECT_LE(started, now + 1.0 / 86400);
  EXPECT_GT(started, now - 1.0 / 24) << "the test program started within the hour";
}

TEST_F(ProcessCategory, WithoutSearchTextNoProcessIsSelected) {
  EXPECT_EQ(Ref("Qz.PROZESS.ID"), "<0>");
  EXPECT_EQ(Ref("Qz.PROZESS.EXE"), "<>");
  EXPECT_EQ(Ref("Qz.PROZESS.ZEIT.START"), "<>");
  const std::string all = "," + std::string(TrimBlanks(Ref("Qz.PROZESS.LISTE"), "<>")) + ",";
  EXPECT_NE(all.find("," + std::to_string(getpid()) + ","), std::string::npos);
  const std::string own = Ref("Qz.PROZESS.PRIORIT\xC4T");
  EXPECT_TRUE(own == "<1>" || own == "<2>" || own == "<3>" || own == "<4>") << own;
}

TEST_F(ProcessCategory, ASearchTextThatFindsNothingGivesNothing) {
  for (const char* property : {"ID", "EXE", "LISTE", "THREADS", "PRIORIT\xC4T", "ZEIT.START"}) {
    EXPECT_EQ(Ref(std::string("Qz.PROZESS.") + property + " kein*prozess*qz"), "<>") << property;
    EXPECT_EQ(Ref(std::string("Qz.PROZESS.") + property + " 999999999"), "<>") << property;
  }
}

TEST_F(ProcessCategory, TheWriterSetsThePriorityAndEndsAProcess) {
  test::HeldProbe probe;
  const std::string id = std::to_string(probe.Pid());
  const int start = probe.Nice();
  EXPECT_TRUE(Assign("PROZESS.PRIORIT\xC4T " + id, "7"));
  EXPECT_EQ(probe.Nice(), start);
  EXPECT_TRUE(Assign("PROZESS.PRIORIT\xC4T " + id, "1"));
  EXPECT_EQ(probe.Nice(), 19);
  EXPECT_EQ(Ref("Qz.PROZESS.PRIORIT\xC4T " + id), "<1>");

  EXPECT_TRUE(Assign("PROZESS.BEENDEN", "0"));
  EXPECT_TRUE(Assign("PROZESS.BEENDEN kein*prozess*qz", "0"));
  EXPECT_EQ(Ref("Qz.PROZESS.ID " + id), "<" + id + ">");
  EXPECT_TRUE(Assign("PROZESS.BEENDEN " + id, "3"));
  EXPECT_EQ(probe.WaitForEnd(), 128 + 9);
}

TEST_F(ProcessCategory, SystemKeysOfUsersPrivilegesAndStartedPrograms) {
  ProgramStarts().gLastPid = 4711;
  ProgramStarts().gLastExitCode = 3;
  EXPECT_EQ(Ref("Qz.SYSTEM.LETZTEPROZESSID"), "<4711>");
  EXPECT_EQ(Ref("Qz.SYSTEM.LETZTEREXITCODE"), "<3>");
  EXPECT_EQ(Ref("Qz.SYSTEM.PROZESSID"), "<" + std::to_string(getpid()) + ">");
  EXPECT_EQ(Ref("Qz.SYSTEM.BENUTZERNAME"), "<" + Utf8ToAnsi(getpwuid(geteuid())->pw_name) + ">");
  EXPECT_EQ(Ref("Qz.SYSTEM.BENUTZERTYP root"), "<2>");
  EXPECT_EQ(Ref("Qz.SYSTEM.BENUTZERTYP(kein_benutzer_qz)"), "<-1>");
  EXPECT_EQ(Ref("Qz.SYSTEM.PRIVILEG.NAME(SeShutdownPrivilege)"), "<Herunterfahren des Systems>");
  EXPECT_EQ(Ref("Qz.SYSTEM.PRIVILEG.STATUS SeGibtEsNicht"), "<-1>");
  EXPECT_EQ(Ref("Qz.SYSTEM.PRIVILEG.AKTIVIEREN SeGibtEsNicht"), "<0>");
  EXPECT_EQ(Ref("Qz.SYSTEM.PRIVILEG.LISTE"), "<" + ListPrivileges() + ">");
  if (!std::getenv("DISPLAY")) {
    EXPECT_EQ(Ref("Qz.SYSTEM.LEERLAUFZEIT"), "<0>");
  }

  // In query mode nothing is enabled or disabled.
  const int32_t before = GetPrivilegeStatus("CAP_KILL");
  EXPECT_EQ(Ref("Qz.SYSTEM.PRIVILEG.DEAKTIVIEREN CAP_KILL", true), "<>");
  EXPECT_EQ(GetPrivilegeStatus("CAP_KILL"), before);
}

}  // namespace
}  // namespace qz
