// Keeps a test program's settings file in a scratch folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tools/tempfolder/TempFolder.h"

namespace harness {

// CTest runs the cases of a screen test side by side, each in its own process; a settings folder
// of its own keeps each process's settings file apart from the others' and from the player's.
// The store is pointed at it through the writable-folder seam, so the environment is left as is.
// Register one per test program with ::testing::AddGlobalTestEnvironment.
class PrivateSettingsFolder : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>();
        ASSERT_FALSE(folder_->path().empty());
        engine::FileUtils::instance()->setWritablePath(folder_->path());
        engine::UserDefault::resetInstance();
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<TempFolder> folder_;
};

}  // namespace harness
