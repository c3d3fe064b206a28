#include "support/run_at_once.h"

#include <sys/wait.h>
#include <unistd.h>

namespace qz::test {

bool RunAtOnce(const std::vector<std::function<bool()>>& jobs) {
  int gate[2];
  if (pipe(gate) != 0) return false;
  std::vector<pid_t> children;
  for (const std::function<bool()>& job : jobs) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(gate[1]);
      char ignored;
      (void)!read(gate[0], &ignored, 1);  // returns when the gate closes
      _exit(job() ? 0 : 1);
    }
    if (pid > 0) children.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);
  bool allDone = children.size() == jobs.size();
  for (const pid_t pid : children) {
    int status = 0;
    allDone =
        waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && allDone;
  }
  return allDone;
}

}  // namespace qz::test
