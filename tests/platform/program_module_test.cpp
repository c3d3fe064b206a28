// A module opens only from the "modules" folder beside the running binary and
// only when nobody but its owner can change it; whatever is wrong with it leaves
// the module unusable with a reason, never a crash.
#include "platform/libraries/program_module.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/paths.h"
#include "platform/libraries/owner_only.h"
#include "support/planted_code.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// A file of the test binary's modules folder that the test removes again; the
// process number keeps test binaries running side by side apart.
class ModuleFile {
 public:
  explicit ModuleFile(const std::string& stem)
      : name_(stem + "_" + std::to_string(::getpid()) + ".so"),
        path_(ProgramModuleFolder() + name_) {}
  ~ModuleFile() { fs::remove(path_); }
  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }

 private:
  std::string name_;
  std::string path_;
};

void CopyRealModule(const std::string& to, mode_t mode) {
  test::PlantCodeFile(ProgramModuleFolder() + "quazor_camera.so", to);
  ASSERT_EQ(::chmod(to.c_str(), mode), 0);
}

TEST(ProgramModule, TheFolderIsModulesBesideTheBinary) {
  EXPECT_EQ(ProgramModuleFolder(), ProgramFolder() + "modules/");
  EXPECT_TRUE(OnlyOwnerMayChange(ProgramModuleFolder()));
}

TEST(ProgramModule, OnlyAModuleNobodyElseMayChangeOpens) {
  struct Case {
    const char* what;
    const char* content;  // null: a copy of a real module
    mode_t mode;
    const char* factory;
    const char* problem;  // null: usable
  };
  const Case cases[] = {
      {"a real module", nullptr, 0755, "QuazorMakeCamera", nullptr},
      {"a module its group may change", nullptr, 0775, "QuazorMakeCamera", "others than its owner"},
      {"a module anyone may change", nullptr, 0757, "QuazorMakeCamera", "others than its owner"},
      {"a factory the module lacks", nullptr, 0755, "QuazorMakeNothing", "QuazorMakeNothing"},
      {"a file that is no library", "kein ELF", 0755, "QuazorMakeCamera", "file too short"},
  };
  int number = 0;
  for (const Case& c : cases) {
    // A name of its own for each case: a path once opened stays loaded.
    ModuleFile file("program_module_test" + std::to_string(++number));
    if (c.content) {
      std::ofstream(file.Path(), std::ios::binary) << c.content;
      ASSERT_EQ(::chmod(file.Path().c_str(), c.mode), 0);
    } else {
      CopyRealModule(file.Path(), c.mode);
    }
    ProgramModule module(file.Name().c_str(), c.factory);
    void* factory = reinterpret_cast<void*>(module.Get<void()>());
    if (!c.problem) {
      EXPECT_NE(factory, nullptr) << c.what << ": " << module.Problem();
      continue;
    }
    EXPECT_EQ(factory, nullptr) << c.what;
    EXPECT_NE(module.Problem().find(c.problem), std::string::npos)
        << c.what << ": " << module.Problem();
  }
}

TEST(ProgramModule, AMissingModuleIsUnusable) {
  ProgramModule module("quazor_no_such_module.so", "QuazorMakeCamera");
  EXPECT_EQ(module.Get<void()>(), nullptr);
  EXPECT_NE(module.Problem().find("quazor_no_such_module.so: missing"), std::string::npos)
      << module.Problem();
}

}  // namespace
}  // namespace qz
