#pragma once
// A fresh temporary folder for one test: files and folders are made below it by
// relative path, and everything is removed when the tree goes out of scope.
//
//   qz::test::TempTree tree;
//   tree.Write("daten/Brief.txt", "Hallo");  // makes "daten" too
//   OpenSomething(tree.Path("daten/Brief.txt"));
#include <string>
#include <string_view>

namespace qz::test {

class TempTree {
 public:
  TempTree();  // throws std::runtime_error when no folder can be made
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The folder's native path, without a trailing "/".
  const std::string& Path() const { return root_; }
  // The native path of a relative path below the folder.
  std::string Path(std::string_view relativePath) const;

  // Writes the bytes to the file (replacing it), making missing parent folders;
  // returns the file's native path. Throws std::runtime_error on failure or for an
  // absolute path.
  std::string Write(std::string_view relativePath, std::string_view bytes) const;
  // Makes the folder and missing parents; returns its native path. Throws as Write.
  std::string MakeDir(std::string_view relativePath) const;

 private:
  std::string root_;
};

}  // namespace qz::test
