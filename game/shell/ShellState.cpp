// What the game remembers: settings and progress in the store, and the player's current choices.
#include "game/shell/ShellState.h"

#include <cstdio>

#include "engine/platform/Application.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/shell/SettingsKeys.h"

namespace {

using namespace SettingsKeys;

// Only this record ever lived in the old progress file.
constexpr const char* kLegacyRecordKey = "recBasicPack";
constexpr const char* kLegacyRecordFile = "record.txt";

engine::UserDefault* store() {
    return engine::UserDefault::instance();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string firstWord(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return text.substr(start, end - start);
}

// The stored name comes from a file the user can edit; anything but a bare file name could make
// the picture be looked up outside the images folder.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

ShellState& ShellState::instance() {
    static ShellState state;
    return state;
}

ShellState::ShellState()
    : now_(&engine::LocalTime::now), systemLanguage_([] {
          engine::Application* app = engine::Application::instance();
          return app ? app->localeLanguage() : static_cast<int>(engine::kLanguageEnglish);
      }) {}

int ShellState::levelCount() const {
    return Catalogue::levelCount(levelTable);
}

std::string ShellState::newRecord() const {
    int count = levelCount();
    if (count <= 0) return "";
    return "=" + std::string(static_cast<size_t>(count - 1), '-');
}

void ShellState::loadProgressRecord() {
    progressRecord = store()->readString(recordKey, "");
    if (progressRecord.empty()) {
        if (recordKey == kLegacyRecordKey) {
            std::string path = engine::FileUtils::instance()->writablePath() + kLegacyRecordFile;
            progressRecord = firstWord(engine::FileUtils::instance()->readText(path));
        }
        // An empty or missing old file would otherwise lock every level of the pack.
        if (progressRecord.empty()) progressRecord = newRecord();
    }
    int count = levelCount();
    if (static_cast<int>(progressRecord.size()) < count) progressRecord.resize(count, '-');
}

void ShellState::saveProgressRecord() {
    store()->writeString(recordKey, progressRecord);
}

bool ShellState::recordSolution(int level, int stars) {
    int count = levelCount();
    if (level < 0 || level >= count || level >= static_cast<int>(progressRecord.size())) {
        return false;
    }
    if (stars < 0) stars = 0;
    if (stars > 3) stars = 3;

    bool changed = false;
    char& result = progressRecord[level];
    const char earned = static_cast<char>('0' + stars);
    if (result == '=' || result < earned) {
        changed = result != earned;
        result = earned;
    }
    bool unlocked = false;
    if (level + 1 < count && progressRecord[level + 1] == '-') {
        progressRecord[level + 1] = '=';
        unlocked = true;
    }
    if (changed || unlocked) saveProgressRecord();
    return unlocked;
}

void ShellState::resetProgressRecord() {
    progressRecord = newRecord();
    saveProgressRecord();
}

void ShellState::grantDailyHint() {
    std::string today = todayText();
    if (store()->readString(kLastDay, "") == today) return;
    int hints = store()->readInt(kHints, kStartingHints);
    if (hints < kMostDailyHints) store()->writeInt(kHints, hints + 1);
    store()->writeString(kLastDay, today);
}

void ShellState::ensureLanguageSetting() {
    if (store()->readInt(kJapanese, kJapaneseUnset) >= 0) return;
    store()->writeInt(kJapanese, systemLanguage_() == engine::kLanguageJapanese ? 1 : 0);
}

bool ShellState::isJapanese() const {
    return store()->readInt(kJapanese, 0) != 0;
}

bool ShellState::soundEnabled() const {
    return store()->readInt(kSoundEffect, kSoundEffectDefault) != 0;
}

std::string ShellState::ballImagePath() const {
    std::string name = store()->readString(kBallFileName, kDefaultBall);
    return std::string("images/") + (isPlainFileName(name) ? name : kDefaultBall);
}

void ShellState::choosePack(const PackInfo& pack) {
    currentPackName = pack.displayName ? pack.displayName : "";
    const char* key = challengeMode ? pack.challengeRecordKey : pack.relaxRecordKey;
    recordKey = key ? key : "";
    pageKey = pack.pageKey ? pack.pageKey : "";
    levelTable = pack.levelTable;
}

std::string ShellState::todayText() const {
    engine::LocalTime t = now_();
    return dateText(t.year, t.month, t.day);
}

std::string ShellState::dateText(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%d/%d/%d", year, month, day);
    return text;
}

void ShellState::setClock(std::function<engine::LocalTime()> now) {
    now_ = std::move(now);
}

void ShellState::setSystemLanguage(std::function<int()> language) {
    systemLanguage_ = std::move(language);
}
