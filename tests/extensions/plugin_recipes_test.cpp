// Every place that shows how an object plug-in is built (the README, the
// header in sdk/, the examples) names the JSON file of its metadata: the run
// time reads a plug-in's ProgIDs from that file alone and passes over a
// plug-in built without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace qz::test {
namespace {

namespace fs = std::filesystem;

std::string TextOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The README and the sources and headers of sdk/ and examples/.
std::vector<fs::path> RecipePlaces() {
  const fs::path root = fs::path(QUAZOR_TEST_SOURCE_DIR).parent_path();
  std::vector<fs::path> places = {root / "README.md"};
  for (const char* folder : {"sdk", "examples"}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".h" || extension == ".cpp" || extension == ".md") places.push_back(entry);
    }
  }
  return places;
}

TEST(PluginRecipes, EveryObjectPluginMetadataNamesItsJsonFile) {
  static const std::regex metadata(R"(Q_PLUGIN_METADATA\((IID QzObjectFactory_iid[^)]*)\))");
  size_t shown = 0;
  for (const fs::path& place : RecipePlaces()) {
    const std::string text = TextOf(place);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), metadata);
         it != std::sregex_iterator(); ++it) {
      ++shown;
      EXPECT_NE((*it)[1].str().find(" FILE \""), std::string::npos) << place << ": " << it->str();
    }
  }
  EXPECT_GE(shown, 4u) << "the README, the header and both examples show the form";
}

}  // namespace
}  // namespace qz::test
