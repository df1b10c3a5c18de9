// A program started with its own arguments, environment and working folder, as a player's
// desktop would start it, with its output kept for the test to read.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "tools/tempfolder/TempFolder.h"

namespace install {

class ChildProcess {
public:
    // The child's environment is the test's own with `set` put in and `unset` taken out.
    struct Options {
        std::vector<std::string> arguments;  // the program first
        std::string workingFolder;
        std::map<std::string, std::string> set;
        std::vector<std::string> unset;
    };

    // Starts the program; running() is false when it could not be started.
    explicit ChildProcess(const Options& options);
    // A child still running is killed (it was started here) and reaped.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Waits up to `seconds` for the child to end. True when it ended; exitStatus() is then its
    // exit code, or -1 when a signal ended it.
    bool waitForExit(double seconds);
    int exitStatus() const { return exitStatus_; }
    // Everything it wrote so far (complete once it has ended).
    std::string standardOutput() const;
    std::string standardError() const;

    // Runs a program to its end (at most `seconds`); false when it did not end in time.
    static bool run(const Options& options, double seconds, int& status, std::string& output);

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int exitStatus_ = -1;
    std::string outputPath_;
    std::string errorPath_;
    TempFolder folder_{"tobirando-run"};  // the child's captured output
};

}  // namespace install
