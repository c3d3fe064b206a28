// The line reader behind the file commands: every kind of line break, NUL bytes,
// a CR LF split by the end of the reader's buffer, positions, and going on from a
// position.
#include "system/file_read/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace qz::test {
namespace {

struct ReadLines {
  std::vector<std::string> lines;
  bool lastHadBreak = false;
  int64_t end = 0;
};

ReadLines ReadAll(const std::string& path) {
  LineReader reader(path);
  ReadLines read;
  std::string line;
  while (reader.ReadLine(line)) read.lines.push_back(line);
  read.lastHadBreak = reader.LastHadBreak();
  read.end = reader.Position();
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.Error(), 0);
  return read;
}

TEST(LineReader, LinesEndAtCrLfLfOrCr) {
  TempTree tree;
  const std::string nul("d\0e", 3);
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
    bool lastHadBreak;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, true},
      {"a\nb\n", {"a", "b"}, true},
      {"a\rb\r", {"a", "b"}, true},
      {"a\nb\rc\r\n" + nul, {"a", "b", "c", nul}, false},
      {"a\r\n\r\n\n\r", {"a", "", "", ""}, true},
      {"\r\r\n", {"", ""}, true},
      {"", {}, false},
      {"ohne", {"ohne"}, false},
  };
  for (const auto& c : cases) {
    const ReadLines read = ReadAll(tree.Write("f.txt", c.bytes));
    EXPECT_EQ(read.lines, c.lines) << c.bytes;
    EXPECT_EQ(read.lastHadBreak, c.lastHadBreak) << c.bytes;
    EXPECT_EQ(read.end, static_cast<int64_t>(c.bytes.size())) << c.bytes;
  }
}

// The reader's buffer holds 256 KiB: a CR as its last byte and the LF as the
// first byte of the next fill are one break; so are lone CRs across the edge.
TEST(LineReader, ABreakSplitByTheBufferIsOneBreak) {
  TempTree tree;
  const std::string longLine(256 * 1024 - 1, 'x');
  ReadLines read = ReadAll(tree.Write("f.txt", longLine + "\r\nnach\r\n"));
  EXPECT_EQ(read.lines, (std::vector<std::string>{longLine, "nach"}));

  std::string crOnly;
  for (int i = 0; i < 100000; ++i) crOnly += std::to_string(i) + "\r";
  read = ReadAll(tree.Write("cr.txt", crOnly));
  ASSERT_EQ(read.lines.size(), 100000u);
  EXPECT_EQ(read.lines[99999], "99999");
  EXPECT_EQ(read.lines[54321], "54321");
}

TEST(LineReader, GoesOnFromAPosition) {
  TempTree tree;
  LineReader reader(tree.Write("f.txt", "eins\r\nzwei\ndrei"));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(reader.Position(), 6);
  ASSERT_TRUE(reader.Seek(8));
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "ei");
  ASSERT_TRUE(reader.Seek(0));
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "eins");
  std::string rest;
  std::string piece;
  while (reader.ReadRest(piece)) rest += piece;
  EXPECT_EQ(rest, "zwei\ndrei");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(LineReader, AFileThatCannotBeReadGivesNoLine) {
  TempTree tree;
  LineReader missing(tree.Path("fehlt.txt"));
  EXPECT_FALSE(missing.Valid());
  std::string line = "alt";
  EXPECT_FALSE(missing.ReadLine(line));
  EXPECT_EQ(line, "");

  LineReader folder(tree.MakeDir("ordner"));
  EXPECT_FALSE(folder.ReadLine(line));
  EXPECT_NE(folder.Error(), 0);
}

}  // namespace
}  // namespace qz::test
