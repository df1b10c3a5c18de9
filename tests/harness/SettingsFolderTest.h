// A fixture whose every case keeps its settings file in a scratch folder of its own.
#pragma once

#include <gtest/gtest.h>

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tools/tempfolder/TempFolder.h"

namespace harness {

// For tests of what is stored: each case starts with no settings file and leaves none behind,
// and the store opens its file afresh in the case's folder. A fixture that sets up more calls
// SettingsFolderTest::SetUp first. (PrivateSettingsFolder keeps one folder for a whole program.)
class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        engine::FileUtils::instance()->setWritablePath(folder.path());
        engine::UserDefault::resetInstance();
    }
    void TearDown() override {
        engine::FileUtils::instance()->setWritablePath("");
        engine::UserDefault::resetInstance();
    }

    static engine::UserDefault* store() { return engine::UserDefault::instance(); }

    TempFolder folder;
};

}  // namespace harness
