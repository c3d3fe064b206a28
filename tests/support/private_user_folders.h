#pragma once
// Each test binary runs as a user with folders of its own: HOME, the XDG
// folders (config, cache, data, state, runtime) and TMPDIR point into one
// private temporary folder, removed when the process ends. What the tests and
// the programs they start leave behind (Qt's settings and file dialog history,
// a sound server's cookie, a session bus's address, sockets, temporary
// folders) so never reaches the real home or temp folder.
namespace qz::test {

// Makes the folders and points the environment at them; call first in main,
// before anything reads the environment.
void UsePrivateUserFolders();

}  // namespace qz::test
