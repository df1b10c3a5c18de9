// A catalogue pack played in one mode, as a source of levels with its stored progress record.
#include "game/shell/PackLevels.h"

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/ProgressRecord.h"

namespace {

// Only this record ever lived in the old progress file.
constexpr const char* kLegacyRecordKey = "recBasicPack";
constexpr const char* kLegacyRecordFile = "record.txt";

engine::UserDefault* store() {
    return engine::UserDefault::instance();
}

}  // namespace

PackLevels::PackLevels(const PackInfo& pack, bool challengeMode)
    : pack_(pack), levelCount_(Catalogue::levelCount(pack.levelTable)) {
    const char* key = challengeMode ? pack.challengeRecordKey : pack.relaxRecordKey;
    recordKey_ = key ? key : "";
}

std::string PackLevels::name() const {
    return pack_.displayName ? pack_.displayName : "";
}

std::string PackLevels::storedRecord() const {
    std::string stored = store()->readString(recordKey_, "");
    if (stored.empty() && recordKey_ == kLegacyRecordKey) {
        const std::string path = engine::FileUtils::instance()->writablePath() + kLegacyRecordFile;
        stored = ProgressRecord::fromLegacyFile(engine::FileUtils::instance()->readText(path));
    }
    return stored;
}

std::string PackLevels::storeRecord(const std::string& record) {
    // Read and written in one edit: another game on the same pack and mode may store its
    // solutions at the same moment, and both games' solutions are kept.
    std::string kept;
    store()->edit([&](engine::UserDefault::Values& values) {
        kept = ProgressRecord::merged(values.readString(recordKey_, ""), record);
        values.writeString(recordKey_, kept);
    });
    return kept;
}

void PackLevels::replaceRecord(const std::string& record) {
    store()->writeString(recordKey_, record);
}

std::string PackLevels::pageKey() const {
    return recordKey_ + "Page";
}

std::string PackLevels::legacyPageKey() const {
    return pack_.pageKey ? pack_.pageKey : "";
}
