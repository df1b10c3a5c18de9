// What the game remembers: settings and progress in the store, and the player's current choices.
#include "game/shell/ShellState.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/shell/PackLevels.h"
#include "game/shell/PackSession.h"
#include "game/shell/SettingsKeys.h"

namespace {

using namespace SettingsKeys;

engine::UserDefault* store() {
    return engine::UserDefault::instance();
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

void ShellState::grantDailyHint() {
    const std::string today = todayText();
    if (store()->readString(kLastDay, "") == today) return;
    // Read and written in one edit, so two games starting on the same day grant it once.
    store()->edit([&](engine::UserDefault::Values& values) {
        if (values.readString(kLastDay, "") == today) return;
        const int hints = std::max(0, values.readInt(kHints, kStartingHints));
        if (hints < kMostDailyHints) values.writeInt(kHints, hints + 1);
        values.writeString(kLastDay, today);
    });
}

int ShellState::hintsLeft() const {
    return std::max(0, store()->readInt(kHints, kStartingHints));
}

bool ShellState::spendHint() {
    int hints = hintsLeft();
    if (hints <= 0) return false;
    store()->writeInt(kHints, hints - 1);
    return true;
}

void ShellState::prepareFrontScreen() {
    grantDailyHint();
    ensureLanguageSetting();
}

void ShellState::ensureLanguageSetting() {
    if (store()->readInt(kJapanese, kJapaneseUnset) >= 0) return;
    store()->writeInt(kJapanese, systemLanguage_() == engine::kLanguageJapanese ? 1 : 0);
}

ShellNews& ShellState::news() {
    // Never destroyed: a screen still alive while the process ends (its scene freed after the
    // statics) stops listening to news that is still there.
    static ShellNews* const news = new ShellNews();
    return *news;
}

void ShellState::setJapanese(bool japanese) {
    store()->writeInt(kJapanese, japanese ? 1 : 0);
    news().announce(ShellNews::Kind::Settings);
}

void ShellState::setSoundEnabled(bool enabled) {
    store()->writeInt(kSoundEffect, enabled ? 1 : 0);
    news().announce(ShellNews::Kind::Settings);
}

void ShellState::setBallFileName(const std::string& fileName) {
    store()->writeString(kBallFileName, fileName);
    news().announce(ShellNews::Kind::Settings);
}

bool ShellState::isJapanese() const {
    return store()->readInt(kJapanese, 0) != 0;
}

bool ShellState::soundEnabled() const {
    return store()->readInt(kSoundEffect, kSoundEffectDefault) != 0;
}

std::string ShellState::ballImagePath() const {
    const std::string folder = "images/";
    std::string name = store()->readString(kBallFileName, kDefaultBall);
    // A name edited by hand may name no picture; the ball must still show.
    if (!isPlainFileName(name) || !engine::FileUtils::instance()->fileExists(folder + name)) {
        return folder + kDefaultBall;
    }
    return folder + name;
}

void ShellState::choosePack(const PackInfo& pack) {
    const int level = session_ ? session_->levelIndex() : 0;
    startSession(std::make_shared<PackSession>(std::make_shared<PackLevels>(pack, challengeMode),
                                               challengeMode, level));
}

void ShellState::startSession(std::shared_ptr<PackSession> session) {
    session_ = std::move(session);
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
