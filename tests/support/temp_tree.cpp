#include "support/temp_tree.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace qz::test {
namespace fs = std::filesystem;

namespace {

std::string TempBase() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp";
}

void RequireRelative(std::string_view relativePath) {
  if (relativePath.empty() || relativePath[0] == '/') {
    throw std::runtime_error("TempTree needs a relative path: " + std::string(relativePath));
  }
}

}  // namespace

TempTree::TempTree() : root_(TempBase() + "/qz-test-XXXXXX") {
  if (!mkdtemp(root_.data())) throw std::runtime_error("TempTree: cannot create " + root_);
}

TempTree::~TempTree() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string TempTree::Path(std::string_view relativePath) const {
  return root_ + "/" + std::string(relativePath);
}

std::string TempTree::Write(std::string_view relativePath, std::string_view bytes) const {
  RequireRelative(relativePath);
  fs::path file = Path(relativePath);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("TempTree: cannot write " + file.string());
  return file.string();
}

std::string TempTree::MakeDir(std::string_view relativePath) const {
  RequireRelative(relativePath);
  std::string folder = Path(relativePath);
  fs::create_directories(folder);
  return folder;
}

}  // namespace qz::test
