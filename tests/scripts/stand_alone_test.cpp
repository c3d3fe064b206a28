// Stand-alone programs made by quazor-pack: a copy of the run time with a script,
// its resource files and a catalog appended. The program extracts its resources
// into its private temp folder byte for byte, the script runs, and at the end
// nothing extracted is left; a broken resource block shows its box.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "display/pictures/catalog_pictures.h"
#include "model/script/script_context.h"
#include "platform/runtime.h"
#include "program/program_entry.h"
#include "program/register_stand_alone.h"
#include "reader/resource_files.h"
#include "reader/script_reader.h"
#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// Every regular file below a folder.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (fs::recursive_directory_iterator entry(folder, ignored), end; entry != end;
       entry.increment(ignored)) {
    if (entry->is_regular_file(ignored)) files.push_back(entry->path());
  }
  return files;
}

class StandAloneProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = harness_.Folder() + "tmp";
    fs::create_directory(tmp_);
    harness_.SetEnvironment("TMPDIR", tmp_);
  }
  // Packs the script (header and ":" lines included) with quazor-pack.
  std::string Pack(const std::vector<std::string>& lines, std::vector<std::string> extra = {}) {
    harness_.WriteScript("prog.QZ4", lines);
    const std::string program = harness_.Folder() + "prog";
    std::string command = std::string(QUAZOR_PACK) + " --program " + QUAZOR_BINARY;
    for (const std::string& argument : extra) command += " " + argument;
    command += " " + program + " " + harness_.Folder() + "prog.QZ4";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return program;
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(harness_.Folder() + name, std::ios::binary) << bytes;
  }

  ScriptHarness harness_;
  std::string tmp_;
};

TEST_F(StandAloneProgram, ExtractsItsResourceByteForByteAndLeavesNothingBehind) {
  std::string data(250000, '\0');
  for (size_t index = 0; index < data.size(); ++index) {
    data[index] = static_cast<char>((index * 2654435761u) >> 13);
  }
  WriteFile("daten.bin", data);
  const std::string program =
      Pack({"^Test", "V81", ":daten.bin", Line("31", {"P3"}), ExitCode("3"), End()});

  std::future<ScriptRun> run =
      std::async(std::launch::async, [&] { return harness_.Run({}, program); });
  std::string extracted;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (extracted.size() != data.size() && std::chrono::steady_clock::now() < deadline &&
         run.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    for (const fs::path& file : FilesBelow(tmp_)) {
      if (file.extension() == ".bin" && fs::file_size(file) == data.size()) {
        extracted = ReadFileBytes(file.string());
      }
    }
  }
  const ScriptRun result = run.get();
  EXPECT_EQ(result.exitCode, 3) << result.err;
  EXPECT_TRUE(result.dialogs.empty());
  EXPECT_TRUE(extracted == data) << "extracted " << extracted.size() << " bytes";
  EXPECT_TRUE(FilesBelow(tmp_).empty());
}

TEST_F(StandAloneProgram, ABrokenResourceBlockShowsItsBox) {
  WriteFile("a.txt", "a");
  const std::string program = Pack({"^Test", "V81", ":a.txt", ":b.txt", ExitCode("3"), End()},
                                   {"--resource", "b.txt=" + harness_.Folder() + "a.txt"});
  // Cut the count of b.txt to a negative number.
  std::string bytes = ReadFileBytes(program);
  const size_t count = bytes.rfind(std::string("\x01\0\0\0a\x01\0\0\0a", 10)) + 5;
  bytes.replace(count, 4, "\xFF\xFF\xFF\xFF");
  std::ofstream(program, std::ios::binary | std::ios::trunc) << bytes;

  const ScriptRun aborted = harness_.Run({}, program);
  EXPECT_EQ(aborted.exitCode, 1);  // Abort: ended before the script ran
  ASSERT_EQ(aborted.dialogs.size(), 1u) << aborted.err;
  EXPECT_EQ(aborted.dialogs[0].title, "Fehler");
  EXPECT_EQ(aborted.dialogs[0].text.substr(0, 48),
            "Die Ressourcedatei\r\nb.txt\r\nkonnte nicht installi");

  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun ignored = harness_.Run({}, program);
  EXPECT_EQ(ignored.exitCode, 3) << ignored.err;
  EXPECT_TRUE(FilesBelow(tmp_).empty());
}

TEST_F(StandAloneProgram, CarriesItsCatalogPixelForPixel) {
  QImage picture(7, 5, QImage::Format_ARGB32);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) picture.setPixel(x, y, qRgba(x * 30, y * 50, 99, 40 + x * y));
  }
  ASSERT_TRUE(picture.save(QString::fromStdString(harness_.Folder() + "logo.png")));
  WriteFile("klang.wav", std::string("RIFF\0\x01", 6));
  WriteFile("a.txt", "a");
  const std::string program = Pack({"^Test", "V81", ":a.txt", End()},
                                   {"--picture", "Logo=" + harness_.Folder() + "logo.png", "--data",
                                    "Klang=" + harness_.Folder() + "klang.wav"});

  // The program's own reader, in this process.
  Runtime runtime;
  ScopedRuntime use(runtime);
  RegisterStandAlone();
  const std::optional<int32_t> start = ReadTrailer(program);
  ASSERT_TRUE(start.has_value());
  clScriptContext context;
  std::string fileName = program;
  int32_t startPos = *start;
  ASSERT_EQ(LoadScript(fileName, context, startPos, 0, 0), 1);
  EXPECT_EQ(context.cPicCatalog->IDs(), (std::vector<std::string>{"Logo", "Klang"}));
  QImage read;
  ASSERT_TRUE(GetPicture(*context.cPicCatalog, "logo", read));
  ASSERT_EQ(read.size(), picture.size());
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(read.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
  }
  EXPECT_EQ(context.cPicCatalog->GetBinArray("KLANG"), std::string("RIFF\0\x01", 6));
  DeleteResourceFiles(-1);
}

}  // namespace
}  // namespace qz::test
