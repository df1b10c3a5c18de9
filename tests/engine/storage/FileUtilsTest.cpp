// Resource lookup, whole-file reads and the writable folder of the file utilities.
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/platform/SystemPaths.h"
#include "tools/tempfolder/TempFolder.h"

using engine::FileUtils;

namespace {

// Built from the iterator range, so the string keeps embedded zero bytes and a comparison covers
// the whole content, not just the part before the first zero.
std::string text(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A candidate counts only if it holds an "images" folder, so the layout below gives one to each
// place that should win and none to "bare". The expected roots end in a slash although the inputs
// have none, which lets callers append a relative name directly.
TEST(FileUtilsRoot, PrefersAnInstalledShareFolderThenWorkingFolderThenBuildTreeThenFallback) {
    TempFolder t;
    std::string withImages = t.mkdir("play");
    t.mkdir("play/images");
    std::string bare = t.mkdir("bare");
    std::string exeBeside = t.mkdir("a/bin");
    t.mkdir("a/bin/resources/images");
    std::string exeBelow = t.mkdir("b/bin");
    t.mkdir("b/resources/images");
    // The share folder is looked up under the executable's file name: prefix/bin/game leads to
    // prefix/share/game, while prefix/bin/other would need prefix/share/other, which is not
    // created here.
    std::string installed = t.mkdir("prefix/bin");
    t.mkdir("prefix/share/game/images");
    std::string fallback = t.mkdir("fallback");
    t.mkdir("fallback/images");

    struct Case {
        const char* what;
        std::string working, executable, fallback, expected;
    };
    // Each row removes the winner of an earlier choice to expose the next one. In the second row
    // share/other is missing and "bare" has no images, so the choice falls through to the
    // fallback. The last row has an empty executable path and a fallback that does not exist, and
    // still has to return the working folder.
    const Case cases[] = {
        {"installed prefix, whatever the working folder holds", withImages, installed + "/game",
         fallback, t.path() + "/prefix/share/game/"},
        {"installed prefix looks under its own name", bare, installed + "/other", fallback,
         fallback + "/"},
        {"working folder with images", withImages, exeBeside + "/game", fallback, withImages + "/"},
        {"resources beside the executable", bare, exeBeside + "/game", fallback,
         exeBeside + "/resources/"},
        {"resources above the executable", bare, exeBelow + "/game", fallback,
         t.path() + "/b/resources/"},
        {"fallback from the build", bare, bare + "/game", fallback, fallback + "/"},
        {"nothing found keeps the working folder", bare, bare + "/game", bare, bare + "/"},
        {"fallback without images is ignored", bare, "", withImages + "/nothing", bare + "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::chooseResourceRoot(c.working, c.executable, c.fallback), c.expected)
            << c.what;
    }
}

// The paths are made up, since candidates are listed whether or not they exist. In the second call
// the working folder equals the "resources" folder beside the executable and the empty fallback
// adds nothing, which leaves /opt/game/share/x, /opt/game/bin/resources and /opt/game/resources:
// three.
TEST(FileUtilsRoot, NamesEveryFolderItLooksInAsAPlainPath) {
    // The order is the order of preference, and the slashes at the end of the inputs are gone. The
    // share and upper "resources" folders are found from the parent of the executable's folder.
    const std::vector<std::string> expected = {"/opt/game/share/tobirando", "/home/player",
                                               "/opt/game/bin/resources", "/opt/game/resources",
                                               "/src/resources"};
    EXPECT_EQ(FileUtils::resourceRootCandidates("/home/player/", "/opt/game/bin/tobirando",
                                                "/src/resources/"),
              expected);
    // A folder met twice is named once.
    EXPECT_EQ(
        FileUtils::resourceRootCandidates("/opt/game/bin/resources", "/opt/game/bin/x", "").size(),
        3u);
}

TEST(FileUtilsRoot, FallbackReplacesOnlyARootWithoutImages) {
    TempFolder t;
    std::string fallback = t.mkdir("fallback");
    t.write("fallback/images/up.png", "png");
    std::string other = t.mkdir("other");
    t.mkdir("other/images");

    FileUtils bare(t.mkdir("bare"));
    EXPECT_FALSE(bare.resourcesFound());
    // The fallback takes effect on an existing object: the same instance that just reported no
    // resources must now find them and resolve names below the new root.
    bare.setFallbackResourceRoot(fallback);
    EXPECT_TRUE(bare.resourcesFound());
    EXPECT_EQ(bare.resourceRoot(), fallback + "/");
    EXPECT_EQ(bare.fullPath("images/up.png"), fallback + "/images/up.png");

    FileUtils good(other);
    EXPECT_TRUE(good.resourcesFound());
    // This fallback does hold images, so the root staying at "other" shows that a usable root wins
    // over any later fallback.
    good.setFallbackResourceRoot(fallback);
    EXPECT_EQ(good.resourceRoot(), other + "/");

    // A fallback without pictures is still named among the places looked in.
    FileUtils none(t.mkdir("none"));
    none.setFallbackResourceRoot(t.mkdir("empty"));
    EXPECT_FALSE(none.resourcesFound());
    // The list holds the fallback alone, without the "none" folder given to the constructor, and
    // names it without the closing slash that resourceRoot() adds.
    EXPECT_EQ(none.searchedFolders(), std::vector<std::string>{t.path() + "/empty"});
}

// The game trusts the source tree's resources only when it runs from its build folder.
TEST(SystemPathsFolders, SameFolderHoweverSpelledButNeverAFileOrAMissingOne) {
    TempFolder t;
    std::string build = t.mkdir("build");
    t.mkdir("other");
    t.write("build/file", "x");
    std::filesystem::create_directory_symlink(build, t.path() + "/link");
    struct Case {
        std::string a, b;
        bool same;
    };
    // The comparison is about the folder on disk, not the spelling: ".." and a symbolic link both
    // lead back to "build". Equal strings are not enough either, as the pair naming a regular file
    // and the pair of empty strings must both give false.
    const Case cases[] = {
        {build, build, true},
        {build, t.path() + "/other/../build", true},
        {build, t.path() + "/link", true},
        {build, t.path() + "/other", false},
        {build, t.path() + "/missing", false},
        {build + "/file", build + "/file", false},
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SystemPaths::isSameFolder(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(FileUtilsLookup, ResolvesUnderTheRootAndAnswersRepeatsFromTheCache) {
    TempFolder t;
    std::string up = t.write("images/up.png", "picture");
    FileUtils files(t.path());

    EXPECT_EQ(files.fullPath("images/up.png"), up);
    // Once resolved, the name keeps its path even if the file goes away.
    std::filesystem::remove(up);
    // A fresh look at the disk would miss the file and return the bare name, so getting the full
    // path again proves that the answer came from the cache.
    EXPECT_EQ(files.fullPath("images/up.png"), up);
}

TEST(FileUtilsLookup, MissingNameResolvesToItselfAndIsFoundOnceItAppears) {
    TempFolder t;
    FileUtils files(t.path());
    // A miss returns the name unchanged and must not be cached. The same object is asked again
    // after the file is written, and a remembered miss would hide it.
    EXPECT_EQ(files.fullPath("sound/ping.mp3"), "sound/ping.mp3");
    EXPECT_TRUE(files.readBytes("sound/ping.mp3").empty());
    EXPECT_EQ(files.readText("sound/ping.mp3"), "");

    std::string ping = t.write("sound/ping.mp3", "mp3");
    EXPECT_EQ(files.fullPath("sound/ping.mp3"), ping);
    EXPECT_EQ(files.fullPath(""), "");
}

TEST(FileUtilsLookup, AbsolutePathsAreUsedAsTheyAre) {
    TempFolder t;
    std::string elsewhere = t.write("elsewhere/data.txt", "abc");
    // The root is a sibling of "elsewhere", so the file can be reached only if the absolute path
    // is used without putting the root in front.
    FileUtils files(t.mkdir("root"));
    EXPECT_EQ(files.fullPath(elsewhere), elsewhere);
    EXPECT_EQ(files.readText(elsewhere), "abc");
    EXPECT_EQ(files.fullPath("/no/such/file"), "/no/such/file");

    struct Case {
        const char* path;
        bool absolute;
    };
    // Only a leading forward slash makes a path absolute. A drive letter or a leading backslash
    // counts as relative, and so does the empty string.
    const Case cases[] = {{"/", true},        {"/usr/share", true}, {"images/up.png", false},
                          {"", false},        {"C:/Games", false},  {"./up.png", false},
                          {"\\server", false}};
    for (const Case& c : cases)
        EXPECT_EQ(FileUtils::isAbsolute(c.path), c.absolute) << c.path;
}

TEST(FileUtilsLookup, AFolderNamedLikeAResourceIsNotAFile) {
    TempFolder t;
    t.mkdir("images/up.png");
    FileUtils files(t.path());
    EXPECT_FALSE(files.fileExists("images/up.png"));
    EXPECT_EQ(files.fullPath("images/up.png"), "images/up.png");
    // The absolute path skips the search below the root, so the read itself has to cope with being
    // handed a folder.
    EXPECT_TRUE(files.readBytes(t.path() + "/images/up.png").empty());
    EXPECT_FALSE(files.fileExists(""));
}

TEST(FileUtilsLookup, NamesNeverClimbOutOfTheRoot) {
    TempFolder t;
    // The file outside the root really exists, so the lookups below fail because the name is
    // refused and not because nothing is there.
    t.write("secret.txt", "private");
    t.write("root/images/up.png", "picture");
    FileUtils files(t.path() + "/root");

    // What matters is the depth after each step. "images/../../secret.txt" goes to 1, 0, then -1
    // and is refused, while "images/../images/up.png" goes to 1, 0, 1 and stays inside. Checking
    // only for a leading ".." would let the second and fourth names through.
    const char* escaping[] = {"../secret.txt", "images/../../secret.txt", "./../secret.txt",
                              "images/../images/../../secret.txt"};
    for (const char* name : escaping) {
        EXPECT_FALSE(files.fileExists(name)) << name;
        EXPECT_EQ(files.fullPath(name), name) << name;
        EXPECT_TRUE(files.readBytes(name).empty()) << name;
        EXPECT_EQ(files.readText(name), "") << name;
    }
    // Climbing back down inside the root is harmless.
    EXPECT_EQ(files.readText("images/../images/up.png"), "picture");
}

TEST(FileUtilsRead, ReadsWholeFilesAsBytesAndText) {
    TempFolder t;
    // The explicit length is needed because the literal has a zero byte at index 4; without it the
    // string would end after "\x89PNG". The carriage return and line feeds also show that no line
    // ending is converted.
    std::string binary("\x89PNG\0\r\n\x1a\n", 9);
    t.write("images/b.png", binary);
    t.write("empty.txt", "");
    // The length of 24 is 17 for the two lines, 1 for the zero byte and 6 for "hidden". readText()
    // stops at the zero byte and gives the first 17 characters.
    t.write("note.txt", std::string("line one\nline two\0hidden", 24));
    FileUtils files(t.path());

    EXPECT_EQ(text(files.readBytes("images/b.png")), binary);
    // An empty file and a missing one give the same empty result, so callers that must tell them
    // apart need fileExists().
    EXPECT_TRUE(files.readBytes("empty.txt").empty());
    EXPECT_EQ(files.readText("empty.txt"), "");
    EXPECT_EQ(files.readText("note.txt"), "line one\nline two");
    EXPECT_TRUE(files.readBytes("").empty());
}

TEST(FileUtilsRead, APipeInPlaceOfAFileDoesNotHang) {
    TempFolder t;
    std::string fifo = t.path() + "/stuck.txt";
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A regression would therefore show up as a test that never ends, not as a failed
    // check.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FileUtils files(t.path());
    EXPECT_FALSE(files.fileExists("stuck.txt"));
    EXPECT_TRUE(files.readBytes(fifo).empty());
}

// Saves the variables the writable folder depends on and puts them back afterwards.
class FileUtilsWritable : public ::testing::Test {
protected:
    void TearDown() override {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
    }
    // An empty optional removes the variable, which differs from setting it to "". The tests also
    // call this to put each case's values in place.
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Copies the value, because the pointer from getenv may no longer be valid once setenv or
    // unsetenv has run.
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    TempFolder t;
    // The initializers run when the fixture is constructed, before the test body changes anything,
    // so they capture the original environment.
    std::optional<std::string> xdg_ = saved("XDG_DATA_HOME");
    std::optional<std::string> home_ = saved("HOME");
};

// The test executable is not called "tobirando"; the folder must not follow its name.
TEST_F(FileUtilsWritable, IsTheGamesFolderWhateverTheExecutableIsCalled) {
    // A regular file in the way makes creating a folder below it fail even for root, which
    // permission bits would not do.
    std::string blocker = t.write("blocker", "a file, not a folder");
    // The home folder has to exist beforehand, since a missing one is never created; the folders
    // below it may be.
    std::filesystem::create_directory(t.path() + "/home");
    struct Case {
        const char* what;
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"data home", t.path() + "/data", t.path() + "/home", t.path() + "/data/tobirando/"},
        {"trailing slashes", t.path() + "/data//", std::nullopt, t.path() + "/data/tobirando/"},
        {"relative data home", std::string("relative/is/ignored"), t.path() + "/home",
         t.path() + "/home/.local/share/tobirando/"},
        {"no data home", std::nullopt, t.path() + "/home",
         t.path() + "/home/.local/share/tobirando/"},
        {"data home that cannot be made", blocker + "/data", t.path() + "/home",
         t.path() + "/home/.local/share/tobirando/"},
    };
    for (const Case& c : cases) {
        restore("XDG_DATA_HOME", c.xdg);
        restore("HOME", c.home);
        // A new object for each case, built after the variables are set, so no folder worked out
        // under the previous case can be returned.
        std::string path = FileUtils(t.path()).writablePath();
        EXPECT_EQ(path, c.expected) << c.what;
        EXPECT_TRUE(std::filesystem::is_directory(path)) << c.what;
    }
}

TEST_F(FileUtilsWritable, IsNoneWhenNeitherVariableGivesAUsableFolder) {
    std::string blocker = t.write("blocker", "a file, not a folder");
    // Each row is the data home followed by the home. Both have to fail, because a usable home
    // would be taken when the data home is not.
    const std::optional<std::string> unusable[][2] = {
        {std::string("relative"), blocker + "/home"},
        {blocker + "/data", blocker + "/home"},
    };
    for (const auto& c : unusable) {
        restore("XDG_DATA_HOME", c[0]);
        restore("HOME", c[1]);
        EXPECT_EQ(FileUtils(t.path()).writablePath(), "") << *c[0];
    }
    // A home that does not exist (Debian's "nobody" has one) is never made, nor anything in it,
    // even when the data home points into it.
    const std::string missing = t.path() + "/nonexistent";
    // Without a data home the default would lie below the missing home; with one, the path points
    // there directly. Creating parent folders blindly would bring the home into being in both
    // cases.
    for (const std::optional<std::string>& xdg :
         {std::optional<std::string>(), std::optional<std::string>(missing + "/data")}) {
        restore("XDG_DATA_HOME", xdg);
        restore("HOME", missing);
        EXPECT_EQ(FileUtils(t.path()).writablePath(), "") << xdg.value_or("no data home");
        EXPECT_FALSE(std::filesystem::exists(missing)) << xdg.value_or("no data home");
    }
    // Nothing was made beside the resources or the executable.
    std::string exe = engine::SystemPaths::executablePath();
    EXPECT_FALSE(std::filesystem::exists(t.path() + "/tobirando"));
    EXPECT_FALSE(std::filesystem::exists(exe.substr(0, exe.rfind('/')) + "/tobirando"));
}

}  // namespace
