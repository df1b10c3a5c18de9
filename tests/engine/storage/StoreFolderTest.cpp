// Pointing the process-wide settings store at a folder of one's own, as tests do.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tools/tempfolder/TempFolder.h"

using engine::FileUtils;
using engine::UserDefault;

namespace {

TEST(StoreFolder, TheStoreFollowsTheWritableFolderOnceReset) {
    TempFolder first, second;
    FileUtils* files = FileUtils::instance();
    const std::string perUser = files->writablePath();

    files->setWritablePath(first.path() + "/settings");
    EXPECT_EQ(files->writablePath(), first.path() + "/settings/");
    EXPECT_TRUE(std::filesystem::is_directory(first.path() + "/settings"));
    UserDefault::resetInstance();
    EXPECT_EQ(UserDefault::instance()->path(), first.path() + "/settings/UserDefault.xml");
    UserDefault::instance()->writeInt("nHint", 3);

    // Until it is reset the store keeps the file it opened.
    files->setWritablePath(second.path());
    EXPECT_EQ(UserDefault::instance()->readInt("nHint", 10), 3);
    UserDefault::resetInstance();
    EXPECT_EQ(UserDefault::instance()->readInt("nHint", 10), 10);
    EXPECT_TRUE(std::filesystem::exists(second.path() + "/UserDefault.xml"));

    files->setWritablePath(first.path() + "/settings");
    UserDefault::resetInstance();
    EXPECT_EQ(UserDefault::instance()->readInt("nHint", 10), 3);

    // "" goes back to the per-user folder.
    files->setWritablePath("");
    UserDefault::resetInstance();
    EXPECT_EQ(files->writablePath(), perUser);
}

}  // namespace
