// The layers of src/ stay apart: every "#include" of a source file names a header
// of its own layer or of a layer below, as src/layers.txt lists them, and every
// folder of src/ belongs to a layer. The checker runs on the real tree and, to
// show that it catches what it must, on small trees made by the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;

// Folders that the build makes rather than a layer: generated headers sit with
// the platform (they only carry the version).
const char* const kGeneratedFolder = "generated";

struct Layers {
  std::map<std::string, int> rankOfFolder;  // top folder of src/ -> layer position
  std::vector<std::string> names;           // by position
};

Layers ReadLayers(const fs::path& layersFile) {
  Layers layers;
  std::ifstream in(layersFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string layer;
    words >> layer;
    const int rank = static_cast<int>(layers.names.size());
    layers.names.push_back(layer);
    for (std::string folder; words >> folder;) layers.rankOfFolder[folder] = rank;
  }
  return layers;
}

std::string TopFolder(const std::string& relativePath) {
  const size_t slash = relativePath.find('/');
  return slash == std::string::npos ? std::string() : relativePath.substr(0, slash);
}

// Every include that runs upward, and every source folder that no layer holds, as
// one readable line each.
std::vector<std::string> LayerViolations(const fs::path& sourceRoot) {
  const Layers layers = ReadLayers(sourceRoot / "layers.txt");
  std::vector<std::string> violations;
  if (layers.names.empty()) violations.push_back("layers.txt lists no layer");
  static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), sourceRoot).generic_string();
    const std::string ownFolder = TopFolder(file);
    const auto own = layers.rankOfFolder.find(ownFolder);
    if (own == layers.rankOfFolder.end()) {
      violations.push_back(file + ": folder '" + ownFolder + "' is in no layer");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, includeLine)) continue;
      const std::string header = match[1];
      const std::string folder = TopFolder(header);
      if (folder.empty() || folder == kGeneratedFolder) continue;
      const auto target = layers.rankOfFolder.find(folder);
      if (target == layers.rankOfFolder.end()) {
        violations.push_back(file + ":" + std::to_string(number) + ": includes " + header +
                             " of a folder in no layer");
      } else if (target->second > own->second) {
        violations.push_back(file + ":" + std::to_string(number) + ": " +
                             layers.names[own->second] + " includes " + header + " of layer " +
                             layers.names[target->second]);
      }
    }
  }
  return violations;
}

// A folder that grows past this many files is split by concern, so a newcomer
// still finds a file by the folder's name.
constexpr int kMostFilesInAFolder = 30;

// Every folder below the root that holds more files than that, as "path: count".
std::vector<std::string> CrowdedFolders(const fs::path& sourceRoot) {
  std::vector<std::string> crowded;
  std::vector<fs::path> folders{sourceRoot};
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  for (const fs::path& folder : folders) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
    if (files > kMostFilesInAFolder) {
      crowded.push_back(fs::relative(folder, sourceRoot).generic_string() + ": " +
                        std::to_string(files));
    }
  }
  return crowded;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Layers, NoSourceFileIncludesALayerAboveItsOwn) {
  const fs::path sourceRoot = fs::path(QUAZOR_TEST_SOURCE_DIR) / ".." / "src";
  ASSERT_TRUE(fs::exists(sourceRoot / "layers.txt"));
  const std::vector<std::string> violations = LayerViolations(sourceRoot);
  EXPECT_TRUE(violations.empty()) << Joined(violations);
}

TEST(Layers, NoSourceFolderIsCrowded) {
  const fs::path sourceRoot = fs::path(QUAZOR_TEST_SOURCE_DIR) / ".." / "src";
  const std::vector<std::string> crowded = CrowdedFolders(sourceRoot);
  EXPECT_TRUE(crowded.empty()) << Joined(crowded);
}

TEST(Layers, CrowdedFoldersAreNamedWithTheirCount) {
  qz::test::TempTree tree;
  for (int i = 0; i <= kMostFilesInAFolder; ++i) tree.Write("big/f" + std::to_string(i) + ".h", "");
  for (int i = 0; i < kMostFilesInAFolder; ++i) tree.Write("small/f" + std::to_string(i) + ".h", "");
  EXPECT_EQ(Joined(CrowdedFolders(tree.Path())), "big: 31\n");
}

TEST(Layers, TheCheckerFindsEveryKindOfViolation) {
  qz::test::TempTree tree;
  tree.Write("layers.txt", "# bottom first\nbase  base\nmiddle  mid other\ntop  top\n");
  tree.Write("base/a.h", "#pragma once\n");
  tree.Write("mid/b.cpp", "#include \"base/a.h\"\n#include \"other/c.h\"\n#include <vector>\n");
  tree.Write("other/c.h", "#include \"mid/b.h\"\n");
  tree.Write("top/d.cpp", "#include \"mid/b.h\"\n#include \"generated/version.h\"\n");
  EXPECT_TRUE(LayerViolations(tree.Path()).empty()) << Joined(LayerViolations(tree.Path()));

  tree.Write("base/up.cpp", "#include \"base/a.h\"\n  #  include \"top/d.h\"\n");
  tree.Write("mid/stray.h", "#include \"nowhere/x.h\"\n");
  tree.Write("loose/e.cpp", "int x;\n");
  const std::vector<std::string> violations = LayerViolations(tree.Path());
  const std::string text = Joined(violations);
  ASSERT_EQ(violations.size(), 3u) << text;
  EXPECT_NE(text.find("base/up.cpp:2: base includes top/d.h of layer top"), std::string::npos);
  EXPECT_NE(text.find("mid/stray.h:1: includes nowhere/x.h of a folder in no layer"),
            std::string::npos);
  EXPECT_NE(text.find("loose/e.cpp: folder 'loose' is in no layer"), std::string::npos);
}

}  // namespace
