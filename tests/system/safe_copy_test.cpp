// The one file copy on its own: a copy that is stopped between blocks, and one
// that the disk cannot hold (a file-size limit stands in for a full disk), leave
// the target as it was and no temporary file behind; a file is never copied
// onto itself, nor over a read-only file; a link as the target is written
// through.
#include "system/copy/safe_copy.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/fault.h"
#include "platform/files/file_attributes.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

std::string ReadCopied(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Entries(const std::string& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

// Lowers the file-size limit for a scope; writes past it fail with EFBIG
// instead of a signal.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

class SafeCopy : public ::testing::Test {
 protected:
  SafeCopy() {
    big_ = std::string(size_t{20} << 20, 'x');
    tree_.Write("quelle/gross.bin", big_);
    tree_.Write("ziel/gross.bin", "alt");
  }
  TempTree tree_;
  std::string big_;
};

TEST_F(SafeCopy, AStoppedCopyLeavesTheTargetAsItWas) {
  int asked = 0;
  const CopyOptions stopSecond{.keepGoing = [&] { return ++asked < 2; }, .durable = false};
  EXPECT_NE(
      CopyFileSafely(tree_.Path("quelle/gross.bin"), tree_.Path("ziel/gross.bin"), stopSecond), 0);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ReadCopied(tree_.Path("ziel/gross.bin")), "alt");
  EXPECT_EQ(Entries(tree_.Path("ziel")), 1u);

  EXPECT_EQ(CopyFileSafely(tree_.Path("quelle/gross.bin"), tree_.Path("ziel/gross.bin")), 0);
  EXPECT_EQ(ReadCopied(tree_.Path("ziel/gross.bin")), big_);
  EXPECT_EQ(Entries(tree_.Path("ziel")), 1u);
}

TEST_F(SafeCopy, ACopyTheDiskCannotHoldLeavesNothingHalfWritten) {
  int result = 0;
  {
    const FileSizeLimit limit(size_t{1} << 20);
    result = CopyFileSafely(tree_.Path("quelle/gross.bin"), tree_.Path("ziel/gross.bin"));
  }
  EXPECT_NE(result, 0);
  EXPECT_EQ(ReadCopied(tree_.Path("ziel/gross.bin")), "alt");
  EXPECT_EQ(Entries(tree_.Path("ziel")), 1u);
  EXPECT_EQ(ReadCopied(tree_.Path("quelle/gross.bin")), big_);
}

TEST_F(SafeCopy, RefusesTheSourceItselfAndReadOnlyTargetsAndWritesThroughLinks) {
  const std::string source = tree_.Write("a/datei.txt", "Inhalt");
  fs::create_hard_link(source, tree_.Path("a/zweit.txt"));
  fs::create_symlink(source, tree_.Path("a/verweis.txt"));
  EXPECT_EQ(CopyFileSafely(source, source), err::kPermissionDenied);
  EXPECT_EQ(CopyFileSafely(source, tree_.Path("a/zweit.txt")), err::kPermissionDenied);
  EXPECT_EQ(CopyFileSafely(source, tree_.Path("a/verweis.txt")), err::kPermissionDenied);
  EXPECT_EQ(CopyFileSafely(source, tree_.Path("a")), err::kPermissionDenied);
  EXPECT_EQ(ReadCopied(source), "Inhalt");

  const std::string readOnly = tree_.Write("b/schreibgeschuetzt.txt", "alt");
  SetFileAttributes(readOnly, fileattr::kReadOnly);
  EXPECT_EQ(CopyFileSafely(source, readOnly), err::kPermissionDenied);
  EXPECT_EQ(ReadCopied(readOnly), "alt");

  const std::string elsewhere = tree_.Write("c/echt.txt", "alt");
  fs::create_symlink(elsewhere, tree_.Path("b/link.txt"));
  EXPECT_EQ(CopyFileSafely(source, tree_.Path("b/link.txt")), 0);
  EXPECT_TRUE(fs::is_symlink(tree_.Path("b/link.txt")));
  EXPECT_EQ(ReadCopied(elsewhere), "Inhalt");

  EXPECT_EQ(CopyFileSafely(tree_.Path("fehlt.txt"), tree_.Path("b/neu.txt")), err::kFileNotFound);
  EXPECT_FALSE(fs::exists(tree_.Path("b/neu.txt")));
}

}  // namespace
}  // namespace qz::test
