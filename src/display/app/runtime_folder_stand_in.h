#pragma once
// Qt looks into the session's runtime folder (XDG_RUNTIME_DIR) while its
// platform starts; where the variable is unset or empty (su -, cron,
// containers) it says so on stderr and makes a folder "runtime-<user>" in the
// temp folder that nothing removes. For that moment the program's own runtime
// folder, the one its sockets live in, stands in for the variable; afterwards
// the variable is as it was, so that the sockets keep their folder and the
// programs a script starts get the environment the program was given.

namespace qz {

class RuntimeFolderStandIn {
 public:
  RuntimeFolderStandIn();
  ~RuntimeFolderStandIn();
  RuntimeFolderStandIn(const RuntimeFolderStandIn&) = delete;
  RuntimeFolderStandIn& operator=(const RuntimeFolderStandIn&) = delete;

 private:
  bool standsIn_ = false;
  bool wasSet_ = false;  // set, but empty
};

}  // namespace qz
