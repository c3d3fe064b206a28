// The registry on its store files: keys and values written, walked and read back
// with the buffers of the classic functions, deletes, the rights on
// HKEY_LOCAL_MACHINE, the processor keys, damaged and torn files, the log being
// rewritten, and several programs sharing a store.
#include "system/registry/registry_store.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/support/shared_helpers.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "support/run_at_once.h"
#include "support/temp_home.h"
#include "system/cpu_keys.h"
#include "system/files/file_io.h"
#include "system/registry/registry_files.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kUser = regroot::kCurrentUser;
constexpr int32_t kMachine = regroot::kLocalMachine;
constexpr uid_t kNobody = 65534;

std::string UserFileName(uid_t user = getuid()) {
  return "HKEY_CURRENT_USER." + std::to_string(user) + ".reg";
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t LineCount(const std::string& path) {
  const std::string text = FileText(path);
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Runs work in a child process, as another user when one is given, and returns
// what it wrote to its output; "exit <n>" when it ended otherwise.
std::string InChild(const std::function<std::string()>& work,
                    std::optional<uid_t> user = std::nullopt) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    if (user && (setgroups(0, nullptr) != 0 || setresgid(*user, *user, *user) != 0 ||
                 setresuid(*user, *user, *user) != 0)) {
      _exit(3);
    }
    const std::string result = work();
    _exit(WriteAll(pipeFds[1], result) ? 0 : 4);
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return output;
}

class RegistryStore : public ::testing::Test {
 protected:
  std::vector<std::string> Subkeys(int32_t root, const std::string& key) {
    std::vector<std::string> names;
    int32_t index = 0;
    for (std::string name = EnumRegSubKey(root, key, index); !name.empty();
         name = EnumRegSubKey(root, key, index)) {
      names.push_back(name);
    }
    EXPECT_EQ(index, 0);
    return names;
  }
  // The values of a key as "name=data" in walk order.
  std::vector<std::string> Values(int32_t root, const std::string& key) {
    std::vector<std::string> values;
    int32_t index = 0;
    std::string data;
    int32_t type = 0;
    for (;;) {
      const std::string name = EnumRegValue(root, key, index, data, type);
      if (index == 0) break;
      values.push_back(name + "=" + data);
    }
    return values;
  }
  std::string Read(int32_t root, const std::string& key, const std::string& name) {
    return ReadRegValue(root, key, name);
  }
  std::string UserFile() const { return home_.Path(UserFileName()); }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempHome home_;
};

TEST_F(RegistryStore, SubkeysComeInNameOrderWithoutRegardToCase) {
  for (const char* key :
       {"Software\\Firma\\beta", "Software/Firma/Alpha", "\\Software\\Firma\\Gamma\\Tief"}) {
    ASSERT_TRUE(CreateRegKey(kUser, key));
  }
  EXPECT_EQ(Subkeys(kUser, "SOFTWARE\\firma"),
            (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
  EXPECT_EQ(Subkeys(kUser, ""), std::vector<std::string>{"Software"});
  EXPECT_TRUE(Subkeys(kUser, "Software\\Firma\\Alpha").empty());
}

TEST_F(RegistryStore, AMissingKeyGivesNothingAndLeavesTheSubkeyIndex) {
  int32_t index = 3;
  EXPECT_EQ(EnumRegSubKey(kUser, "Fehlt", index), "");
  EXPECT_EQ(index, 3);
  std::string data = "alt";
  int32_t type = 0;
  EXPECT_EQ(EnumRegValue(kUser, "Fehlt", index, data, type), "");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(data, "");
}

TEST_F(RegistryStore, ValuesComeInTheOrderTheyWereFirstWritten) {
  ASSERT_TRUE(WriteRegValue(kUser, "K", "Zahl", regtype::kDword, "42"));
  ASSERT_TRUE(WriteRegValue(kUser, "K", "", regtype::kString, "Standard"));
  ASSERT_TRUE(WriteRegValue(kUser, "K", "zahl", regtype::kDword, "43"));
  int32_t index = 0;
  std::string data;
  int32_t type = 0;
  EXPECT_EQ(EnumRegValue(kUser, "K", index, data, type), "zahl");
  EXPECT_EQ(data, "43");
  EXPECT_EQ(type, regtype::kDword);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(EnumRegValue(kUser, "K", index, data, type), "");
  EXPECT_EQ(data, "Standard");
  EXPECT_EQ(type, regtype::kString);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(EnumRegValue(kUser, "K", index, data, type), "");
  EXPECT_EQ(index, 0);
}

TEST_F(RegistryStore, TextsAndBinaryDataKeepEveryByte) {
  const std::string bytes = std::string("a\tb\r\nc%d\xE4\x7F") + '\0' + "rest";
  ASSERT_TRUE(WriteRegValue(kUser, "K", "Text", regtype::kString, bytes));
  ASSERT_TRUE(WriteRegValue(kUser, "K", "Bin\xE4r", regtype::kBinary, bytes));
  ASSERT_TRUE(WriteRegValue(kUser, "K", "Leer", regtype::kBinary, ""));
  EXPECT_EQ(Read(kUser, "\\K", "TEXT"), bytes);
  EXPECT_EQ(Read(kUser, "K", "bin\xC4r"), bytes);
  EXPECT_EQ(Read(kUser, "K", "Leer"), "");
  EXPECT_EQ(Read(kUser, "K", "Fehlt"), "");
  EXPECT_EQ(Read(kUser, "Fehlt", "Text"), "");
}

TEST_F(RegistryStore, AValueReadsWhenItFitsTheThousandByteBuffer) {
  const struct {
    int32_t type;
    size_t length;
    bool fits;
  } cases[] = {
      {regtype::kString, 999, true},       {regtype::kString, 1000, false},
      {regtype::kBinary, 1000, true},      {regtype::kBinary, 1001, false},
      {regtype::kExpandString, 999, true}, {regtype::kString, 5000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.length));
    const std::string text(c.length, 'x');
    ASSERT_TRUE(WriteRegValue(kUser, "Lang", "v", c.type, text));
    EXPECT_EQ(Read(kUser, "Lang", "v"), c.fits ? text : "");
  }
}

TEST_F(RegistryStore, NumbersKeepTheirLowThirtyTwoBitsAndReadAndWalkSigned) {
  const struct {
    const char* written;
    const char* read;
  } cases[] = {
      {"42", "42"},
      {"4294967295", "-1"},
      {"-1", "-1"},
      {"2147483648", "-2147483648"},
      {"3000000000", "-1294967296"},
      {"4294967296", "0"},
      {"3+4", "7"},
      {"2,5", "2"},
      {"3,5", "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    ASSERT_TRUE(WriteRegValue(kUser, "Zahlen", "n", regtype::kDword, c.written));
    EXPECT_EQ(Read(kUser, "Zahlen", "n"), c.read);
    EXPECT_EQ(Values(kUser, "Zahlen"), std::vector<std::string>{std::string("n=") + c.read});
  }
  EXPECT_FALSE(WriteRegValue(kUser, "Zahlen", "n", regtype::kDword, "1E30"));
  EXPECT_EQ(Read(kUser, "Zahlen", "n"), "4");
}

TEST_F(RegistryStore, AWalkGivesEveryValueWholeWhateverTheLengthOfItsNameOrData) {
  const struct {
    std::string name;
    int32_t type;
    size_t length;
  } cases[] = {
      {std::string(259, 'n'), regtype::kString, 1},
      {std::string(260, 'n'), regtype::kString, 1},
      {std::string(261, 'n'), regtype::kString, 1},
      {"Text", regtype::kString, 259},
      {"Text", regtype::kString, 260},
      {"Text", regtype::kString, 5000},
      {"Bytes", regtype::kBinary, 260},
      {"Bytes", regtype::kBinary, 261},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.name.size()) + "/" + std::to_string(c.length));
    DeleteRegKeyTree(kUser, "Walk");
    ASSERT_TRUE(WriteRegValue(kUser, "Walk", "vorher", regtype::kString, "1"));
    ASSERT_TRUE(WriteRegValue(kUser, "Walk", c.name, c.type, std::string(c.length, 'd')));
    ASSERT_TRUE(WriteRegValue(kUser, "Walk", "nachher", regtype::kString, "2"));
    const std::vector<std::string> expected = {
        "vorher=1", c.name + "=" + std::string(c.length, 'd'), "nachher=2"};
    EXPECT_EQ(Values(kUser, "Walk"), expected);
    // A read goes on reading at most 1,000 bytes.
    EXPECT_EQ(Read(kUser, "Walk", c.name), c.length < 1000 ? std::string(c.length, 'd') : "");
  }
}

TEST_F(RegistryStore, KeyNamesAndPathsHaveTheRegistrysLimits) {
  const struct {
    std::string key;
    bool made;
  } cases[] = {
      {std::string(255, 'k'), true},
      {std::string(256, 'k'), false},
      {"Software\\" + std::string(261, 'k'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key.size());
    EXPECT_EQ(CreateRegKey(kUser, c.key), c.made);
    EXPECT_EQ(WriteRegValue(kUser, c.key, "v", regtype::kString, "x"), c.made);
  }
  std::string deep;
  for (size_t level = 0; level <= kMaxKeyDepth; ++level) deep += "k\\";
  EXPECT_FALSE(CreateRegKey(kUser, deep));
  int32_t index = 0;
  EXPECT_EQ(EnumRegSubKey(kUser, deep, index), "");
  EXPECT_EQ(Subkeys(kUser, ""), std::vector<std::string>{std::string(255, 'k')});
}

TEST_F(RegistryStore, DeletingAValueTheDefaultValueOrAKeyTree) {
  const auto fill = [] {
    ASSERT_TRUE(WriteRegValue(kUser, "A\\B", "", regtype::kString, "standard"));
    ASSERT_TRUE(WriteRegValue(kUser, "A\\B", "x", regtype::kString, "1"));
    ASSERT_TRUE(WriteRegValue(kUser, "A\\B\\C", "y", regtype::kString, "2"));
    ASSERT_TRUE(CreateRegKey(kUser, "A\\Nachbar"));
  };
  fill();
  EXPECT_TRUE(DeleteRegValue(kUser, "A\\B", "X", 0));
  EXPECT_FALSE(DeleteRegValue(kUser, "A\\B", "x", 0));
  EXPECT_EQ(Values(kUser, "A\\B"), std::vector<std::string>{"=standard"});
  EXPECT_EQ(Read(kUser, "A\\B\\C", "y"), "2");

  EXPECT_TRUE(DeleteRegValue(kUser, "A/B", "", -1));
  EXPECT_TRUE(Values(kUser, "A\\B").empty());
  EXPECT_EQ(Subkeys(kUser, "A\\B"), std::vector<std::string>{"C"});

  EXPECT_TRUE(DeleteRegValue(kUser, "A\\B\\", "", 0));
  EXPECT_EQ(Subkeys(kUser, "A"), std::vector<std::string>{"Nachbar"});
  EXPECT_FALSE(DeleteRegKeyTree(kUser, "A\\B"));
  EXPECT_FALSE(DeleteRegValue(kUser, "Fehlt", "x", 0));
}

TEST_F(RegistryStore, APathOfSeparatorsNeverDeletesTheRoot) {
  ASSERT_TRUE(WriteRegValue(kUser, "Software", "x", regtype::kString, "1"));
  for (const char* key : {"", "\\", "/", "\\\\", "/\\/"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(DeleteRegKeyTree(kUser, key));
    EXPECT_FALSE(DeleteRegValue(kUser, key, "", 0));
    EXPECT_EQ(Read(kUser, "Software", "x"), "1");
  }
}

TEST_F(RegistryStore, EachRootHasItsOwnFileTheUsersNamedAfterTheUser) {
  ASSERT_TRUE(CreateRegKey(regroot::kUsers, "Nur\\Hier"));
  ASSERT_TRUE(CreateRegKey(kUser, "Dort"));
  ASSERT_TRUE(CreateRegKey(regroot::kClassesRoot, ".txt"));
  for (const std::string name : {"HKEY_USERS.reg", "HKEY_CLASSES_ROOT.reg"}) {
    EXPECT_TRUE(fs::exists(home_.Path(name))) << name;
  }
  EXPECT_TRUE(fs::exists(UserFile()));
  EXPECT_EQ(fs::status(UserFile()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Subkeys(kUser, ""), std::vector<std::string>{"Dort"});
  EXPECT_EQ(Subkeys(regroot::kClassesRoot, ""), std::vector<std::string>{".txt"});
  EXPECT_FALSE(CreateRegKey(regroot::kPerformanceData, "X"));
  for (const auto& entry : fs::directory_iterator(home_.Tree().Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.ends_with(".reg") || name.ends_with(".reg.lock")) << name;
  }
}

TEST_F(RegistryStore, OnlyTheAdministratorChangesTheLocalMachine) {
  if (!IsUserAdmin()) {
    EXPECT_FALSE(WriteRegValue(kMachine, "Software", "v", regtype::kString, "x"));
    EXPECT_FALSE(CreateRegKey(kMachine, "Software"));
    EXPECT_FALSE(fs::exists(home_.Path("HKEY_LOCAL_MACHINE.reg")));
    return;
  }
  ASSERT_TRUE(WriteRegValue(kMachine, "Software\\Firma", "v", regtype::kString, "root"));
  ASSERT_TRUE(WriteRegValue(kUser, "Software\\Firma", "v", regtype::kString, "root"));
  const std::string machineFile = FileText(home_.Path("HKEY_LOCAL_MACHINE.reg"));
  fs::permissions(home_.Tree().Path(), fs::perms::all);
  // Another user reads what the administrator wrote, changes nothing of it, and has
  // a current-user root of its own.
  const std::string seen = InChild(
      [] {
        int32_t machine = kMachine;
        int32_t user = kUser;
        std::string result = ReadRegValue(machine, "Software\\Firma", "v") + ";";
        result +=
            std::to_string(WriteRegValue(kMachine, "Software\\Firma", "v", regtype::kString, "x"));
        result += std::to_string(CreateRegKey(kMachine, "Neu"));
        result += std::to_string(DeleteRegValue(kMachine, "Software\\Firma", "v", 0));
        result += std::to_string(DeleteRegKeyTree(kMachine, "Software"));
        result += ";" + ReadRegValue(user, "Software\\Firma", "v") + ";";
        result +=
            std::to_string(WriteRegValue(kUser, "Software\\Firma", "v", regtype::kString, "eigen"));
        return result + ReadRegValue(user, "Software\\Firma", "v");
      },
      kNobody);
  EXPECT_EQ(seen, "root;0000;;1eigen");
  EXPECT_EQ(FileText(home_.Path("HKEY_LOCAL_MACHINE.reg")), machineFile);
  EXPECT_TRUE(fs::exists(home_.Path(UserFileName(kNobody))));
  EXPECT_EQ(Read(kUser, "Software\\Firma", "v"), "root");
}

TEST_F(RegistryStore, TheProcessorKeysComeFromTheMachineAndStayAsTheyAre) {
  std::string cpuinfo;
  ASSERT_EQ(ReadFileBounded("/proc/cpuinfo", 16 * 1024 * 1024, cpuinfo), ReadStatus::kOk);
  const std::vector<CpuInfo> processors = ParseCpuInfo(cpuinfo);
  ASSERT_FALSE(processors.empty());
  const std::string base(kCentralProcessorKey);
  std::vector<std::string> numbers;
  for (size_t number = 0; number < processors.size(); ++number) {
    numbers.push_back(std::to_string(number));
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(Subkeys(kMachine, base), numbers);
  const std::string first = base + "\\0";
  EXPECT_EQ(Read(kMachine, first, "PROCESSORNAMESTRING"), processors[0].name);
  EXPECT_EQ(Read(kMachine, "hardware/description/system/centralprocessor/0", "~MHZ"),
            processors[0].mhz ? std::to_string(*processors[0].mhz) : "");
  EXPECT_FALSE(WriteRegValue(kMachine, first, "~MHz", regtype::kDword, "1"));
  EXPECT_FALSE(DeleteRegValue(kMachine, first, "~MHz", 0));
  EXPECT_FALSE(DeleteRegKeyTree(kMachine, first));
  EXPECT_EQ(Subkeys(kMachine, base), numbers);

  if (!IsUserAdmin()) return;
  // A tree that holds processor keys loses what was stored in it; the delete ends
  // and fails, as the processor keys cannot go.
  ASSERT_TRUE(WriteRegValue(kMachine, "HARDWARE\\Eigen", "v", regtype::kString, "x"));
  EXPECT_FALSE(WriteRegValue(kMachine, "HARDWARE", "w", regtype::kString, "y"));
  EXPECT_EQ(Subkeys(kMachine, "HARDWARE"), (std::vector<std::string>{"DESCRIPTION", "Eigen"}));
  EXPECT_FALSE(DeleteRegKeyTree(kMachine, "HARDWARE"));
  EXPECT_EQ(Subkeys(kMachine, "HARDWARE"), std::vector<std::string>{"DESCRIPTION"});
  EXPECT_TRUE(Values(kMachine, "HARDWARE").empty());
  EXPECT_EQ(Subkeys(kMachine, base), numbers);
}

TEST_F(RegistryStore, ADamagedFileKeepsItsReadableRecordsAndIsKeptAsideWhenRead) {
  const struct {
    std::string bytes;
    std::string value;              // Gut\y as read afterwards
    std::vector<std::string> keys;  // the root's subkeys before the change
  } cases[] = {
      {"QUAZOR-REGISTRY 1\nK\tGut\nV\ty\t1\tja\n", "", {"Gut"}},
      {"V\tGut\ty\t1\tja\n", "ja", {"Gut"}},
      {"QUAZOR-REGISTRY 2\t0000000000000001\t0\nV\tGut\ty\t1\tja\nunsinn\n", "ja", {"Gut"}},
      {"QUAZOR-REGISTRY 2\t0000000000000001\t0\nunsinn\nV\tGut\ty\t1\tja\n", "ja", {"Gut"}},
      {"QUAZOR-REGISTRY 2\t0000000000000001\t0\nV\tGut\ty\t4\tkeine Zahl\n", "", {}},
      {"QUAZOR-REGISTRY 2\t0000000000000001\t0\nV\tGut\ty\t1\t50%\n", "", {}},
      {"QUAZOR-REGISTRY 2\t0000000000000001\t0\nK\t" + std::string(256, 'k') + "\n", "", {}},
      {std::string("\xFF\xFE\0\0", 4), "", {}},
  };
  for (size_t number = 0; number < std::size(cases); ++number) {
    SCOPED_TRACE(number);
    home_.Tree().Write(UserFileName(), cases[number].bytes);
    EXPECT_EQ(Read(kUser, "Gut", "y"), cases[number].value);
    EXPECT_EQ(Subkeys(kUser, ""), cases[number].keys);
    // The read kept the damaged file aside and wrote what it could read anew.
    const std::string aside = UserFile() + (number == 0 ? "" : std::to_string(number)) + ".corrupt";
    EXPECT_EQ(FileText(aside), cases[number].bytes);
    EXPECT_EQ(FileText(UserFile()).substr(0, 18), "QUAZOR-REGISTRY 2\t");
    ASSERT_TRUE(WriteRegValue(kUser, "Neu", "z", regtype::kString, "1"));
    EXPECT_EQ(Read(kUser, "Gut", "y"), cases[number].value);
    EXPECT_EQ(Read(kUser, "Neu", "z"), "1");
    ASSERT_TRUE(DeleteRegKeyTree(kUser, "Neu"));
  }
}

TEST_F(RegistryStore, ARecordCutOffByACrashIsNotPartOfTheStore) {
  ASSERT_TRUE(WriteRegValue(kUser, "K", "a", regtype::kString, "1"));
  {
    std::ofstream out(UserFile(), std::ios::binary | std::ios::app);
    out << "V\tK\tb\t1\thalb";
  }
  EXPECT_EQ(Values(kUser, "K"), std::vector<std::string>{"a=1"});
  ASSERT_TRUE(WriteRegValue(kUser, "K", "c", regtype::kString, "3"));
  EXPECT_EQ(Values(kUser, "K"), (std::vector<std::string>{"a=1", "c=3"}));
  const std::string text = FileText(UserFile());
  EXPECT_EQ(text.find("halb"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  // The cut file was kept aside, its half record with it.
  EXPECT_TRUE(FileText(UserFile() + ".corrupt").ends_with("halb"));
}

// Whether the process waits for a flock on the file with that inode.
bool WaitsForLock(pid_t pid, ino_t inode) {
  std::ifstream locks("/proc/locks");
  const std::string waiter = " " + std::to_string(pid) + " ";
  const std::string file = ":" + std::to_string(inode) + " ";
  for (std::string line; std::getline(locks, line);) {
    if (line.find("-> FLOCK") != std::string::npos && line.find(waiter) != std::string::npos &&
        line.find(file) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// A record still being written when a program reads is no damage: the reader
// looks again under the store's lock, which the writer holds until the record
// is whole.
TEST_F(RegistryStore, ARecordStillBeingWrittenIsNoDamage) {
  ASSERT_TRUE(WriteRegValue(kUser, "K", "a", regtype::kString, "1"));
  const int lock = open((UserFile() + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  std::ofstream(UserFile(), std::ios::binary | std::ios::app) << "V\tK\tb\t1\tha" << std::flush;
  int answer[2];
  ASSERT_EQ(pipe(answer), 0);
  const pid_t reader = fork();
  if (reader == 0) {
    // The lock is the parent's alone: a copy of its descriptor would hold it here too.
    close(lock);
    close(answer[0]);
    _exit(WriteAll(answer[1], Read(kUser, "K", "b")) ? 0 : 4);
  }
  close(answer[1]);
  struct stat lockFile {};
  ASSERT_EQ(fstat(lock, &lockFile), 0);
  for (int i = 0; i < 1000 && !WaitsForLock(reader, lockFile.st_ino); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(WaitsForLock(reader, lockFile.st_ino));
  std::ofstream(UserFile(), std::ios::binary | std::ios::app) << "lb\n" << std::flush;
  close(lock);
  std::string read;
  char buffer[64];
  for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) {
    read.append(buffer, static_cast<size_t>(n));
  }
  close(answer[0]);
  int status = 0;
  waitpid(reader, &status, 0);
  EXPECT_EQ(read, "halb");
  EXPECT_FALSE(fs::exists(UserFile() + ".corrupt"));
}

TEST_F(RegistryStore, RewritingTheLogKeepsTheFileSmall) {
  for (int round = 0; round < 5000; ++round) {
    ASSERT_TRUE(WriteRegValue(kUser, "Zaehler", "n", regtype::kDword, std::to_string(round)));
  }
  ASSERT_TRUE(WriteRegValue(kUser, "Zaehler", "fest", regtype::kString, "bleibt"));
  EXPECT_LE(LineCount(UserFile()), kMinJournalRecords + 3);
  EXPECT_EQ(Values(kUser, "Zaehler"), (std::vector<std::string>{"n=4999", "fest=bleibt"}));
}

TEST_F(RegistryStore, AnotherProgramSeesEveryChange) {
  Runtime other;
  const auto readElsewhere = [&other](const std::string& name) {
    ScopedRuntime use(other);
    int32_t root = kUser;
    return ReadRegValue(root, "Geteilt", name);
  };
  ASSERT_TRUE(WriteRegValue(kUser, "Geteilt", "a", regtype::kString, "1"));
  EXPECT_EQ(readElsewhere("a"), "1");
  ASSERT_TRUE(WriteRegValue(kUser, "Geteilt", "a", regtype::kString, "2"));
  EXPECT_EQ(readElsewhere("a"), "2");
  for (uint64_t round = 0; round <= 2 * kMinJournalRecords; ++round) {
    ASSERT_TRUE(WriteRegValue(kUser, "Geteilt", "b", regtype::kString, std::to_string(round)));
  }
  EXPECT_EQ(readElsewhere("b"), std::to_string(2 * kMinJournalRecords));
  ASSERT_TRUE(DeleteRegValue(kUser, "Geteilt", "a", 0));
  EXPECT_EQ(readElsewhere("a"), "");
}

TEST_F(RegistryStore, TwoWritersAtOnceKeepBothTheirWrites) {
  constexpr int kPerWriter = 800;
  const auto writer = [](char prefix) {
    return [prefix] {
      for (int number = 0; number < kPerWriter; ++number) {
        const std::string name = prefix + std::to_string(number);
        if (!WriteRegValue(kUser, "Parallel", name, regtype::kString, name)) return false;
      }
      return true;
    };
  };
  ASSERT_TRUE(test::RunAtOnce({writer('A'), writer('B')}));
  EXPECT_EQ(Values(kUser, "Parallel").size(), 2u * kPerWriter);
  for (const char prefix : {'A', 'B'}) {
    for (int number = 0; number < kPerWriter; ++number) {
      const std::string name = prefix + std::to_string(number);
      EXPECT_EQ(Read(kUser, "Parallel", name), name);
    }
  }
}

}  // namespace
}  // namespace qz
