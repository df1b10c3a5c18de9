// Links into the game: which fragments name a pack's level, and which are left as codes.
#include "game/shell/PlaceLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/Catalogue.h"

namespace {

const std::vector<const char*> kOffered = {"Basic Pack", "5x5-2 Pack", "Slash 5x5 Pack"};

TEST(PlaceLinkTest, PackAndLevelNumberNameALevelOfAnOfferedPackAndTheRestIsACode) {
    struct Case {
        const char* place;
        const char* pack;  // display name, or nullptr for a code
        int level;         // 0-based
    };
    const Case cases[] = {
        {"basic/1", "Basic Pack", 0},
        {"basic/150", "Basic Pack", 149},
        {"5x5-2/7", "5x5-2 Pack", 6},
        {"slash-5x5/141", "Slash 5x5 Pack", 140},
        {"basic/151", nullptr, 0},  // past the pack's last level
        {"basic/0", nullptr, 0},    // levels count from 1
        {"basic/01", nullptr, 0},   // one spelling per level
        {"basic/-1", nullptr, 0},
        {"basic/1x", nullptr, 0},
        {"basic/99999999999", nullptr, 0},
        {"basic/", nullptr, 0},
        {"Basic/1", nullptr, 0},  // short names are lower case
        {"5x4/1", nullptr, 0},    // a pack the list does not offer
        {"5x5-4/1", nullptr, 0},  // the pack the menus leave out
        {"/1", nullptr, 0},
        {"", nullptr, 0},
        {"AB12CD", nullptr, 0},  // a level's code: another kind of link
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const PlaceLink link = PlaceLink::parse(c.place, kOffered);
        if (c.pack) {
            ASSERT_NE(link.pack, nullptr);
            EXPECT_STREQ(link.pack->displayName, c.pack);
            EXPECT_EQ(link.level, c.level);
            EXPECT_EQ(link.code, "");
        } else {
            EXPECT_EQ(link.pack, nullptr);
            EXPECT_EQ(link.code, c.place);
        }
    }
}

TEST(PlaceLinkTest, EveryPackHasAShortNameOfItsOwn) {
    std::vector<std::string> names;
    for (int i = 0; i < Catalogue::kPackCount; ++i) {
        const std::string name = PlaceLink::shortName(*Catalogue::pack(i));
        EXPECT_EQ(name.find_first_of(" /#%?"), std::string::npos) << name;
        for (const std::string& before : names)
            EXPECT_NE(name, before);
        names.push_back(name);
    }
    EXPECT_EQ(PlaceLink::shortName(*Catalogue::findPack("Slash 4x4 Pack")), "slash-4x4");
}

}  // namespace
