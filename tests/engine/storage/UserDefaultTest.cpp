// File format, reads, writes and crash safety of the settings store.
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/engine/storage/TempFolder.h"

using engine::UserDefault;

namespace {

const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Files other than the store itself in its folder, such as set-aside copies.
std::vector<std::string> others(const TempFolder& t, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(t.path())) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(e.path().string());
    }
    return found;
}

class UserDefaultTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.path() + "/UserDefault.xml";
    UserDefault store{path};
};

TEST(UserDefaultFirstRun, CreatesADeclarationAndAnEmptyRoot) {
    std::string path = UserDefault::instance()->path();
    std::filesystem::remove(path);
    UserDefault* store = UserDefault::instance();
    EXPECT_EQ(std::filesystem::path(path).filename(), "UserDefault.xml");
    EXPECT_EQ(slurp(path), kHeader + "<userDefaultRoot/>\r\n");
    EXPECT_EQ(store->readInt("nHint", 10), 10);

    // A file deleted while the game runs comes back on the next access.
    std::filesystem::remove(path);
    UserDefault::instance()->writeInt("nHint", 11);
    EXPECT_EQ(UserDefault::instance()->readInt("nHint", 10), 11);
    std::filesystem::remove(path);
}

TEST_F(UserDefaultTest, WritesOneEntryPerLineInFileOrder) {
    store.writeInt("nHint", 11);
    EXPECT_EQ(store.readInt("nHint", 10), 11);
    EXPECT_EQ(slurp(path), kHeader +
                               "<userDefaultRoot>\r\n    <nHint>11</nHint>\r\n"
                               "</userDefaultRoot>\r\n");

    store.writeString("lastDay", "2015/1/5");
    store.writeInt("nHint", 12);
    EXPECT_EQ(slurp(path), kHeader +
                               "<userDefaultRoot>\r\n"
                               "    <nHint>12</nHint>\r\n"
                               "    <lastDay>2015/1/5</lastDay>\r\n"
                               "</userDefaultRoot>\r\n");
}

TEST_F(UserDefaultTest, ValuesRoundTrip) {
    const std::string texts[] = {"ball_red.png",       "=---",   "<&> \"quoted\" 'single'",
                                 "  padded  ",         "日本語", "two\nlines",
                                 "&amp; stays literal"};
    for (const std::string& text : texts) {
        store.writeString("value", text);
        EXPECT_EQ(store.readString("value", "default"), text);
    }
    const int numbers[] = {0, 1, -1, 20, INT_MAX, INT_MIN};
    for (int n : numbers) {
        store.writeInt("number", n);
        EXPECT_EQ(store.readInt("number", 99), n);
    }
}

TEST_F(UserDefaultTest, EscapesMarkupCharactersInTheFile) {
    store.writeString("sample", "a<b&c>d");
    EXPECT_NE(slurp(path).find("    <sample>a&lt;b&amp;c&gt;d</sample>\r\n"), std::string::npos);
}

TEST_F(UserDefaultTest, AnEmptyValueCountsAsMissing) {
    store.writeString("lastDay", "");
    EXPECT_EQ(store.readString("lastDay", "none"), "none");
    EXPECT_EQ(store.readInt("lastDay", 7), 7);
    store.writeString("lastDay", "2015/1/5");
    EXPECT_EQ(store.readString("lastDay"), "2015/1/5");
}

TEST_F(UserDefaultTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(store.readInt("nHint", 10), 10);
    EXPECT_EQ(store.readString("ballFileName", "ball_yellow.png"), "ball_yellow.png");
    EXPECT_EQ(store.readString("ballFileName"), "");
    EXPECT_EQ(store.readInt("", 5), 5);
}

TEST_F(UserDefaultTest, RewritingAKeyKeepsOneElementInItsPlace) {
    store.writeInt("a", 1);
    store.writeInt("b", 2);
    store.writeInt("a", 3);
    EXPECT_EQ(slurp(path), kHeader +
                               "<userDefaultRoot>\r\n    <a>3</a>\r\n    <b>2</b>\r\n"
                               "</userDefaultRoot>\r\n");
}

TEST_F(UserDefaultTest, TheFirstOfDuplicateElementsIsReadAndWritten) {
    put(path,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot><a>1</a><b/><a>2</a><b>5</b>"
        "</userDefaultRoot>\n");
    EXPECT_EQ(store.readInt("a", 0), 1);
    // The first "b" is empty, which counts as missing even though a later one has a value.
    EXPECT_EQ(store.readInt("b", 9), 9);
    store.writeInt("a", 7);
    store.writeInt("b", 8);
    EXPECT_EQ(slurp(path), kHeader +
                               "<userDefaultRoot>\r\n    <a>7</a>\r\n    <b>8</b>\r\n"
                               "    <a>2</a>\r\n    <b>5</b>\r\n</userDefaultRoot>\r\n");
}

TEST_F(UserDefaultTest, ReadsFilesWrittenByOtherToolsWhateverTheRootName) {
    put(path,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- edited by hand -->\n"
        "<settings>\n\t<nHint>\n15</nHint>\n  <name>x &#x26; y &quot;z&quot;</name>\n"
        "</settings>");
    EXPECT_EQ(store.readInt("nHint", 0), 15);
    EXPECT_EQ(store.readString("name"), "x & y \"z\"");
    store.writeInt("soundEffect", 0);
    EXPECT_EQ(store.readInt("soundEffect", 1), 0);
    EXPECT_EQ(store.readInt("nHint", 0), 15);
}

TEST_F(UserDefaultTest, ParsesIntegersTheWayCDoes) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"  -7", -7},
        {"+5", 5},
        {"0x10", 0},
        {"007", 7},
        {"-", 0},
        {"3.9", 3},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        store.writeString("n", c.text);
        EXPECT_EQ(store.readInt("n", 42), c.expected) << c.text;
    }
}

TEST_F(UserDefaultTest, KeysThatAreNotXmlNamesAreRefused) {
    store.writeInt("good", 1);
    std::string before = slurp(path);
    for (const char* key : {"two words", "1st", "a<b", "", "x/y"}) {
        store.writeInt(key, 5);
        EXPECT_EQ(store.readInt(key, -1), -1) << key;
    }
    EXPECT_EQ(slurp(path), before);
    EXPECT_EQ(store.readInt("good", 0), 1);
}

TEST_F(UserDefaultTest, ADamagedFileIsSetAsideAndWritesWorkAgain) {
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"cut short by a crash", kHeader + "<userDefaultRoot>\r\n    <nHint>1"},
        {"empty", ""},
        {"no root element", kHeader},
        {"not XML", "\x01\x02garbage"},
    };
    for (const Case& c : cases) {
        for (const std::string& old : others(folder, "UserDefault.xml.damaged-")) {
            std::filesystem::remove(old);
        }
        put(path, c.content);
        EXPECT_EQ(store.readInt("nHint", 10), 10) << c.what;

        testing::internal::CaptureStdout();
        store.writeInt("nHint", 3);
        std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_NE(logged.find("kept it as"), std::string::npos) << c.what;

        EXPECT_EQ(store.readInt("nHint", 10), 3) << c.what;
        store.writeInt("soundEffect", 0);
        EXPECT_EQ(store.readInt("nHint", 10), 3) << c.what;
        std::vector<std::string> aside = others(folder, "UserDefault.xml.damaged-");
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(slurp(aside[0]), c.content) << c.what;
    }
}

TEST(UserDefaultUnwritable, LosesWritesAndSaysSoOnce) {
    TempFolder t;
    // A regular file where the folder should be: no store can ever be written below it.
    std::string blocker = t.write("blocker", "x");
    UserDefault store(blocker + "/UserDefault.xml");
    testing::internal::CaptureStdout();
    store.writeInt("nHint", 11);
    store.writeInt("nHint", 12);
    std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(store.readInt("nHint", 10), 10);
    EXPECT_NE(logged.find("cannot write"), std::string::npos);
    EXPECT_EQ(logged.find("cannot write"), logged.rfind("cannot write"));
}

TEST(UserDefaultLeftovers, OnlyOldTemporaryCopiesAreRemoved) {
    TempFolder t;
    std::string path = t.path() + "/UserDefault.xml";
    auto aged = [](const std::string& file) {
        std::filesystem::last_write_time(
            file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
        return file;
    };
    std::string stale = aged(t.write("UserDefault.xml.a1B2c3", "<half"));
    std::string fresh = t.write("UserDefault.xml.Zz9Yy8", "<being written");
    std::string damaged = aged(t.write("UserDefault.xml.damaged-20150105-120000", "x"));
    std::string other = aged(t.write("notes.txt.abcdef", "mine"));
    std::string store = aged(t.write("UserDefault.xml", kHeader + "<userDefaultRoot/>\r\n"));

    UserDefault::removeStaleTemporaries(path);
    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const std::string& kept : {fresh, damaged, other, store}) {
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    }
}

// A child process writes a stream of values and reports each finished write through a pipe; it
// is killed at a random moment. The file must always parse and hold at least every value whose
// write had returned.
TEST(UserDefaultCrash, AKilledWriterNeverDamagesTheFileOrLosesAFinishedWrite) {
    TempFolder t;
    std::string path = t.path() + "/UserDefault.xml";
    constexpr int kKeys = 12;
    std::mt19937 random(20141208);
    int next = 1;
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            UserDefault store(path);
            for (int i = next;; ++i) {
                store.writeInt("key" + std::to_string(i % kKeys), i);
                store.writeInt("counter", i);
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(fds[1]);
        // Let a few writes finish, then strike at a random point of the next ones.
        int finished = next - 1, value;
        for (int wanted = std::uniform_int_distribution<int>(1, 3)(random); wanted > 0; --wanted) {
            ASSERT_EQ(::read(fds[0], &value, sizeof value), ssize_t(sizeof value));
            finished = value;
        }
        ::usleep(std::uniform_int_distribution<int>(0, 25000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(fds[0], &value, sizeof value) == sizeof value)
            finished = value;
        ::close(fds[0]);

        tinyxml2::XMLDocument doc;
        std::string text = slurp(path);
        ASSERT_EQ(doc.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS)
            << "round " << round << ":\n"
            << text;

        UserDefault store(path);
        int counter = store.readInt("counter", 0);
        EXPECT_GE(counter, finished) << "round " << round;
        EXPECT_LE(counter, finished + 1) << "round " << round;
        for (int k = 0; k < kKeys; ++k) {
            int latest = finished - ((finished - k) % kKeys + kKeys) % kKeys;
            if (latest <= 0) continue;
            EXPECT_GE(store.readInt("key" + std::to_string(k), 0), latest) << "round " << round;
        }
        next = counter + 1;
    }
}

}  // namespace
