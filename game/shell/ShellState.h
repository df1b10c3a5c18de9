// What the game remembers: settings and progress in the store, and the player's current choices.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/LocalTime.h"

struct LevelEntry;
struct PackInfo;
class MainLayer;
class BoardLayer;

// The process-wide record of the player's choices, through which the screens hand them to one
// another, and the storing of settings and progress records. Every stored value is read from and
// written through the settings store at once; only `progressRecord` is held here, as the
// in-memory copy for the chosen pack and mode. The record's characters and the rules that change
// it are ProgressRecord's (game/puzzle). Main thread only.
class ShellState {
public:
    // The one instance, created empty on first use.
    static ShellState& instance();

    ShellState();

    std::string currentPackName;
    std::string recordKey;
    std::string pageKey;
    // Static catalogue data: plain pointer, never freed.
    const LevelEntry* levelTable = nullptr;
    std::string progressRecord;
    int levelIndex = 0;
    bool challengeMode = false;
    // The most recent level list screen; plain reference, not retained (the scene stack owns it).
    MainLayer* levelListScreen = nullptr;
    // The board screen while one exists; plain reference, not retained.
    BoardLayer* boardScreen = nullptr;

    // Number of levels in `levelTable` (0 when no pack is chosen).
    int levelCount() const;

    // Fills `progressRecord` for `recordKey`, from the store or, for the Basic Pack in Challenge
    // Mode only, from the legacy "record.txt"; a new record otherwise. Stores nothing.
    void loadProgressRecord();
    // Stores `progressRecord` merged, level by level, with the record stored now (another game
    // may have stored one since this one loaded it), and keeps the merged record.
    void saveProgressRecord();

    // Enters a solution of level `level` with `stars` (0 to 3) and saves the record when it
    // changed. True when the next level was unlocked by it.
    bool recordSolution(int level, int stars);

    // Makes the record of the chosen pack and mode new (only the first level open) and stores
    // it in place of the stored one: the only way a record loses solutions.
    void resetProgressRecord();

    // Adds one hint on the first call of each local calendar day, up to 20 hints; once a day
    // however many games start that day.
    void grantDailyHint();

    // Hints the player may spend: the stored count, where a negative one (never stored by the
    // game) counts as none.
    int hintsLeft() const;
    // Takes one hint and stores the count; false, storing nothing, when none is left.
    bool spendHint();

    // Stores the language once, from the system's, when none is stored yet: the catalogue's
    // language the system's locale asks for, English where none fits.
    void ensureLanguageSetting();
    // What the title and the pack list do as they open: the day's hint, then the language.
    void prepareFrontScreen();

    // The language of the texts, one of the catalogues' (engine::Translator::languages()); the
    // stored one, English when it names no catalogue. Reading it makes it the translator's, so
    // every text a screen shows after reading it is in this language.
    std::string language() const;
    // Stores the language (and, as older games read it, whether it is Japanese) and applies it.
    void setLanguage(const std::string& language);
    // The language after `language()` in the catalogues' order, round to the first.
    std::string nextLanguage() const;
    bool isJapanese() const;
    bool soundEnabled() const;

    // "images/" and the stored ball picture's file name; the yellow ball when the stored name is
    // not a plain file name or names no picture in the resources.
    std::string ballImagePath() const;

    // Takes the pack's name, keys (the record key of the mode in force) and level table.
    void choosePack(const PackInfo& pack);

    // Today's local date as year/month/day without leading zeros, such as "2014/8/30".
    std::string todayText() const;
    static std::string dateText(int year, int month, int day);

    // Where the date and the system language come from; tests put fixed ones in.
    void setClock(std::function<engine::LocalTime()> now);
    void setSystemLocale(std::function<std::string()> locale);
    // The same by the platform's language value (engine::Language); a test's shorthand.
    void setSystemLanguage(std::function<int()> language);

private:
    std::function<engine::LocalTime()> now_;
    std::function<std::string()> systemLocale_;
};
