#pragma once
// The sockets of the running instances in the instance folder (ipc_folder.h),
// each named by its process id. A run that was killed leaves its socket behind;
// such a socket is removed wherever the folder is looked at.
#include <string>
#include <vector>

namespace qz {

struct InstanceSocket {
  long pid = 0;
  std::string path;
};

// The sockets of the other running instances, the most recently started first;
// sockets whose process is gone are removed.
std::vector<InstanceSocket> OtherInstances();
// Removes the sockets whose process is gone.
void RemoveStaleSockets();
// Whether the process that a socket file names is gone.
bool StaleSocket(long pid);

}  // namespace qz
