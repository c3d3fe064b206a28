#include "model/codecs/codec_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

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
    std::ofstream(folder_ / "quazor.conf", std::ios::binary) << content;
  }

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

}  // namespace
}  // namespace qz
