// A program started with its own arguments, environment and working folder, as a player's
// desktop would start it, with its output kept for the test to read.
#include "tests/install/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

// Starts a program by fork and execve with its output going to two files in a scratch folder, then
// polls for its end. The constructor does all the starting; if it cannot, no process is there to
// wait for and waitForExit returns false. running() is where an ended child is normally collected
// and its status stored, and waitForExit just repeats it. The destructor kills and collects a
// child that has not been seen to end.
extern char** environ;

namespace install {

namespace {

std::string readWhole(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> childEnvironment(const ChildProcess::Options& options) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // Names about to be set are dropped here too, so the child does not get two entries for
        // one name.
        const bool replaced =
            options.set.count(name) != 0 ||
            std::find(options.unset.begin(), options.unset.end(), name) != options.unset.end();
        if (!replaced) entries.push_back(text);
    }
    // Added after the filtering, so a name in both set and unset ends up set.
    for (const auto& [name, value] : options.set)
        entries.push_back(name + "=" + value);
    return entries;
}

}  // namespace

ChildProcess::ChildProcess(const Options& options) {
    if (folder_.path().empty()) return;
    outputPath_ = folder_.path() + "/stdout";
    errorPath_ = folder_.path() + "/stderr";

    // Everything the child needs is prepared before the fork: after it only exec-safe calls.
    std::vector<std::string> environment = childEnvironment(options);
    std::vector<char*> envp;
    // These pointers lead into the strings of environment, which must stay unchanged until the
    // exec.
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = options.arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The close-on-exec flag is not copied by dup2, so the child keeps 0, 1 and 2 while these
    // originals close at the exec.
    const int out = ::open(outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(errorPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // argv always holds the closing null, so a size below 2 means no program was named.
    if (out < 0 || err < 0 || in < 0 || argv.size() < 2) {
        for (int fd : {out, err, in})
            if (fd >= 0) ::close(fd);
        return;
    }

    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Status 126 marks a working folder that could not be entered, 127 a program that could
        // not be started. _exit leaves out the exit handlers and stream flushing that belong to
        // the parent.
        if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0) {
            ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    ::close(in);
}

ChildProcess::~ChildProcess() {
    // A child already collected must not be signalled, since its process id may belong to another
    // process by now.
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::running() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    // WNOHANG returns 0 while the child still runs. A child can be collected only once, hence
    // ended_.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        // An exit with 3 gives 3; death by a signal gives -1.
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return true;
}

bool ChildProcess::waitForExit(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds));
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Tells a child that ended from one that never started, as running() is false for both.
    return pid_ > 0;
}

std::string ChildProcess::standardOutput() const {
    return readWhole(outputPath_);
}

std::string ChildProcess::standardError() const {
    return readWhole(errorPath_);
}

bool ChildProcess::run(const Options& options, double seconds, int& status, std::string& output) {
    ChildProcess child(options);
    const bool ended = child.waitForExit(seconds);
    status = child.exitStatus();
    // All of standard output comes first, then all of standard error, whatever order they were
    // written in. After a timeout this is what was written so far, and the child is killed on
    // return.
    output = child.standardOutput() + child.standardError();
    return ended;
}

}  // namespace install
