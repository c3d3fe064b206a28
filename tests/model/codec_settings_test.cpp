#include "model/codecs/codec_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace qz {
namespace {

// Points the Windows folder at a fresh temporary folder and clears the key
// variables; everything is restored afterwards.
class CodecSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "codec_settingsXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    setenv("QUAZOR_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
    std::filesystem::remove_all(folder_);
  }
  void WriteSettings(const std::string& content) {
    std::ofstream(SettingsPath(), std::ios::binary) << content;
  }
  std::filesystem::path SettingsPath() const { return folder_ / "quazor.conf"; }

 private:
  static constexpr const char* kVariables[] = {"QUAZOR_HOME", "QUAZOR_TEXT_KEY",
                                               "QUAZOR_SCRIPT_KEY"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  std::filesystem::path folder_;
};

TEST_F(CodecSettings, DefaultsAreTheBuiltInTexts) {
  EXPECT_EQ(TextCommandKey(), "r bvlam8w\xE4k!");
  EXPECT_EQ(ScriptBlockKey(), "Zeigerknopf_rot");
  WriteSettings("# no key here\nother=1\n");
  EXPECT_EQ(TextCommandKey(), "r bvlam8w\xE4k!");
}

TEST_F(CodecSettings, FileLineTakesTheRestOfTheLineAsUtf8) {
  WriteSettings("other=1\n text_key = mein Schl\xC3\xBCssel \r\ntext_key=second\nscript_key=\n");
  EXPECT_EQ(TextCommandKey(), " mein Schl\xFCssel ");
  EXPECT_EQ(ScriptBlockKey(), "Zeigerknopf_rot");  // empty counts as not set
}

TEST_F(CodecSettings, EnvironmentComesFirstUnlessEmpty) {
  WriteSettings("text_key=from file\nscript_key=from file\n");
  setenv("QUAZOR_TEXT_KEY", "\xC3\xA4-from environment", 1);
  setenv("QUAZOR_SCRIPT_KEY", "", 1);
  EXPECT_EQ(TextCommandKey(), "\xE4-from environment");
  EXPECT_EQ(ScriptBlockKey(), "from file");
}

// The file is read once and kept; another program's change must still show at
// the next lookup: in place with the same size, at once or after a while, by a
// new file put in its place, or by removing it.
TEST_F(CodecSettings, AChangeByAnotherProgramShowsAtTheNextLookup) {
  struct Change {
    const char* how;
    bool waitFirst;  // past the file times' coarse step, so the kept lines count
    std::function<void()> make;
    const char* expected;
  };
  const std::filesystem::path replacement = SettingsPath().string() + ".neu";
  const Change changes[] = {
      {"same size at once", false, [&] { WriteSettings("text_key=zwei\n"); }, "zwei"},
      {"same size later", true, [&] { WriteSettings("text_key=drei\n"); }, "drei"},
      {"new file in its place", true,
       [&] {
         std::ofstream(replacement, std::ios::binary) << "text_key=vier\n";
         std::filesystem::rename(replacement, SettingsPath());
       },
       "vier"},
      {"removed", true, [&] { std::filesystem::remove(SettingsPath()); }, "r bvlam8w\xE4k!"},
  };
  for (const Change& change : changes) {
    WriteSettings("text_key=eins\n");
    EXPECT_EQ(TextCommandKey(), "eins") << change.how;
    if (change.waitFirst) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_EQ(TextCommandKey(), "eins") << change.how;
    }
    change.make();
    EXPECT_EQ(TextCommandKey(), change.expected) << change.how;
  }
}

}  // namespace
}  // namespace qz
