// The common dialogs in automated mode: what each logs and which answer lines it
// takes (a line that is no valid answer cancels), the classic font height, and
// the mask rule of the folder dialog.
#include "platform/dialogs/common_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/dialog_automation.h"

namespace qz {
namespace {

using test::AutomatedDialogs;

class CommonDialogsTest : public ::testing::Test {
 protected:
  std::string Folder() const { return dir_.path().toStdString() + "/"; }
  QTemporaryDir dir_;
};

TEST(FontHeight, IsTheNegativeSizeTimesOnePointThreeRounded) {
  const struct {
    double size;
    int32_t height;
  } cases[] = {{12, -16}, {10, -13}, {8, -10}, {0, 0}, {7.5, -10}, {1e30, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(FontHeightOfSize(c.size), c.height) << c.size;
  }
}

TEST_F(CommonDialogsTest, ColourAnswersAreDecimalColoursOrCancel) {
  const struct {
    std::string answer;
    bool chosen;
    int32_t colour;
    std::string logged;
  } cases[] = {
      {"65280", true, 65280, "65280"},
      {" 0 ", true, 0, "0"},
      {"16777215", true, 16777215, "16777215"},
      {"16777216", false, 4210752, "<Abbrechen>"},
      {"-1", false, 4210752, "<Abbrechen>"},
      {"gr\xC3\xBCn", false, 4210752, "<Abbrechen>"},
      {"<Abbrechen>", false, 4210752, "<Abbrechen>"},
  };
  AutomatedDialogs dialogs(Folder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    dialogs.Answer(c.answer + "\n");
    int32_t colour = 4210752;
    EXPECT_EQ(ColorDialog(colour), c.chosen);
    EXPECT_EQ(colour, c.chosen ? c.colour : 4210752);
    const auto lines = dialogs.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"ColorDialog", "Farbe", "4210752", c.logged}));
  }
}

TEST_F(CommonDialogsTest, FontAnswersNameAFontAndAWholeSize) {
  const struct {
    std::string answer;
    bool chosen;
    std::string name;
    double size;
  } cases[] = {
      {"DejaVu Sans;14", true, "DejaVu Sans", 14},
      {"Sans;Serif;10.6", true, "Sans;Serif", 11},
      {"Sans;0", false, "Arial", 12},
      {"Sans", false, "Arial", 12},
      {";12", false, "Arial", 12},
      {"Sans;zw\xC3\xB6lf", false, "Arial", 12},
  };
  AutomatedDialogs dialogs(Folder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    dialogs.Answer(c.answer + "\n");
    FontChoice font{"Arial", 12, true, false, false, false};
    int32_t colour = 255;
    EXPECT_EQ(FontDialog(font, true, colour), c.chosen);
    EXPECT_EQ(font.name, c.name);
    EXPECT_EQ(font.size, c.size);
    EXPECT_TRUE(font.bold);
    EXPECT_EQ(colour, 255);
    const auto lines = dialogs.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at(2), "Arial;12");
  }
}

TEST_F(CommonDialogsTest, AFolderIsConfirmedOnlyWithAMatchingFileInsideTheRoot) {
  QDir(dir_.path()).mkpath("root/leer");
  QDir(dir_.path()).mkpath("root/texte");
  std::ofstream(Folder() + "root/texte/brief.TXT") << "x";
  const std::string root = Folder() + "root";
  const struct {
    std::string answer;
    std::string masks;
    std::optional<std::string> chosen;
  } cases[] = {
      {root + "/texte", "*.txt", root + "/texte"},
      {root + "/texte/", "*.doc;*.txt", root + "/texte"},
      {root + "/leer", "*.txt", std::nullopt},
      {root + "/leer", "", root + "/leer"},
      {root, "", root},
      {Folder() + "root2", "", std::nullopt},
      {"/", "", std::nullopt},
  };
  AutomatedDialogs dialogs(Folder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer + " " + c.masks);
    dialogs.Answer(c.answer + "\n");
    FolderDialogRequest request;
    request.title = "Ordner";
    request.root = root;
    request.masks = c.masks;
    EXPECT_EQ(FolderDialog(request), c.chosen);
    const auto lines = dialogs.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at(2), root);
    EXPECT_EQ(lines[0].at(3), c.chosen.value_or("<Abbrechen>"));
  }
}

TEST_F(CommonDialogsTest, FileAnswersGiveOneOrSeveralPaths) {
  const struct {
    bool multiple;
    std::string answer;
    std::vector<std::string> files;
  } cases[] = {
      {false, "/a/b.txt", {"/a/b.txt"}},
      {false, "/a/b.txt\t/a/c.txt", {}},
      {true, "/a/b.txt\t/a/c.txt", {"/a/b.txt", "/a/c.txt"}},
      {true, "\t\t", {}},
      {true, "<Abbrechen>", {}},
  };
  AutomatedDialogs dialogs(Folder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    dialogs.Answer(c.answer + "\n");
    FileDialogRequest request;
    request.title = "Datei";
    request.filter = "Texte|*.txt|";
    request.multiple = c.multiple;
    EXPECT_EQ(FileDialog(request), c.files);
    const auto lines = dialogs.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at(2), "Texte|*.txt");
    EXPECT_EQ(lines[0].at(3), c.multiple ? "multi" : "open");
  }
}

}  // namespace
}  // namespace qz
