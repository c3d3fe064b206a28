// Pieces of a file by position: only pieces wholly inside a regular file, the
// whole content of one, and nothing of what is missing or no regular file.
#include "platform/files/file_pieces.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace qz {
namespace {

TEST(FilePieces, GivesOnlyPiecesWhollyInsideTheFile) {
  const test::TempTree tree;
  const FilePieces file(tree.Write("daten.bin", std::string("0123\0" "56789", 10)));
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Length(), 10);
  struct Case {
    int64_t offset;
    int64_t count;
    std::optional<std::string> piece;
  };
  const std::vector<Case> cases = {
      {0, 4, "0123"},
      {3, 3, std::string("3\0" "5", 3)},
      {7, 3, "789"},
      {10, 0, ""},
      {0, 10, std::string("0123\0" "56789", 10)},
      {8, 3, std::nullopt},
      {11, 0, std::nullopt},
      {-1, 2, std::nullopt},
      {2, -1, std::nullopt},
      {INT64_MAX, 2, std::nullopt},
      {2, INT64_MAX, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file.Read(c.offset, c.count), c.piece) << c.offset << " " << c.count;
  }
  EXPECT_EQ(file.ReadAll(), std::string("0123\0" "56789", 10));
}

TEST(FilePieces, AFileLargerThanOneReadIsReadWhole) {
  const test::TempTree tree;
  std::string content;
  for (int i = 0; content.size() < 200 * 1024; ++i) content += std::to_string(i) + "\n";
  const FilePieces file(tree.Write("gross.txt", content));
  EXPECT_EQ(file.ReadAll(), content);
  EXPECT_EQ(file.Read(static_cast<int64_t>(content.size()) - 2, 2), content.substr(content.size() - 2));
}

TEST(FilePieces, WhatIsMissingOrNoRegularFileHasNoPieces) {
  const test::TempTree tree;
  tree.Write("leer.txt", "");
  const FilePieces empty(tree.Path("leer.txt"));
  EXPECT_TRUE(empty.IsOpen());
  EXPECT_EQ(empty.ReadAll(), std::string());
  EXPECT_EQ(empty.Read(0, 1), std::nullopt);
  for (const std::string& path : {tree.Path("fehlt.txt"), tree.MakeDir("ordner"), tree.Path()}) {
    const FilePieces file(path);
    EXPECT_FALSE(file.IsOpen()) << path;
    EXPECT_EQ(file.Length(), 0) << path;
    EXPECT_EQ(file.Read(0, 0), std::nullopt) << path;
    EXPECT_EQ(file.ReadAll(), std::nullopt) << path;
  }
}

}  // namespace
}  // namespace qz
