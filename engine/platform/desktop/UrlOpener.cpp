// Hands a web address to the desktop's URL opener without waiting for it.
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

extern char** environ;

namespace engine {

namespace {

// What execvp searches when PATH is unset.
constexpr const char* kDefaultSearchPath = "/bin:/usr/bin";

bool isExecutableFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Runs in the grandchild, between fork and exec. The game has other threads (GL, sound), so
// only async-signal-safe calls may be made here: everything was prepared before the fork.
[[noreturn]] void becomeOpener(const char* program, char* const* argv, int devNull) {
    // A session of its own: a Ctrl-C meant for the game's terminal does not reach the browser.
    ::setsid();
    for (int fd = 0; fd <= 2; ++fd) {
        if (devNull < 0) break;
        if (fd == devNull) {
            ::fcntl(fd, F_SETFD, 0);  // keep it across exec
        } else {
            ::dup2(devNull, fd);
        }
    }
    // Nothing else of the game (its X connection, sound device, settings file) belongs to the
    // browser.
    ::close_range(3, ~0u, 0);
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    ::sigemptyset(&standard.sa_mask);
    for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM})
        ::sigaction(signal, &standard, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(program, argv, environ);
    ::_exit(127);
}

// The address as a log line may show it: one line, of a length a reader can take in.
std::string printable(const std::string& url) {
    constexpr std::size_t kShown = 200;
    std::string text = url.substr(0, kShown);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    if (url.size() > kShown) text += "...";
    return text;
}

}  // namespace

std::string UrlOpener::findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string search = path ? path : kDefaultSearchPath;
    std::size_t start = 0;
    while (start <= search.size()) {
        std::size_t end = search.find(':', start);
        if (end == std::string::npos) end = search.size();
        const std::string folder = search.substr(start, end - start);
        // Empty or relative entries would look in whatever folder the game was started from.
        if (!folder.empty() && folder[0] == '/') {
            const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
            if (isExecutableFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return "";
}

bool UrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        log("UrlOpener: not opening \"%s\": not a web address (only http and https are opened)",
            printable(url).c_str());
        return false;
    }
    const std::string program = findProgram(kProgram);
    if (program.empty()) return false;

    std::string argument0 = kProgram;
    std::string argument1 = url;
    char* argv[] = {argument0.data(), argument1.data(), nullptr};
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    // Double fork: the short-lived child starts the opener and exits at once, so the opener is
    // adopted by the system and reaped there, whatever the game does with SIGCHLD.
    const pid_t child = ::fork();
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) becomeOpener(program.c_str(), argv, devNull);
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    if (devNull >= 0) ::close(devNull);
    if (child < 0) return false;

    int status = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(child, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    // ECHILD: the game ignores SIGCHLD and the system reaped the child itself.
    if (reaped < 0) return errno == ECHILD;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
