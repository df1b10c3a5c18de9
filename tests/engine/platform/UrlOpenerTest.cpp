// The URL opener: one untouched argument, no waiting, no zombie, no noise, PATH lookup.
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/FakeUrlOpener.h"
#include "tools/tempfolder/TempFolder.h"

namespace {

using engine::UrlOpener;
using harness::FakeUrlOpener;

// True when this process has no child at all, neither running nor a zombie.
bool noChildLeft() {
    errno = 0;
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// Both output streams of this process, captured around a call.
struct CapturedOutput {
    CapturedOutput() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    std::string finish() {
        return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    }
};

TEST(UrlOpener, HandsTheAddressOverAsOneUntouchedArgumentWithoutWaiting) {
    FakeUrlOpener fake;
    const std::string marker = (fake.folder() / "injected").string();
    // Every character a shell would act on: a shell in between would split this, run the
    // commands in it and leave the marker file behind.
    const std::string url = "https://example.com/store page?q=\"Tobi rando\"&n='1';touch " +
                            marker + ";$(touch " + marker + ")`touch " + marker +
                            "`|cat>x\\ *.png\ttab";
    CapturedOutput output;
    EXPECT_TRUE(UrlOpener::open(url));
    // The opener is still waiting to be released: the call came back without waiting for it,
    // and the helper process that started it is gone too.
    EXPECT_TRUE(noChildLeft());
    fake.release();
    EXPECT_EQ(fake.arguments(), std::vector<std::string>{url});
    EXPECT_EQ(output.finish(), "") << "what the opener prints is not the game's";
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(noChildLeft());
}

TEST(UrlOpener, FailuresAreSilent) {
    struct Case {
        const char* what;
        bool installed;
        int exitStatus;
        bool started;
    };
    const Case cases[] = {
        {"no opener on PATH", false, 0, false},
        {"the opener finds no browser", true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeUrlOpener fake(c.exitStatus, c.installed);
        fake.hideOtherPrograms();
        fake.release();
        CapturedOutput output;
        EXPECT_EQ(UrlOpener::open("https://example.com/"), c.started);
        if (c.started) {
            EXPECT_EQ(fake.arguments(), std::vector<std::string>{"https://example.com/"});
        }
        EXPECT_EQ(output.finish(), "");
        EXPECT_TRUE(noChildLeft());
    }
}

// Only web addresses reach the opener: anything else could be a file to run, a scheme handler
// or, starting with "-", an option of the opener itself.
TEST(UrlOpener, OpensOnlyHttpAndHttpsAndSaysOnceWhatItRefused) {
    FakeUrlOpener fake;
    fake.release();
    const char* refused[] = {
        "--help",
        "-x https://example.com/",
        "file:///etc/passwd",
        "/usr/bin/xterm",
        "javascript:alert(1)",
        "mailto:a@example.com\nhttps://example.com/",
        "ftp://example.com/",
        " https://example.com/",
        "https:example.com",
        "httpsx://example.com/",
        "",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        CapturedOutput output;
        EXPECT_FALSE(UrlOpener::open(url));
        std::string said = output.finish();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("not a web address"), std::string::npos) << said;
        EXPECT_TRUE(noChildLeft());
    }
    // A started opener would have written its record by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(fake.folder() / "arguments"));

    for (const char* url : {"HTTPS://EXAMPLE.COM/", "http://example.com/"}) {
        SCOPED_TRACE(url);
        FakeUrlOpener accepting;
        accepting.release();
        CapturedOutput output;
        EXPECT_TRUE(UrlOpener::open(url));
        EXPECT_EQ(accepting.arguments(), std::vector<std::string>{url});
        EXPECT_EQ(output.finish(), "");
    }
}

// Folders for the PATH lookup, each holding or lacking "xdg-open" in some form.
class ProgramLookup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        root_ = scratch_.path();
        for (const char* name : {"empty", "plain", "folder", "runnable", "here"})
            std::filesystem::create_directories(root_ / name);
        writeFile(root_ / "plain" / "xdg-open", 0644);
        std::filesystem::create_directories(root_ / "folder" / "xdg-open");
        writeFile(root_ / "runnable" / "xdg-open", 0755);
        writeFile(root_ / "here" / "xdg-open", 0755);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        savedCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(root_ / "here");
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        std::filesystem::current_path(savedCwd_);
    }
    static void writeFile(const std::filesystem::path& file, mode_t mode) {
        std::ofstream(file) << "#!/bin/sh\n";
        ::chmod(file.c_str(), mode);
    }
    std::string dir(const char* name) const { return (root_ / name).string(); }

    TempFolder scratch_{"lookup"};
    std::filesystem::path root_;
    std::string savedPath_;
    std::filesystem::path savedCwd_;
};

TEST_F(ProgramLookup, TakesTheFirstExecutableFileInAnAbsoluteFolder) {
    struct Case {
        std::string path;
        std::string found;
    };
    const Case cases[] = {
        {dir("empty") + ":" + dir("plain") + ":" + dir("folder") + ":" + dir("runnable"),
         dir("runnable") + "/xdg-open"},
        {dir("runnable") + "/:" + dir("here"), dir("runnable") + "/xdg-open"},
        // The working folder (an empty or relative entry) is never searched.
        {":.:here:" + dir("empty"), ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("PATH=" + c.path);
        ::setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(UrlOpener::findProgram("xdg-open"), c.found);
    }
}

}  // namespace
