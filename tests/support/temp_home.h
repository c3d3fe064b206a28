#pragma once
// Settings for one test: EnvScope sets an environment variable while it lives and
// puts the old value back; TempHome points QUAZOR_HOME, the run time's Windows
// folder (home of the registry store and of the default INI file), at a fresh
// temporary folder.
//
//   qz::test::TempHome home;
//   WriteRegValue(...);  // lands in home.Path("HKEY_...")
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "support/temp_tree.h"

namespace qz::test {

class EnvScope {
 public:
  EnvScope(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvScope() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class TempHome {
 public:
  TempHome() : home_("QUAZOR_HOME", tree_.Path()) {}

  const TempTree& Tree() const { return tree_; }
  // The native path of a file in the Windows folder.
  std::string Path(std::string_view name) const { return tree_.Path(name); }

 private:
  TempTree tree_;
  EnvScope home_;
};

}  // namespace qz::test
