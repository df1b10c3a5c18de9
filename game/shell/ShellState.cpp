// What the game remembers: settings and progress in the store, and the player's current choices.
#include "game/shell/ShellState.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/base/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/Translator.h"
#include "engine/renderer/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/shell/PackLevels.h"
#include "game/shell/PackSession.h"
#include "game/shell/SettingsKeys.h"

namespace {

using namespace SettingsKeys;

// The folder of the high-contrast look's pictures, beside the usual ones.
constexpr const char* kContrastPictures = "contrast";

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
    : now_(&engine::LocalTime::now),
      systemLocale_([] {
          engine::Application* app = engine::Application::instance();
          return app ? app->localeName() : std::string();
      }),
      systemLessMotion_([] {
          engine::Application* app = engine::Application::instance();
          return app && app->prefersLessMotion();
      }),
      systemMoreContrast_([] {
          engine::Application* app = engine::Application::instance();
          return app && app->prefersMoreContrast();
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
    applyLanguage();
    applyLook();
}

void ShellState::ensureLanguageSetting() {
    if (store()->readInt(kJapanese, kJapaneseUnset) >= 0) return;
    setLanguage(
        engine::Translator::languageOfLocale(systemLocale_(), engine::Translator::languages()));
}

std::string ShellState::language() const {
    const std::string source = engine::Translator::kSourceLanguage;
    std::string stored = store()->readString(kLanguage, "");
    const int japanese = store()->readInt(kJapanese, kJapaneseUnset);
    if (japanese == 1 && stored != "ja") stored = "ja";
    if (japanese == 0 && stored == "ja") stored = source;
    const std::vector<std::string> offered = engine::Translator::languages();
    if (std::find(offered.begin(), offered.end(), stored) == offered.end()) stored = source;
    engine::Translator::setLanguage(stored);
    return stored;
}

void ShellState::setLanguage(const std::string& language) {
    store()->writeString(kLanguage, language);
    store()->writeInt(kJapanese, language == "ja" ? 1 : 0);
    engine::Translator::setLanguage(language);
    news().announce(ShellNews::Kind::Settings);
}

std::string ShellState::nextLanguage() const {
    const std::vector<std::string> offered = engine::Translator::languages();
    auto at = std::find(offered.begin(), offered.end(), language());
    if (at == offered.end() || ++at == offered.end()) return offered.front();
    return *at;
}

ShellNews& ShellState::news() {
    // Never destroyed: a screen still alive while the process ends (its scene freed after the
    // statics) stops listening to news that is still there.
    static ShellNews* const news = new ShellNews();
    return *news;
}

void ShellState::setJapanese(bool japanese) {
    setLanguage(japanese ? "ja" : engine::Translator::kSourceLanguage);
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
    return language() == "ja";
}

bool ShellState::lessMotion() const {
    const int stored = store()->readInt(kLessMotion, -1);
    return stored < 0 ? systemLessMotion_() : stored != 0;
}

bool ShellState::highContrast() const {
    const int stored = store()->readInt(kHighContrast, -1);
    return stored < 0 ? systemMoreContrast_() : stored != 0;
}

void ShellState::setLessMotion(bool less) {
    store()->writeInt(kLessMotion, less ? 1 : 0);
    news().announce(ShellNews::Kind::Settings);
}

void ShellState::setHighContrast(bool high) {
    store()->writeInt(kHighContrast, high ? 1 : 0);
    news().announce(ShellNews::Kind::Settings);
}

void ShellState::applyLook() {
    highContrastApplied_ = highContrast();
    engine::FileUtils::instance()->setVariant(highContrastApplied_ ? kContrastPictures : "");
    if (engine::Director* director = engine::Director::instance()) {
        if (director->textureCache()) director->textureCache()->reloadFiles();
        engine::Director::requestRedraw();
    }
}

void ShellState::setSystemPreferences(std::function<bool()> lessMotion,
                                      std::function<bool()> moreContrast) {
    systemLessMotion_ = std::move(lessMotion);
    systemMoreContrast_ = std::move(moreContrast);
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

void ShellState::setSystemLocale(std::function<std::string()> locale) {
    systemLocale_ = std::move(locale);
}

void ShellState::setSystemLanguage(std::function<int()> language) {
    setSystemLocale([language] {
        static const struct {
            int language;
            const char* locale;
        } kLocales[] = {
            {engine::kLanguageJapanese, "ja_JP.UTF-8"}, {engine::kLanguageGerman, "de_DE.UTF-8"},
            {engine::kLanguageFrench, "fr_FR.UTF-8"},   {engine::kLanguageSpanish, "es_ES.UTF-8"},
            {engine::kLanguageChinese, "zh_CN.UTF-8"},  {engine::kLanguageKorean, "ko_KR.UTF-8"},
        };
        const int asked = language();
        for (const auto& entry : kLocales) {
            if (entry.language == asked) return std::string(entry.locale);
        }
        return std::string("en_US.UTF-8");
    });
}
