// The stored settings' keys and the defaults their readers use, in one place.
#pragma once

// Every key and default that the game reads from or writes to the settings store. The record
// and page keys of each pack are in the pack table (game/puzzle/Catalogue.cpp), beside the pack
// they belong to.
namespace SettingsKeys {

// Hints left: one a day is added up to `kMostDailyHints`; using one takes one.
constexpr const char* kHints = "nHint";
constexpr int kStartingHints = 10;
constexpr int kMostDailyHints = 20;

// Local date of the last daily hint grant, as ShellState::todayText writes it.
constexpr const char* kLastDay = "lastDay";

// The language of the texts, a catalogue's code ("en", "ja", "de", "zh_CN"). Missing until the
// first start stores the system's language.
constexpr const char* kLanguage = "language";
// 1: Japanese texts; 0: any other language. Written beside kLanguage, as the game has always
// written it; a value that kLanguage does not agree with was written by an older game since, and
// wins (1 Japanese, 0 English).
constexpr const char* kJapanese = "langJpn";
constexpr int kJapaneseUnset = -1;

// 1: sound effects play; 0: silent.
constexpr const char* kSoundEffect = "soundEffect";
constexpr int kSoundEffectDefault = 1;

// 1: quick fades in place of the flips, the particles and the ball's sinking; 0: the motions.
// Missing until changed: the system's preference (a page's prefers-reduced-motion), else 0.
constexpr const char* kLessMotion = "lessMotion";
// 1: the high-contrast look (pictures of images/contrast/ and the strong colours); 0: the usual.
// Missing until changed: the system's preference (a page's prefers-contrast: more), else 0.
constexpr const char* kHighContrast = "highContrast";

// File name of the ball picture under "images/".
constexpr const char* kBallFileName = "ballFileName";
constexpr const char* kDefaultBall = "ball_yellow.png";

// 1 once the lesson of the rules has been finished or skipped: it then no longer opens before a
// level, but stays reachable from the help. Missing (0) on a first start.
constexpr const char* kLessonSeen = "lessonSeen";

// Where the title screen's store link goes; a packager may point it elsewhere.
constexpr const char* kStoreUrl = "storeUrl";
constexpr const char* kDefaultStoreUrl = "https://play.google.com/store/search?q=Tobirando&c=apps";

// The window's client area in screen pixels when it last settled (while full screen, the one it
// goes back to) and 1 when it was full screen. Missing until the window first opens; start-up
// fits them to the monitors connected then.
constexpr const char* kWindowX = "windowX";
constexpr const char* kWindowY = "windowY";
constexpr const char* kWindowWidth = "windowWidth";
constexpr const char* kWindowHeight = "windowHeight";
constexpr const char* kFullScreen = "fullScreen";

// The daily puzzle's record (DailyRecord's text) and endless play's tally (EndlessTally's).
constexpr const char* kDailyRecord = "dailyRecord";
constexpr const char* kEndlessTally = "endlessTally";
// The board and difficulty endless play last offered, by BoardFamilies::id and
// Difficulties::id.
constexpr const char* kEndlessBoard = "endlessBoard";
constexpr const char* kEndlessDifficulty = "endlessDifficulty";

}  // namespace SettingsKeys
