// File format, reads, writes and crash safety of the settings store.
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tools/tempfolder/TempFolder.h"

using engine::UserDefault;

namespace {

// The line expected at the head of what the store writes. Line ends are CRLF throughout, so the
// tests can compare whole files byte for byte.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Reads in binary so "\r\n" arrives unchanged. A file that cannot be opened gives "", the same as
// an empty one, so a test for absence has to ask the file system instead.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file without going through the store, as another program would. The temporary
// stream is flushed and closed at the end of the statement, so the store's next access finds the
// complete content.
void put(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Files other than the store itself in its folder, such as set-aside copies.
std::vector<std::string> others(const TempFolder& t, const std::string& prefix) {
    std::vector<std::string> found;
    // The iteration order is unspecified and subfolders are not entered. Callers that compare
    // results by position sort them first.
    for (const auto& e : std::filesystem::directory_iterator(t.path())) {
        std::string name = e.path().filename().string();
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // starts-with test.
        if (name.rfind(prefix, 0) == 0) found.push_back(e.path().string());
    }
    return found;
}

// Members are built in declaration order and each needs the one before: the folder gives the path,
// the path opens the store. They are destroyed in reverse, so the store is gone before its folder
// is removed. Each test gets a new fixture and so begins without entries.
class UserDefaultTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.path() + "/UserDefault.xml";
    UserDefault store{path};
};

TEST(UserDefaultFirstRun, CreatesADeclarationAndAnEmptyRoot) {
    // This call is there to learn where the process-wide store keeps its file. The file is then
    // removed, so whatever an earlier run or test left in it cannot affect the checks.
    std::string path = UserDefault::instance()->path();
    std::filesystem::remove(path);
    // Asking for the instance again is what has to recreate the file: it is compared below before
    // any read or write.
    UserDefault* store = UserDefault::instance();
    EXPECT_EQ(std::filesystem::path(path).filename(), "UserDefault.xml");
    EXPECT_EQ(slurp(path), kHeader + "<userDefaultRoot/>\r\n");
    EXPECT_EQ(store->readInt("nHint", 10), 10);

    // A file deleted while the game runs comes back on the next access.
    std::filesystem::remove(path);
    UserDefault::instance()->writeInt("nHint", 11);
    EXPECT_EQ(UserDefault::instance()->readInt("nHint", 10), 11);
    // The instance outlives this test, so its file is removed to keep nHint from reaching later
    // tests or runs.
    std::filesystem::remove(path);
}

TEST_F(UserDefaultTest, WritesOneEntryPerLineInFileOrder) {
    store.writeInt("nHint", 11);
    EXPECT_EQ(store.readInt("nHint", 10), 11);
    EXPECT_EQ(slurp(path), kHeader +
                               "<userDefaultRoot>\r\n    <nHint>11</nHint>\r\n"
                               "</userDefaultRoot>\r\n");

    store.writeString("lastDay", "2015/1/5");
    // Rewriting nHint after lastDay was added shows that an entry keeps its first position: 12
    // appears where 11 stood, still ahead of lastDay.
    store.writeInt("nHint", 12);
    EXPECT_EQ(slurp(path), kHeader +
                               "<userDefaultRoot>\r\n"
                               "    <nHint>12</nHint>\r\n"
                               "    <lastDay>2015/1/5</lastDay>\r\n"
                               "</userDefaultRoot>\r\n");
}

// All texts go to one key and all numbers to another, so each pass also checks that the previous
// value is fully replaced.
TEST_F(UserDefaultTest, ValuesRoundTrip) {
    // These are values that XML handling tends to alter: markup characters, both kinds of quotes,
    // outer spaces, a line break and non-ASCII text. The last one already looks escaped, so its
    // ampersand must itself be escaped or it would read back as "& stays literal".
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
        // The default 99 is not among the numbers, so a value that was lost cannot pass as one
        // that was read.
        EXPECT_EQ(store.readInt("number", 99), n);
    }
}

// True when the text is UTF-8 and holds only characters XML 1.0 allows, as a strict reader needs.
bool isWellFormedXmlText(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            ++at;
            continue;
        }
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (c < 0xC2 || c > 0xF4 || at + length > text.size()) return false;
        unsigned code = c & (0x3F >> (length - 1));
        for (size_t i = 1; i < length; ++i) {
            const unsigned char next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
            code == 0xFFFF || code > 0x10FFFF) {
            return false;
        }
        at += length;
    }
    return true;
}

// A value holding bytes that are no UTF-8, or characters XML forbids, from another program or a
// hand edit, must not make the game write a file other readers refuse.
TEST_F(UserDefaultTest, TextXmlCannotHoldIsReplacedSoEveryFileWrittenIsWellFormed) {
    const std::string kReplacement = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string stored;
        std::string read;
    };
    const Case cases[] = {
        {"a stray byte",
         "a\xFF"
         "b",
         "a" + kReplacement + "b"},
        {"a sequence cut short", "a\xE6\x97", "a" + kReplacement + kReplacement},
        {"an overlong form", "\xC0\xAF", kReplacement + kReplacement},
        {"an encoded surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        {"a control character",
         "a\x01"
         "b",
         "a" + kReplacement + "b"},
        {"a noncharacter", "\xEF\xBF\xBE", kReplacement},
        {"text XML holds", "日本語\tok 😀", "日本語\tok 😀"},
    };
    for (const Case& c : cases) {
        put(path, kHeader + "<userDefaultRoot><note>" + c.stored + "</note></userDefaultRoot>");
        EXPECT_EQ(store.readString("note"), c.read) << c.what;
        store.writeInt("nHint", 3);
        EXPECT_TRUE(isWellFormedXmlText(slurp(path))) << c.what;
        EXPECT_EQ(store.readString("note"), c.read) << c.what;

        // As written by the game itself.
        store.writeString("note", c.stored);
        EXPECT_TRUE(isWellFormedXmlText(slurp(path))) << c.what;
        EXPECT_EQ(store.readString("note"), c.read) << c.what;
    }
}

TEST_F(UserDefaultTest, EscapesMarkupCharactersInTheFile) {
    store.writeString("sample", "a<b&c>d");
    EXPECT_NE(slurp(path).find("    <sample>a&lt;b&amp;c&gt;d</sample>\r\n"), std::string::npos);
}

TEST_F(UserDefaultTest, AnEmptyValueCountsAsMissing) {
    store.writeString("lastDay", "");
    EXPECT_EQ(store.readString("lastDay", "none"), "none");
    // Empty text gives the caller's default and not 0, unlike text without digits such as "abc",
    // which ParsesIntegersTheWayCDoes expects to read as 0.
    EXPECT_EQ(store.readInt("lastDay", 7), 7);
    store.writeString("lastDay", "2015/1/5");
    EXPECT_EQ(store.readString("lastDay"), "2015/1/5");
}

TEST_F(UserDefaultTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(store.readInt("nHint", 10), 10);
    EXPECT_EQ(store.readString("ballFileName", "ball_yellow.png"), "ball_yellow.png");
    EXPECT_EQ(store.readString("ballFileName"), "");
    // An empty key matches no entry on reading and simply gives the default. Writing under one is
    // covered by KeysThatAreNotXmlNamesAreRefused.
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
    // Both writes land on the first element of their name: 1 becomes 7 and the empty b becomes 8.
    // The later duplicates, 2 and 5, stay in place, and since reads also take the first element
    // they do not hide the new values.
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
    // The stored text is a line break followed by 15; leading white space is skipped when a number
    // is parsed.
    EXPECT_EQ(store.readInt("nHint", 0), 15);
    // Both the numeric reference &#x26; and the named &quot; must come back as plain characters.
    EXPECT_EQ(store.readString("name"), "x & y \"z\"");
    // A write rebuilds the file, so entries under the foreign root name have to be carried over.
    // The nHint check below would give 0 if they were dropped.
    store.writeInt("soundEffect", 0);
    EXPECT_EQ(store.readInt("soundEffect", 1), 0);
    EXPECT_EQ(store.readInt("nHint", 0), 15);
}

TEST_F(UserDefaultTest, AnEntryIsReadAsItsTextAndWrittenAsOneTextNode) {
    struct Case {
        const char* what;
        const char* entry;
        const char* read;  // what readString gives with the default "none"
    };
    // The text of an entry is the text of its whole subtree joined in order: "1<b>2</b><i/>3"
    // gives 123. Comments add nothing, and an entry left with no text counts as missing, so it
    // gives "none".
    const Case cases[] = {
        {"an element first", "<nHint><b>5</b></nHint>", "5"},
        {"a comment first", "<nHint><!-- was 3 -->7</nHint>", "7"},
        {"only a comment", "<nHint><!-- nothing --></nHint>", "none"},
        {"text around elements", "<nHint>1<b>2</b><i/>3</nHint>", "123"},
        {"character data", "<nHint><![CDATA[<4>]]></nHint>", "<4>"},
        {"an empty element", "<nHint><b/></nHint>", "none"},
    };
    for (const Case& c : cases) {
        // The entry named other follows the one under test, so a parse that lost its place inside
        // nHint would show up as a changed neighbour.
        put(path, kHeader + "<userDefaultRoot>" + c.entry + "<other>x</other></userDefaultRoot>");
        EXPECT_EQ(store.readString("nHint", "none"), c.read) << c.what;

        // Writing drops all the old content of the entry, nested elements and comments included,
        // and leaves one text. If only the first text were replaced, "1<b>2</b><i/>3" would keep
        // its 2 and 3.
        store.writeInt("nHint", 11);
        EXPECT_EQ(store.readInt("nHint", 10), 11) << c.what;
        EXPECT_EQ(slurp(path), kHeader +
                                   "<userDefaultRoot>\r\n    <nHint>11</nHint>\r\n"
                                   "    <other>x</other>\r\n</userDefaultRoot>\r\n")
            << c.what;
        // Odd content inside an entry is not damage, so no copy may have been set aside on the
        // way.
        EXPECT_TRUE(others(folder, "UserDefault.xml.damaged-").empty()) << c.what;
    }
}

// Processing instructions are well-formed anywhere in a document; the parser refuses them after
// the start, which once made a whole file count as damaged.
TEST_F(UserDefaultTest, ProcessingInstructionsAnywhereAreSkippedAndTheRestKept) {
    struct Case {
        const char* what;
        std::string file;
        const char* nHint;  // what readString("nHint", "none") gives
    };
    const std::string root = "<userDefaultRoot>";
    const std::string other = "<other>x</other></userDefaultRoot>";
    const Case cases[] = {
        {"inside an entry", kHeader + root + "<nHint><?pi x?>7</nHint>" + other, "7"},
        {"between the digits", kHeader + root + "<nHint>1<?pi?>2</nHint>" + other, "12"},
        {"between entries", kHeader + root + "<nHint>7</nHint><?pi?>" + other, "7"},
        {"after the root", kHeader + root + "<nHint>7</nHint>" + other + "\n<?pi end?>\n", "7"},
        {"after a comment before the root",
         kHeader + "<!-- c -->\n<?xml-stylesheet href='a'?>\n" + root + "<nHint>7</nHint>" + other,
         "7"},
        {"with a byte-order mark",
         "\xEF\xBB\xBF" + kHeader + root + "<nHint><?pi?>7</nHint>" + other, "7"},
        // Where "<?" is not markup it stays text.
        {"in character data", kHeader + root + "<nHint><![CDATA[<?x?>]]></nHint>" + other, "<?x?>"},
        {"in a comment", kHeader + root + "<nHint><!-- <?x?> -->7</nHint>" + other, "7"},
        {"in an attribute value", kHeader + root + "<nHint a='<?x?>'>7</nHint>" + other, "7"},
    };
    for (const Case& c : cases) {
        put(path, c.file);
        EXPECT_EQ(store.readString("nHint", "none"), c.nHint) << c.what;
        EXPECT_EQ(store.readString("other"), "x") << c.what;
        store.writeString("lastDay", "2015/1/5");
        EXPECT_EQ(store.readString("nHint", "none"), c.nHint) << c.what;
        EXPECT_EQ(store.readString("other"), "x") << c.what;
        EXPECT_TRUE(others(folder, "UserDefault.xml.damaged-").empty()) << c.what;
    }
    // An instruction that never ends is damage like any other (to a game that knew nothing).
    put(path, kHeader + root + "<nHint><?pi 7</nHint>" + other);
    EXPECT_EQ(UserDefault(path).readString("nHint", "none"), "none");
}

// Dotfile managers and sync tools put a link where the file was. Writes go to the file the link
// names, beside it, and the link stays a link.
TEST(UserDefaultLinked, WritesThroughASymbolicLinkToItsTarget) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it names
        std::string target;
        bool targetExists;
    };
    // The chain goes through a second link whose target contains "..", so the name must be
    // resolved step by step. The last case has a link that names nothing yet; the first write has
    // to create the file there and not replace the link.
    const Case cases[] = {
        {"a relative link",
         {{"UserDefault.xml", "synced/settings.xml"}},
         "synced/settings.xml",
         true},
        {"a chain of links",
         {{"UserDefault.xml", "a.xml"}, {"a.xml", "synced/../synced/settings.xml"}},
         "synced/settings.xml",
         true},
        {"a link to a file not made yet",
         {{"UserDefault.xml", "synced/settings.xml"}},
         "synced/settings.xml",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder t;
        t.mkdir("synced");
        if (c.targetExists) {
            t.write(c.target, kHeader +
                                  "<userDefaultRoot>\r\n    <nHint>7</nHint>\r\n"
                                  "</userDefaultRoot>\r\n");
        }
        for (const auto& link : c.links) {
            // A relative link target is resolved from the folder holding the link, not from the
            // working directory, so the links work wherever the scratch folder lies.
            std::filesystem::create_symlink(link.second, t.path() + "/" + link.first);
        }
        const std::string path = t.path() + "/UserDefault.xml";
        UserDefault store(path);
        EXPECT_EQ(store.readInt("nHint", 10), c.targetExists ? 7 : 10);
        // soundEffect is written before nHint so that the order in the file tells the cases apart.
        // In an existing target nHint is already first and stays there; in a new one soundEffect
        // comes first.
        store.writeInt("soundEffect", 0);
        store.writeInt("nHint", 12);

        for (const auto& link : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(t.path() + "/" + link.first)) << link.first;
        }
        EXPECT_EQ(slurp(t.path() + "/" + c.target),
                  kHeader +
                      (c.targetExists ? "<userDefaultRoot>\r\n    <nHint>12</nHint>\r\n"
                                        "    <soundEffect>0</soundEffect>\r\n"
                                      : "<userDefaultRoot>\r\n    <soundEffect>0</soundEffect>"
                                        "\r\n    <nHint>12</nHint>\r\n") +
                      "</userDefaultRoot>\r\n");
        // A second store opened on the same link has no history of the writes, so 12 has to come
        // from the file.
        EXPECT_EQ(UserDefault(path).readInt("nHint", 10), 12);
        EXPECT_TRUE(others(t, ".UserDefault.xml.saving-").empty());
        std::vector<std::string> temporaries;
        // The other half of the search for leftovers: a temporary copy made beside the target
        // would lie here and not beside the link.
        for (const auto& e : std::filesystem::directory_iterator(t.path() + "/synced")) {
            if (e.path().filename().string().find(".saving-") != std::string::npos)
                temporaries.push_back(e.path());
        }
        EXPECT_TRUE(temporaries.empty());
    }
}

TEST(UserDefaultLinked, ADamagedTargetIsSetAsideBesideItAndTheLinkStays) {
    TempFolder t;
    t.mkdir("synced");
    t.write("synced/settings.xml", "damaged");
    std::filesystem::create_symlink("synced/settings.xml", t.path() + "/UserDefault.xml");
    UserDefault store(t.path() + "/UserDefault.xml");
    testing::internal::CaptureStderr();
    store.writeInt("nHint", 3);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_symlink(t.path() + "/UserDefault.xml"));
    EXPECT_EQ(store.readInt("nHint", 10), 3);
    TempFolder& folder = t;
    std::vector<std::string> aside;
    for (const auto& e : std::filesystem::directory_iterator(folder.path() + "/synced")) {
        if (e.path().filename().string().rfind("settings.xml.damaged-", 0) == 0)
            aside.push_back(e.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(slurp(aside[0]), "damaged");
}

// A loop of links names no file at all: nothing can be read or written through it, and the
// links are the player's to mend, so they stay as they are.
TEST(UserDefaultLinked, ALoopOfLinksIsLeftAloneAndTheRunKeepsToMemory) {
    TempFolder t;
    std::filesystem::create_symlink("b.xml", t.path() + "/UserDefault.xml");
    std::filesystem::create_symlink("UserDefault.xml", t.path() + "/b.xml");
    UserDefault store(t.path() + "/UserDefault.xml");
    testing::internal::CaptureStderr();
    store.writeInt("nHint", 12);
    EXPECT_EQ(store.readInt("nHint", 10), 12);
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("kept in memory"), std::string::npos) << logged;
    EXPECT_EQ(std::filesystem::read_symlink(t.path() + "/UserDefault.xml"), "b.xml");
    EXPECT_EQ(std::filesystem::read_symlink(t.path() + "/b.xml"), "UserDefault.xml");
}

// The parser accepts more than it prints back faithfully; such a file must still come out of a
// write as one that parses, with its entries kept.
TEST_F(UserDefaultTest, AFileTheParserForgivesIsWrittenBackInTheStoresOwnForm) {
    struct Case {
        const char* what;
        std::string file;
        std::string kept;  // the entries carried over, as written back
    };
    const std::string record = "    <record2>&amp;&lt;</record2>\r\n";
    const std::string recordAndEmpty = record + "    <x2></x2>\r\n";
    // What is carried over is each entry's joined text, not its markup. In the last row
    // "&amp;<x/>&lt;" loses the x element but keeps both characters, and x2 loses its attribute
    // yet stays as an empty entry.
    const Case cases[] = {
        // The first element is the root, here record2, which holds no entries.
        {"stray text and an unknown tag",
         "\xef\xbb\xbfot><record2>&amp;&lt;</record2><!DOCTY+E x>-</userDefaultRoot>", ""},
        {"byte-order mark",
         "\xef\xbb\xbf<userDefaultRoot><record2>&amp;&lt;</record2></userDefaultRoot>", record},
        {"attributes, comments and markup inside",
         "<settings a='1'><!-- c --><record2>&amp;<x/>&lt;</record2><x2 b='2'/></settings>",
         recordAndEmpty},
    };
    for (const Case& c : cases) {
        put(path, c.file);
        store.writeInt("nHint", 11);
        // The second write has to cope with what the first produced, so output that did not parse
        // again would lose nHint or be set aside here.
        store.writeString("lastDay", "2015/1/5");
        EXPECT_EQ(slurp(path), kHeader + "<userDefaultRoot>\r\n" + c.kept +
                                   "    <nHint>11</nHint>\r\n    <lastDay>2015/1/5</lastDay>\r\n"
                                   "</userDefaultRoot>\r\n")
            << c.what;
        EXPECT_EQ(store.readInt("nHint", 10), 11) << c.what;
        EXPECT_EQ(store.readString("lastDay"), "2015/1/5") << c.what;
    }
}

TEST_F(UserDefaultTest, ParsesIntegersTheWayCDoes) {
    struct Case {
        const char* text;
        int expected;
    };
    // Leading spaces and one sign are accepted, then decimal digits up to the first other
    // character: "3.9" stops at the point and gives 3, "0x10" stops at the x and gives 0. Numbers
    // out of range are clamped to the nearest int limit.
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
        // The default 42 is not an expected result, so the rows giving 0 show that text without
        // digits is parsed as 0 and not treated as missing.
        EXPECT_EQ(store.readInt("n", 42), c.expected) << c.text;
    }
}

TEST_F(UserDefaultTest, KeysThatAreNotXmlNamesAreRefused) {
    // One valid entry first, so there is file content that a refused write could change.
    store.writeInt("good", 1);
    std::string before = slurp(path);
    // A blank, a leading digit, a markup character, an empty name and a slash: none of these can
    // be an element name, and writing one would leave a file that does not parse or means
    // something else.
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
        // A game that starts on the damaged file, knowing nothing yet.
        UserDefault fresh(path);
        EXPECT_EQ(fresh.readInt("nHint", 10), 10) << c.what;

        testing::internal::CaptureStderr();
        fresh.writeInt("nHint", 3);
        std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("kept it as"), std::string::npos) << c.what;

        EXPECT_EQ(fresh.readInt("nHint", 10), 3) << c.what;
        fresh.writeInt("soundEffect", 0);
        EXPECT_EQ(fresh.readInt("nHint", 10), 3) << c.what;
        std::vector<std::string> aside = others(folder, "UserDefault.xml.damaged-");
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(slurp(aside[0]), c.content) << c.what;
    }
}

// A file emptied or overwritten while a game runs (a full disk, a sync tool, an editor) must not
// take the game's progress with it: reads go on giving what the game knew, and the next write
// stores all of it beside the new value, as another game's write would have left it.
TEST(UserDefaultDamagedWhileRunning, TheNextWriteCarriesEverythingTheGameKnew) {
    const std::string stored = kHeader +
                               "<userDefaultRoot>\r\n    <nHint>30</nHint>\r\n"
                               "    <rec5x4Pack>33=</rec5x4Pack>\r\n</userDefaultRoot>\r\n";
    struct Case {
        const char* what;
        std::string content;
        bool setAside;
    };
    const Case cases[] = {
        {"emptied", "", true},
        {"garbage", "\x01\x02garbage", true},
        {"cut short", kHeader + "<userDefaultRoot>\r\n    <nHint>1", true},
        {"an empty root", kHeader + "<userDefaultRoot/>\r\n", false},
        {"another key only", kHeader + "<userDefaultRoot><langJpn>1</langJpn></userDefaultRoot>",
         false},
    };
    for (const Case& c : cases) {
        TempFolder t;
        const std::string path = t.write("UserDefault.xml", stored);
        UserDefault game(path);
        // What the game read as it started, and what it wrote since.
        ASSERT_EQ(game.readInt("nHint", 10), 30) << c.what;
        ASSERT_EQ(game.readString("rec5x4Pack"), "33=") << c.what;
        game.writeString("lastDay", "2015/1/5");

        put(path, c.content);
        EXPECT_EQ(game.readInt("nHint", 10), 30) << c.what;
        testing::internal::CaptureStderr();
        game.writeInt("soundEffect", 0);
        testing::internal::GetCapturedStderr();

        UserDefault next(path);  // the next start, after this game closed
        EXPECT_EQ(next.readInt("nHint", 10), 30) << c.what;
        EXPECT_EQ(next.readString("rec5x4Pack"), "33=") << c.what;
        EXPECT_EQ(next.readString("lastDay"), "2015/1/5") << c.what;
        EXPECT_EQ(next.readInt("soundEffect", 1), 0) << c.what;
        if (c.what == std::string("another key only")) {
            EXPECT_EQ(next.readInt("langJpn", 0), 1);
        }
        std::vector<std::string> aside = others(t, "UserDefault.xml.damaged-");
        ASSERT_EQ(aside.size(), c.setAside ? 1u : 0u) << c.what;
        if (c.setAside) {
            EXPECT_EQ(slurp(aside[0]), c.content) << c.what;
        }
    }

    // A file the player removed is a fresh start: the game forgets what it held with it.
    TempFolder t;
    const std::string path = t.write("UserDefault.xml", stored);
    UserDefault game(path);
    ASSERT_EQ(game.readInt("nHint", 10), 30);
    std::filesystem::remove(path);
    game.writeInt("soundEffect", 0);
    UserDefault next(path);
    EXPECT_EQ(next.readInt("nHint", 10), 10);
    EXPECT_EQ(next.readString("rec5x4Pack"), "");
    EXPECT_EQ(next.readInt("soundEffect", 1), 0);
}

// Makes the file at `path` unreadable to anyone but root, and its folder open to all, for a
// child that gives up root with runAsPlayer().
void makeUnreadable(const TempFolder& t, const std::string& path) {
    // A failed ASSERT in a helper returns from the helper only. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // mkdtemp makes a folder its owner alone can enter. Opening it lets the child, under another
    // user id, reach the file and be refused by the file's own mode.
    ASSERT_EQ(::chmod(t.path().c_str(), 0777), 0);
}

// In a death-test child: root reads any file, so the child gives up root first. What the store
// logs goes to standard error, where the death test reads it.
void runAsPlayer() {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
}

// A file the player cannot read (say, left owned by another account) is theirs, not damaged.
TEST(UserDefaultUnreadable, KeepsTheFileUntouchedAndPlaysFromMemory) {
    TempFolder t;
    std::string path =
        t.write("UserDefault.xml", kHeader +
                                       "<userDefaultRoot>\r\n    <nHint>7</nHint>\r\n"
                                       "</userDefaultRoot>\r\n");
    // Taken before the mode changes, since afterwards an ordinary user running the tests could not
    // read the file either.
    std::string before = slurp(path);
    ASSERT_NO_FATAL_FAILURE(makeUnreadable(t, path));
    // The block runs in a child process. Each check has its own exit status, so a failure report
    // names the step, and the pattern is matched against the child's standard error. Later reads
    // must give 12 and the date although the file cannot be used.
    EXPECT_EXIT(
        {
            runAsPlayer();
            UserDefault store(path);
            if (store.readInt("nHint", 10) != 10) ::_exit(11);
            store.writeInt("nHint", 12);
            store.writeString("lastDay", "2015/1/5");
            if (store.readInt("nHint", 10) != 12) ::_exit(12);
            if (store.readString("lastDay") != "2015/1/5") ::_exit(13);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "cannot read .*UserDefault.xml");
    // Gives the owner access again; otherwise slurp would return "" when the tests do not run as
    // root.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(slurp(path), before);
    EXPECT_TRUE(others(t, "UserDefault.xml.damaged-").empty());
    // The prefix begins with a dot and so covers hidden temporary copies, whatever their ending.
    EXPECT_TRUE(others(t, ".UserDefault.xml").empty());
}

TEST(UserDefaultUnreadable, SaysSoOnceOnly) {
    TempFolder t;
    std::string path = t.write("UserDefault.xml", kHeader + "<userDefaultRoot/>\r\n");
    ASSERT_NO_FATAL_FAILURE(makeUnreadable(t, path));
    // The pattern is anchored at both ends and allows a single line break, so the three rounds of
    // writes and reads may produce one line in total.
    EXPECT_EXIT(
        {
            runAsPlayer();
            UserDefault store(path);
            for (int i = 0; i < 3; ++i) {
                store.writeInt("nHint", i);
                store.readInt("nHint", 0);
            }
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "^[^\n]*cannot read[^\n]*\n$");
}

TEST(UserDefaultInMemory, AStoreWithoutAFileKeepsValuesForTheRun) {
    TempFolder t;
    // An empty path means the store has no file. Reads and writes keep the same rules, including
    // that an empty value counts as missing.
    UserDefault store("");
    EXPECT_EQ(store.readInt("nHint", 10), 10);
    store.writeInt("nHint", 11);
    store.writeString("lastDay", "");
    EXPECT_EQ(store.readInt("nHint", 10), 11);
    EXPECT_EQ(store.readString("lastDay", "none"), "none");
}

// With no per-user folder at all, nothing may be written beside the resources or the program.
TEST(UserDefaultInMemory, TheGamesStoreStaysInMemoryWithoutAUserFolder) {
    TempFolder t;
    std::string blocker = t.write("blocker", "a file, not a folder");
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string exeFolder = exe.substr(0, exe.rfind('/'));
    std::filesystem::remove(exeFolder + "/UserDefault.xml");
    // A fresh process, so the store is created under the environment set here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("XDG_DATA_HOME", "relative", 1);
            ::setenv("HOME", (blocker + "/home").c_str(), 1);
            if (::chdir(t.path().c_str()) != 0) ::_exit(10);
            UserDefault* store = UserDefault::instance();
            store->writeInt("nHint", 11);
            if (UserDefault::instance()->readInt("nHint", 10) != 11) ::_exit(11);
            if (!store->path().empty()) ::_exit(12);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "kept in memory");
    EXPECT_FALSE(std::filesystem::exists(exeFolder + "/UserDefault.xml"));
    EXPECT_FALSE(std::filesystem::exists(t.path() + "/UserDefault.xml"));

    // A home that does not exist is said so by name, and the game plays on without saving.
    EXPECT_EXIT(
        {
            ::unsetenv("XDG_DATA_HOME");
            ::setenv("HOME", (t.path() + "/nonexistent").c_str(), 1);
            UserDefault* store = UserDefault::instance();
            store->writeInt("nHint", 11);
            if (store->readInt("nHint", 10) != 11) ::_exit(11);
            ::_exit(store->path().empty() ? 0 : 12);
        },
        ::testing::ExitedWithCode(0),
        "the home folder .*/nonexistent does not exist .*playing without saving");
    EXPECT_FALSE(std::filesystem::exists(t.path() + "/nonexistent"));
}

TEST(UserDefaultUnwritable, LosesWritesAndSaysSoOnce) {
    TempFolder t;
    // A regular file where the folder should be: no store can ever be written below it.
    std::string blocker = t.write("blocker", "x");
    UserDefault store(blocker + "/UserDefault.xml");
    testing::internal::CaptureStderr();
    store.writeInt("nHint", 11);
    store.writeInt("nHint", 12);
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.readInt("nHint", 10), 10);
    EXPECT_NE(logged.find("cannot write"), std::string::npos);
    EXPECT_EQ(logged.find("cannot write"), logged.rfind("cannot write"));
}

TEST(UserDefaultLeftovers, OnlyTheStoresOwnOldTemporaryCopiesAreRemoved) {
    TempFolder t;
    std::string path = t.path() + "/UserDefault.xml";
    // Sets the modification time two hours back and returns the name, so it can be wrapped around
    // the call that creates the file.
    auto aged = [](const std::string& file) {
        std::filesystem::last_write_time(
            file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
        return file;
    };
    // Removal needs both the store's own name pattern and age. This file has both; the next has
    // the pattern but is new, as a copy would be that another process is still writing.
    std::string stale = aged(t.write(".UserDefault.xml.saving-a1B2c3", "<half"));
    std::string fresh = t.write(".UserDefault.xml.saving-Zz9Yy8", "<being written");
    // Names a person could well have chosen, however old.
    std::string kept[] = {
        aged(t.write("UserDefault.xml.backup", "mine")),
        aged(t.write("UserDefault.xml.a1B2c3", "mine")),
        aged(t.write(".UserDefault.xml.saving-toolong", "mine")),
        aged(t.write("UserDefault.xml.damaged-20150105-120000", "x")),
        aged(t.write("notes.txt.abcdef", "mine")),
        aged(t.write("UserDefault.xml", kHeader + "<userDefaultRoot/>\r\n")),
        fresh,
    };

    // Called directly with the path, so the outcome depends on the files alone and not on when a
    // store chooses to tidy up.
    UserDefault::removeStaleTemporaries(path);
    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const std::string& file : kept)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST_F(UserDefaultTest, OnlyTheNewestFewSetAsideCopiesAreKept) {
    // Older set-aside copies, a same-second one, and look-alikes that are not the store's.
    const char* older[] = {"20140101-000000", "20140102-000000",   "20140103-000000",
                           "20140104-000000", "20140104-000000-2", "20140104-000000-10"};
    for (const char* stamp : older)
        folder.write(std::string("UserDefault.xml.damaged-") + stamp, stamp);
    // These begin like set-aside copies but do not end in the store's stamp form, so they must be
    // neither deleted nor counted among the copies kept.
    std::string foreign[] = {folder.write("UserDefault.xml.damaged-20140101-000000.txt", "mine"),
                             folder.write("UserDefault.xml.damaged-old", "mine"),
                             folder.write("UserDefault.xml.damaged-2014-01-01", "mine")};

    put(path, "damaged");
    // The write meets the damaged file, sets it aside as a seventh copy and then thins out the old
    // ones.
    store.writeInt("nHint", 3);
    for (const std::string& file : foreign)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    std::vector<std::string> aside;
    for (const std::string& file : others(folder, "UserDefault.xml.damaged-")) {
        if (std::find(std::begin(foreign), std::end(foreign), file) == std::end(foreign))
            aside.push_back(file);
    }
    // Sorting by name puts "-10" before "-2" and the copy made now after those stamped 2014, which
    // is the order of the list below.
    std::sort(aside.begin(), aside.end());
    // Newest first by time stamp, then by the counter of same-second copies.
    std::vector<std::string> expected = {"20140103-000000", "20140104-000000", "20140104-000000-10",
                                         "20140104-000000-2", "damaged"};
    // Five of the seven copies remain; the two with the oldest stamps, 20140101 and 20140102, are
    // gone.
    ASSERT_EQ(aside.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(slurp(aside[i]), expected[i]);
}

// The copy just made survives even when the clock says it is the oldest.
TEST_F(UserDefaultTest, ASetAsideCopyFromABackwardClockIsStillKept) {
    // Stamps far in the future make the copy created by this test the oldest by name. Thinning out
    // by stamp alone would delete it at once.
    for (const char* stamp : {"29990101-000000", "29990102-000000", "29990103-000000",
                              "29990104-000000", "29990105-000000", "29990106-000000"}) {
        folder.write(std::string("UserDefault.xml.damaged-") + stamp, stamp);
    }
    put(path, "damaged");
    store.writeInt("nHint", 3);
    std::vector<std::string> aside = others(folder, "UserDefault.xml.damaged-");
    std::sort(aside.begin(), aside.end());
    // The new copy takes one of the five places and the four newest others fill the rest, so
    // 29990101 and 29990102 go and 29990103 follows it in the sorted list.
    ASSERT_EQ(aside.size(), 5u);
    EXPECT_EQ(slurp(aside[0]), "damaged");
    EXPECT_EQ(slurp(aside[1]), "29990103-000000");
}

// Two games editing one file at once: each edit reads, changes and writes under the lock, so no
// increment of either is lost.
TEST(UserDefaultShared, EditsOfTwoProcessesNeverOverwriteEachOther) {
    TempFolder t;
    const std::string path = t.path() + "/UserDefault.xml";
    constexpr int kEach = 150;
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child opens its own store after the fork and ends with _exit. If it returned into
        // the test, TempFolder's destructor would remove the folder while the other processes
        // still use it.
        if (pid == 0) {
            UserDefault store(path);
            for (int i = 0; i < kEach; ++i) {
                // The callback reads and writes through the Values it is given while the lock is
                // held. A separate readInt and writeInt on the store would let the other process
                // write in between, and one increment would vanish.
                store.edit([&](UserDefault::Values& values) {
                    values.writeInt("count", values.readInt("count", 0) + 1);
                });
                // A plain write of a key of its own between edits takes the same lock.
                store.writeInt("mine" + std::to_string(child), i);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    UserDefault store(path);
    // Two children with 150 increments each give 300; a single lost update would leave less. Each
    // child's own key must hold the last loop index, 149, in spite of the other's writes.
    EXPECT_EQ(store.readInt("count", 0), 2 * kEach);
    EXPECT_EQ(store.readInt("mine0", 0), kEach - 1);
    EXPECT_EQ(store.readInt("mine1", 0), kEach - 1);
}

// A game that holds the lock: killed, it leaves nothing that blocks the next write; stopped, it
// delays a write by a few seconds at most, which then goes ahead and says so.
TEST(UserDefaultShared, ALockHolderThatDiesOrHangsBlocksNoWrite) {
    TempFolder t;
    const std::string path = t.path() + "/UserDefault.xml";
    UserDefault store(path);
    store.writeInt("nHint", 5);
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "stopped");
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            UserDefault mine(path);
            mine.edit([&](UserDefault::Values&) {
                char c = 1;
                if (::write(fds[1], &c, 1) != 1) ::_exit(1);
                for (;;)
                    ::pause();
            });
            ::_exit(0);
        }
        char c;
        ASSERT_EQ(::read(fds[0], &c, 1), 1);
        ::close(fds[0]);
        ::close(fds[1]);
        if (killed) {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        } else {
            ::kill(holder, SIGSTOP);
        }
        testing::internal::CaptureStderr();
        auto start = std::chrono::steady_clock::now();
        store.writeInt("nHint", killed ? 6 : 7);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.readInt("nHint", 0), killed ? 6 : 7);
        EXPECT_LT(seconds, killed ? 1.0 : 30.0);
        EXPECT_EQ(logged.find("locked for seconds") != std::string::npos, !killed) << logged;
        if (!killed) {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        }
    }
}

// A child process writes a stream of values and reports each finished write through a pipe; it
// is killed at a random moment. The file must always parse and hold at least every value whose
// write had returned.
TEST(UserDefaultCrash, AKilledWriterNeverDamagesTheFileOrLosesAFinishedWrite) {
    TempFolder t;
    std::string path = t.path() + "/UserDefault.xml";
    constexpr int kKeys = 12;
    // A fixed seed repeats the same choices in each run; the exact point of the kill still varies
    // with scheduling.
    std::mt19937 random(20141208);
    int next = 1;
    // The rounds share one file, so each child continues from whatever state the previous kill
    // left behind.
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            UserDefault store(path);
            // The loop has no end of its own; the child runs until it is killed or cannot report.
            for (int i = next;; ++i) {
                // For i = 14 this writes key2 = 14 and then counter = 14. The key comes first, so
                // a counter of i on disk implies that the key for i was written before it.
                store.writeInt("key" + std::to_string(i % kKeys), i);
                store.writeInt("counter", i);
                // The report is sent after both writes have returned, so each number in the pipe
                // stands for work that must survive the kill.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(fds[1]);
        // Let a few writes finish, then strike at a random point of the next ones.
        int finished = next - 1, value;
        // Waits for one to three reports, so the kill falls among real writes and not while the
        // child is starting up.
        for (int wanted = std::uniform_int_distribution<int>(1, 3)(random); wanted > 0; --wanted) {
            ASSERT_EQ(::read(fds[0], &value, sizeof value), ssize_t(sizeof value));
            finished = value;
        }
        ::usleep(std::uniform_int_distribution<int>(0, 25000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Collects reports sent before the kill but not yet read. The loop ends when the last
        // write end of the pipe is closed, which is why the parent closed its own copy earlier;
        // otherwise this read would block for ever.
        while (::read(fds[0], &value, sizeof value) == sizeof value)
            finished = value;
        ::close(fds[0]);

        tinyxml2::XMLDocument doc;
        std::string text = slurp(path);
        // The raw bytes go to the parser directly, before a store is opened, because the store
        // copes with damage and could hide it.
        ASSERT_EQ(doc.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS)
            << "round " << round << ":\n"
            << text;

        UserDefault store(path);
        int counter = store.readInt("counter", 0);
        EXPECT_GE(counter, finished) << "round " << round;
        // The child may have been killed after writing the counter but before reporting it, so the
        // file can be one step ahead of the last report and no more.
        EXPECT_LE(counter, finished + 1) << "round " << round;
        for (int k = 0; k < kKeys; ++k) {
            // The largest number up to finished that went to this key. With finished = 30 and k =
            // 2, 28 % 12 is 4, so latest is 26. Adding kKeys keeps the remainder from being
            // negative when k is larger: finished = 5 and k = 11 give -1, a key with nothing due
            // yet, which is skipped.
            int latest = finished - ((finished - k) % kKeys + kKeys) % kKeys;
            if (latest <= 0) continue;
            // At least and not equal, because the interrupted step may already have put its newer
            // number into its key.
            EXPECT_GE(store.readInt("key" + std::to_string(k), 0), latest) << "round " << round;
        }
        // Continues from the counter in the file and not from the last report, so a number that
        // reached the disk unreported is not used twice.
        next = counter + 1;
    }
}

}  // namespace
