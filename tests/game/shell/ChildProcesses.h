// Running a test's body in several processes at once, as several games on one machine run.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace shelltest {

// Runs `body` in `count` child processes at once, released together, and waits for them; true
// when every child exited with 0.
inline bool inChildren(int count, const std::function<bool(int child)>& body) {
    int go[2];
    if (::pipe(go) != 0) return false;
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char c;
            // Every child waits here until the parent closes its end.
            while (::read(go[0], &c, 1) > 0) {
            }
            ::_exit(body(i) ? 0 : 1);
        }
        if (pid < 0) return false;
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    bool ok = true;
    for (pid_t pid : children) {
        int status = 0;
        ok = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
             ok;
    }
    return ok;
}

}  // namespace shelltest
