// The resource block of a stand-alone program: extraction into the private temp
// folder (names, extensions, keep marks, sizes, byte for byte), the start of the
// block after the text part, blocks that end early or hold bad counts, the failure
// box and its answers, names that try to leave the temp folder, extension scripts
// handed to the extension manager, the two deletion phases, the shipped plug-ins,
// and the picture catalog behind the block.
#include "reader/resource_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/run/program_end.h"
#include "display/pictures/catalog_pictures.h"
#include "model/script/script_context.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "reader/picture_catalog.h"
#include "reader/resource_names.h"
#include "reader/script_reader.h"
#include "reader/shipped_plugins.h"
#include "services/extension_service.h"
#include "support/script_files.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;

std::string Count(uint32_t count) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(count >> shift);
  return bytes;
}

// A resource block: each entry's count and bytes.
std::string Block(const std::vector<std::string>& contents) {
  std::string block;
  for (const std::string& bytes : contents)
    block += Count(static_cast<uint32_t>(bytes.size())) + bytes;
  return block;
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct ProgramEnded {};

class ResourceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramEnd().endProcess = [](int) { throw ProgramEnded{}; };
  }

  // Writes the text part, then the rest, and extracts from the position after
  // the text part (moved on by `slack` bytes, as the line reader may leave it).
  void Extract(const std::vector<std::string>& names, const std::string& rest, int16_t keepMark = 0,
               int slack = 0) {
    names_ = names;
    const std::string text = "MZ" + CrLfLines({"^", "22\ta", ""});
    path_ = tree_.Write("prog.exe", text + rest);
    ASSERT_EQ(file_.Open(path_), 0);
    file_.Seek(static_cast<int64_t>(text.size()) + 1 + slack);
    ExtractResourceFiles(path_, names_, file_, keepMark);
  }
  const std::vector<ResourceFileEntry>& Table() { return ResourceFiles().gResourceFiles; }
  static bool InPrivateTempFolder(const std::string& path) {
    return path.starts_with(PrivateTempFolder()) &&
           path.find('/', PrivateTempFolder().size()) == std::string::npos;
  }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  test::TempTree tree_;
  testing::DialogLog log_{tree_};
  std::vector<std::string> names_;
  std::string path_;
  ScriptFile file_;
};

TEST_F(ResourceFilesTest, EachResourceBecomesACopyInThePrivateTempFolder) {
  Extract({"a.bmp", "b.wav", "ohne", "bilder\\c.PNG"}, Block({"abc", "", "x", "png"}) + "Rest");
  ASSERT_EQ(Table().size(), 5u);
  EXPECT_TRUE(Table()[0].OrigName.empty());
  const std::vector<std::string> extensions = {".bmp", ".wav", ".tmp", ".PNG"};
  const std::vector<std::string> contents = {"abc", "", "x", "png"};
  for (size_t k = 1; k <= 4; ++k) {
    const ResourceFileEntry& entry = Table()[k];
    EXPECT_EQ(entry.OrigName, names_[k - 1]);
    EXPECT_TRUE(InPrivateTempFolder(entry.TempPath)) << entry.TempPath;
    EXPECT_TRUE(entry.TempPath.ends_with(extensions[k - 1])) << entry.TempPath;
    EXPECT_EQ(FileBytes(entry.TempPath), contents[k - 1]);
    EXPECT_EQ(entry.Keep, 0);
  }
  EXPECT_EQ(GetResourcePath("A.BMP"), Table()[1].TempPath);
  EXPECT_EQ(GetResourcePath("Bilder\\C.png"), Table()[4].TempPath);
  EXPECT_EQ(GetResourcePath("fehlt.bmp"), "fehlt.bmp");
  EXPECT_EQ(file_.Read(4), "Rest");  // the file stands after the last entry
  EXPECT_TRUE(log_.Boxes().empty());
}

TEST_F(ResourceFilesTest, ALargeResourceIsCopiedByteForByte) {
  std::string large(250000, '\0');
  for (size_t index = 0; index < large.size(); ++index) {
    large[index] = static_cast<char>((index * 7919) >> 3);
  }
  Extract({"gross.bin", "klein.txt"}, Block({large, "ende"}));
  EXPECT_EQ(FileBytes(Table()[1].TempPath), large);
  EXPECT_EQ(FileBytes(Table()[2].TempPath), "ende");
}

TEST_F(ResourceFilesTest, TheBlockStartsAfterTheLineEndWhereverTheReaderStopped) {
  for (int slack : {1, 2}) {
    Runtime fresh;
    ScopedRuntime use(fresh);
    Extract({"a.txt"}, Block({"inhalt"}), 0, slack);
    EXPECT_EQ(FileBytes(ResourceFiles().gResourceFiles[1].TempPath), "inhalt") << slack;
  }
}

TEST_F(ResourceFilesTest, KeepMarksFollowTheLoadAndDllPluginsStayToTheEnd) {
  Extract({"a.txt", "##PI057plug.qzd", "QzD.QZD"}, Block({"1", "2", "3"}), 0);
  EXPECT_EQ(Table()[1].Keep, 0);
  EXPECT_EQ(Table()[2].Keep, -1);
  EXPECT_EQ(Table()[3].Keep, -1);
  const std::vector<ResourceFileEntry> before = Table();

  DeleteResourceFiles(0);
  EXPECT_FALSE(fs::exists(before[1].TempPath));
  EXPECT_TRUE(Table()[1].OrigName.empty());
  EXPECT_EQ(GetResourcePath("a.txt"), "a.txt");
  EXPECT_TRUE(fs::exists(before[2].TempPath));
  EXPECT_TRUE(fs::exists(before[3].TempPath));

  DeleteResourceFiles(-1);
  EXPECT_FALSE(fs::exists(before[2].TempPath));
  EXPECT_FALSE(fs::exists(before[3].TempPath));
  EXPECT_TRUE(Table()[3].TempPath.empty());
  DeleteResourceFiles(-1);  // nothing left to do
  EXPECT_EQ(Table().size(), 4u);

  Extract({"b.txt"}, Block({"b"}), -1);  // a second load extends the table
  ASSERT_EQ(Table().size(), 5u);
  EXPECT_EQ(Table()[4].Keep, -1);
  EXPECT_EQ(GetResourcePath("b.txt"), Table()[4].TempPath);
}

// The 7-byte trailer of a carrier whose script begins at byte 3.
std::string CarrierTrailer() { return Count(3) + "QZ4"; }

TEST_F(ResourceFilesTest, ABlockThatEndsBetweenEntriesLeavesTheRestUnextracted) {
  for (const std::string& end : {std::string(), CarrierTrailer()}) {
    Runtime fresh;
    ScopedRuntime use(fresh);
    Extract({"a.txt", "b.txt", "c.txt"}, Block({"aa"}) + end);
    EXPECT_EQ(FileBytes(ResourceFiles().gResourceFiles[1].TempPath), "aa");
    for (size_t slot : {2, 3}) {
      EXPECT_TRUE(ResourceFiles().gResourceFiles[slot].OrigName.empty());
      EXPECT_TRUE(ResourceFiles().gResourceFiles[slot].TempPath.empty());
    }
  }
  EXPECT_TRUE(log_.Boxes().empty());
}

// A count that does not fit the bytes left (a block cut inside an entry or its
// count, a count that would run into the carrier's trailer) installs nothing
// made of what happens to follow.
TEST_F(ResourceFilesTest, ACountThatDoesNotFitTheDataInstallsNothing) {
  struct Case {
    const char* name;
    std::string rest;
  };
  const Case cases[] = {
      {"bytes cut short", Count(1000) + "nur das"},
      {"count cut short", std::string("\x05\x00", 2)},
      {"count cut short before a trailer", std::string("\x05\x00", 2) + CarrierTrailer()},
      {"bytes running into the trailer", Count(9) + "nur" + CarrierTrailer()},
      {"count 0xFFFFFFFF", Count(0xFFFFFFFFu) + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime fresh;
    ScopedRuntime use(fresh);
    log_.Answer("Ignorieren\n");
    Extract({"a.txt", "kaputt.dat"}, Block({"aa"}) + c.rest);
    EXPECT_EQ(FileBytes(ResourceFiles().gResourceFiles[1].TempPath), "aa");
    EXPECT_TRUE(ResourceFiles().gResourceFiles[2].TempPath.empty());
    const std::vector<testing::LogLine> boxes = log_.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0][2],
              "Die Ressourcedatei\\r\\nkaputt.dat\\r\\nkonnte nicht installiert werden\\r\\n"
              "Einlesen hinter Dateiende");
    EXPECT_FALSE(file_.IsOpen());
  }
}

TEST_F(ResourceFilesTest, ABrokenCountShowsTheBoxAndIgnoreEndsTheExtraction) {
  log_.Answer("Wiederholen\nIgnorieren\n");
  Extract({"a.txt", "kaputt.dat", "c.txt"}, Block({"a"}) + Count(0x80000000u) + Block({"c"}));
  const std::vector<testing::LogLine> boxes = log_.Boxes();
  ASSERT_EQ(boxes.size(), 2u);  // once more after Retry
  EXPECT_EQ(boxes[0][1], "Fehler");
  EXPECT_EQ(boxes[0][2],
            "Die Ressourcedatei\\r\\nkaputt.dat\\r\\nkonnte nicht installiert werden\\r\\n"
            "Einlesen hinter Dateiende");
  EXPECT_EQ(boxes[0][3], "Abbrechen|Wiederholen|Ignorieren");
  EXPECT_EQ(boxes[0][5], "warning");
  EXPECT_FALSE(file_.IsOpen());  // so no catalog is read
  EXPECT_EQ(FileBytes(Table()[1].TempPath), "a");
  EXPECT_TRUE(Table()[3].TempPath.empty());
}

TEST_F(ResourceFilesTest, AbortInTheBoxEndsTheProgramAsAStopByTheScript) {
  int exitCode = 0;
  ProgramEnd().endProcess = [&exitCode](int code) {
    exitCode = code;
    throw ProgramEnded{};
  };
  log_.Answer("Abbrechen\n");
  EXPECT_THROW(Extract({"kaputt.dat"}, Count(0xFFFFFFFFu) + "x"), ProgramEnded);
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_NE(exitCode, 0);  // the program did not run as written
}

TEST_F(ResourceFilesTest, NamesNeverLeadOutOfThePrivateTempFolder) {
  const std::vector<std::string> names = {
      "..\\..\\..\\tmp\\boese.sh",
      "../../etc/passwd",
      "C:\\Windows\\x.dll",
      "C:..\\y.ini",
      "ordner.d\\bild",
      "..",
      "/abs/pfad.txt",
      "a.b/c.d/..",
  };
  std::vector<std::string> contents;
  for (size_t index = 0; index < names.size(); ++index) contents.push_back(std::to_string(index));
  Extract(names, Block(contents));
  for (size_t k = 1; k <= names.size(); ++k) {
    const std::string& copy = Table()[k].TempPath;
    EXPECT_TRUE(InPrivateTempFolder(copy)) << names[k - 1] << " -> " << copy;
    EXPECT_EQ(FileBytes(copy), contents[k - 1]) << names[k - 1];
  }
  EXPECT_TRUE(Table()[1].TempPath.ends_with(".sh"));
  EXPECT_TRUE(Table()[5].TempPath.ends_with(".tmp"));  // "ordner.d\bild" has no extension
  EXPECT_EQ(GetResourcePath("../../etc/passwd"), Table()[2].TempPath);
  EXPECT_TRUE(log_.Boxes().empty());
  DeleteResourceFiles(-1);
  for (const std::string& folder : {tree_.Path(), PrivateTempFolder()}) {
    EXPECT_TRUE(fs::exists(folder));
  }
}

TEST_F(ResourceFilesTest, AnExtensionScriptIsHandedOverAndTheFileReopenedInPlace) {
  std::vector<std::string> handed;
  int initialized = 0;
  Extensions().AddExtensionScript = [&](std::string& fileName) {
    handed.push_back(fileName);
    EXPECT_FALSE(file_.IsOpen());
    EXPECT_EQ(FileBytes(fileName), "^\r\n");
    return int16_t{1};
  };
  Extensions().ExtensionsInitialize = [&](bool reset) {
    EXPECT_TRUE(reset);
    ++initialized;
  };
  Extract({"erweiterungen\\qzt_Werkzeug.qz4", "nach.txt"}, Block({"^\r\n", "danach"}) + "Rest");
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], Table()[1].TempPath);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(FileBytes(Table()[2].TempPath), "danach");
  EXPECT_EQ(file_.Read(4), "Rest");
}

TEST(ShippedPluginNames, AreTakenApart) {
  struct Case {
    const char* name;
    int32_t command;
    const char* fileName;
    int32_t day;
  };
  const std::vector<Case> cases = {
      {"##PI057QzPIMedia.ocx_39873", 57, "QzPIMedia.ocx", 39873},
      {"##pi100Plug.QZD", 100, "Plug.QZD", 0},
      {"##PI0571plug.ocx_x", 571, "1plug.ocx", 0},  // a digit continues the number
      {"##PIabcplug.ocx_12", 0, "plug.ocx", 12},    // no digits: command 0
      {"##PI057..\\..\\boese.ocx_1", 57, "boese.ocx", 1},
      {"##PI057../..", 57, "", 0},
      {"##PI05", 5, "", 0},
      {"kein Plugin", 0, "", 0},
  };
  for (const Case& plugin : cases) {
    const ShippedPluginName parsed = ParseShippedPluginName(plugin.name);
    EXPECT_EQ(parsed.commandNumber, plugin.command) << plugin.name;
    EXPECT_EQ(parsed.fileName, plugin.fileName) << plugin.name;
    EXPECT_EQ(parsed.dayNumber, plugin.day) << plugin.name;
  }
}

TEST_F(ResourceFilesTest, ShippedDllPluginsAreListedAndControlsLeftOut) {
  Extract({"bild.bmp", "##PI057plug.QZD", "##pi058Steuer.ocx_39873", "##PI059fehlt.QZD"},
          Block({"b", "dll", "ocx"}));
  std::vector<std::string> shipped{std::string()};
  InstallEmbeddedPlugins(names_, shipped);
  EXPECT_EQ(shipped, (std::vector<std::string>{"", Table()[2].TempPath}));
  EXPECT_TRUE(fs::exists(Table()[2].TempPath));
  EXPECT_FALSE(fs::exists(Table()[3].TempPath));  // the control's copy is gone
  EXPECT_TRUE(fs::exists(Table()[1].TempPath));
}

TEST_F(ResourceFilesTest, ThePictureCatalogIsReadOnlyWhenMoreThanFiftyBytesRemain) {
  PropertyBag index;  // a catalog of no items, then bytes up to the size under test
  index.WriteInteger("_PicListCount", 0);
  const std::string contents = index.Contents();
  const std::string record = std::string("\x01\x00", 2) +
                             Count(static_cast<uint32_t>(contents.size())) + std::string(4, '\0') +
                             contents;
  for (const size_t size : {50u, 51u}) {
    ASSERT_LE(record.size(), size);
    const std::string path =
        tree_.Write("katalog.qz4", "^\r\n\r\n" + record + std::string(size - record.size(), '-'));
    ScriptFile file;
    ASSERT_EQ(file.Open(path), 0);
    file.Seek(6);
    clScriptContext context;
    EXPECT_EQ(LoadPictureCatalog(context, path, false, file), size == 51u) << size;
  }
}

TEST_F(ResourceFilesTest, AStandAloneScriptGetsItsResourcesAndThenItsCatalog) {
  ScriptReader().hooks.ExtractResourceFiles = ExtractResourceFiles;
  ScriptReader().hooks.LoadPictureCatalog = LoadPictureCatalog;
  clPropBag catalog;
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(qRgb(10, 20, 30));
  ASSERT_TRUE(AddPicture(catalog, picture, "Logo"));
  std::string records;
  catalog.SaveToFile(&records);
  const std::string prefix = "MZ-Programm";
  const std::string text = CrLfLines({"^", ":daten.txt", "22\ta", ""});
  std::string fileName = tree_.Write("prog.qz4", prefix + text + Block({"Inhalt"}) + records);

  clScriptContext context;
  int32_t start = static_cast<int32_t>(prefix.size()) + 1;
  ASSERT_EQ(LoadScript(fileName, context, start, 0, 0), 1);
  EXPECT_EQ(FileBytes(MapPath(GetResourcePath("DATEN.TXT")).value()), "Inhalt");
  QImage read;
  ASSERT_TRUE(GetPicture(*context.cPicCatalog, "logo", read));
  EXPECT_EQ(read.pixel(2, 1), qRgb(10, 20, 30));
}

}  // namespace
}  // namespace qz
