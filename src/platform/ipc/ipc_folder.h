#pragma once
// The per-user folder that holds one local socket per running instance (named by
// its process id) and the table of registered message numbers. Only the user's
// own processes may reach it: the folder is 0700 and owned by the user, and both
// ends of every connection check the peer's user id.
#include <optional>
#include <string>

namespace qz {

// "$XDG_RUNTIME_DIR/quazor", or "<temp>/quazor-<uid>" without the variable; made
// 0700 when missing. A folder that is a symlink, belongs to another user or is
// open to the group or others is not used: in the temp folder, where another user
// may have planted it, "<cache>/quazor-<host>" in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache) serves in its place. Nothing when none may be used.
std::optional<std::string> InstanceFolder();
// Whether the folder at the path may be used (see InstanceFolder).
bool SafeInstanceFolder(const std::string& path);
// The socket path of this process ("" without an instance folder).
std::string OwnSocketPath();
// Whether the process at the other end of a connected local socket runs under
// our user id (SO_PEERCRED); false when it cannot be told.
bool PeerIsSameUser(int socketDescriptor);
// The process id at the other end of a connected local socket; 0 when it cannot
// be told.
long PeerProcessId(int socketDescriptor);

}  // namespace qz
