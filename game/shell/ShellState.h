// What the game remembers: settings and progress in the store, and the player's current choices.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/LocalTime.h"
#include "game/shell/ShellNews.h"

struct PackInfo;
class PackSession;

// The process-wide record of the player's choices, through which the screens hand them to one
// another, and the settings they share (hints, language, sound, the ball). It holds no screen:
// screens learn of changes from its announcements (news()). Every stored value is
// read from and written through the settings store at once. The levels in play, their record
// and what they allow are the session's (PackSession); the record's characters and the rules
// that change it are ProgressRecord's (game/puzzle). Main thread only.
class ShellState {
public:
    // The one instance, created empty on first use.
    static ShellState& instance();

    ShellState();

    // The mode the title chose: Challenge Mode, or Relax Mode. Packs chosen later play in it.
    bool challengeMode = false;
    // Where changes of progress and settings are announced to the screens that show them.
    // One for the process, whatever becomes of the state.
    static ShellNews& news();

    // Adds one hint on the first call of each local calendar day, up to 20 hints; once a day
    // however many games start that day.
    void grantDailyHint();

    // Hints the player may spend: the stored count, where a negative one (never stored by the
    // game) counts as none.
    int hintsLeft() const;
    // Takes one hint and stores the count; false, storing nothing, when none is left.
    bool spendHint();

    // Stores the language once, from the system's, when none is stored yet.
    void ensureLanguageSetting();
    // What the title and the pack list do as they open: the day's hint, then the language.
    void prepareFrontScreen();

    bool isJapanese() const;
    bool soundEnabled() const;
    // Store a setting and announce it (ShellNews::Kind::Settings).
    void setJapanese(bool japanese);
    void setSoundEnabled(bool enabled);
    void setBallFileName(const std::string& fileName);

    // "images/" and the stored ball picture's file name; the yellow ball when the stored name is
    // not a plain file name or names no picture in the resources.
    std::string ballImagePath() const;

    // Plays the pack in the mode in force from now on: a new session, whose record is loaded
    // from the store, starting at the level index of the session before (a level list shows it
    // marked; on another pack it may lie outside).
    void choosePack(const PackInfo& pack);
    // Plays `session` from now on (levels from a source other than a pack, a test's own).
    void startSession(std::shared_ptr<PackSession> session);
    // The session in play, shared with the screens that show it; null until one starts.
    const std::shared_ptr<PackSession>& session() const { return session_; }

    // Today's local date as year/month/day without leading zeros, such as "2014/8/30".
    std::string todayText() const;
    static std::string dateText(int year, int month, int day);

    // Where the date and the system language come from; tests put fixed ones in.
    void setClock(std::function<engine::LocalTime()> now);
    void setSystemLanguage(std::function<int()> language);

private:
    std::shared_ptr<PackSession> session_;
    std::function<engine::LocalTime()> now_;
    std::function<int()> systemLanguage_;
};
