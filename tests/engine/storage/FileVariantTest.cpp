// A variant of the resources: its file where it has one, the usual file where it has none, and
// the usual files again once the variant is gone, however often a name was looked up before.
#include <gtest/gtest.h>

#include "engine/storage/FileUtils.h"
#include "tools/tempfolder/TempFolder.h"

namespace {

TEST(FileVariant, TheVariantsFileComesFirstAndTheUsualOneStandsInWhereItHasNone) {
    TempFolder t;
    t.write("images/hole.png", "usual hole");
    t.write("images/star.png", "usual star");
    t.write("images/contrast/hole.png", "contrasting hole");
    engine::FileUtils files(t.path());
    const struct {
        const char* variant;
        const char* name;
        const char* found;  // below the folder
    } cases[] = {
        {"", "images/hole.png", "images/hole.png"},
        {"contrast", "images/hole.png", "images/contrast/hole.png"},
        {"contrast", "images/star.png", "images/star.png"},
        {"", "images/hole.png", "images/hole.png"},
        {"elsewhere", "images/hole.png", "images/hole.png"},
    };
    for (const auto& c : cases) {
        files.setVariant(c.variant);
        EXPECT_EQ(files.fullPath(c.name), t.path() + "/" + c.found) << c.variant << " " << c.name;
    }
}

}  // namespace
