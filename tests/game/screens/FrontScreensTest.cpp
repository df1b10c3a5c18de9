// The screens in front of the puzzles: start-up, title, pack list, settings and its dialog,
// driven by mouse and keys in window pixels through the game's own start-up.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include "tests/game/screens/FixedShell.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/MenuItemToggle.h"
#include "engine/nodes/TransitionFlipY.h"
#include "engine/platform/Application.h"
#include "engine/platform/BitmapDC.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/PlatformKeys.h"
#include "engine/platform/Translator.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/AppDelegate.h"
#include "game/puzzle/Catalogue.h"
#include "game/screens/ConfirmLayer.h"
#include "game/screens/HelpLayer.h"
#include "game/screens/LessonLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/Notice.h"
#include "game/screens/PackLayer.h"
#include "game/screens/SettingsLayer.h"
#include "game/screens/TopLayer.h"
#include "game/shell/GameWindow.h"
#include "game/shell/PackLevels.h"
#include "game/shell/PackSession.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/harness/FakeUrlOpener.h"
#include "tests/harness/PrivateSettingsFolder.h"
#include "tests/harness/TestHarness.h"

namespace {

// The pack the session in play plays.
const PackLevels& chosenPack() {
    static const PackLevels none(*Catalogue::pack(0), true);
    const auto& session = ShellState::instance().session();
    const auto* pack = session ? dynamic_cast<const PackLevels*>(&session->source()) : nullptr;
    EXPECT_NE(pack, nullptr) << "no pack chosen";
    return pack ? *pack : none;
}

using engine::Node;
using harness::TestHarness;

// The harness's default window shows the game's design area at the game's frame rate, so every
// screen test sees the game's screens.
constexpr TestHarness::Options kHarnessWindow{};
static_assert(kHarnessWindow.designWidth == GameWindow::kDesignWidth &&
                  kHarnessWindow.designHeight == GameWindow::kDesignHeight &&
                  kHarnessWindow.frameInterval == GameWindow::kFrameInterval,
              "the test harness's default window differs from the game's");

const auto* const kSettingsFolder =
    ::testing::AddGlobalTestEnvironment(new harness::PrivateSettingsFolder);

engine::UserDefault* store() {
    return engine::UserDefault::instance();
}

// The settings file's bytes, and its inode: every write replaces the file, so an unchanged
// inode means nothing was written.
struct StoredFile {
    std::string bytes;
    ino_t inode = 0;
    bool operator==(const StoredFile& other) const {
        return bytes == other.bytes && inode == other.inode;
    }
};
StoredFile storedFile() {
    StoredFile file;
    std::ifstream in(store()->path(), std::ios::binary);
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    struct stat info;
    if (::stat(store()->path().c_str(), &info) == 0) file.inode = info.st_ino;
    return file;
}

// Sets the locale variables for one case and puts them back afterwards.
class SystemLocale {
public:
    explicit SystemLocale(const char* locale) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LC_ALL", locale, 1);
    }
    ~SystemLocale() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(kNames[i]);
            }
        }
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

template <typename T>
void collect(Node* node, std::vector<T*>& found) {
    if (!node) return;
    if (T* match = dynamic_cast<T*>(node)) found.push_back(match);
    // A switch keeps its other choices out of the tree; they are part of the screen too.
    if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(node)) {
        for (engine::MenuItem* choice : toggle->choices()) {
            if (choice->parent() != toggle) collect(choice, found);
        }
    }
    for (Node* child : node->children())
        collect(child, found);
}

template <typename T>
std::vector<T*> all(Node* root) {
    std::vector<T*> found;
    collect(root, found);
    return found;
}

std::string textOf(Node* node) {
    auto* text = dynamic_cast<engine::TextLabel*>(node);
    return text ? text->text() : "";
}

// The game as it starts: the application delegate's own start-up on the harness's window, with a
// fixed date, an English system and a stand-in for the desktop's URL opener (so no test can
// bring up a real browser).
class Game {
public:
    explicit Game(const TestHarness::Options& options = TestHarness::Options()) : harness(options) {
        screens_test::startFixedShell();
        opener.hideOtherPrograms();
        opener.release();
    }

    // Runs AppDelegate::onLaunched on the open window and steps until the title shows.
    bool launch() {
        if (!harness.ok() || !application.onLaunched()) return false;
        harness.director()->frameStep();
        harness.step();
        return true;
    }

    engine::Director* director() { return harness.director(); }
    engine::Scene* running() { return director()->runningScene(); }
    std::size_t stackDepth() { return director()->sceneStack().size(); }
    // The one screen of that kind in the running scene, or nothing.
    template <typename T>
    T* screen() {
        std::vector<T*> found = all<T>(running());
        return found.size() == 1 ? found[0] : nullptr;
    }

    // Long enough for a flip (1 s) to finish.
    void settle() { harness.steps(20); }

    // Where the cursor is over a point in design units: through the draw area into framebuffer
    // pixels (y downwards), then into the window's own units, which are points where a
    // high-density desktop counts so.
    engine::Vec2 windowPoint(const engine::Vec2& design) const {
        const engine::GLView* view = harness.view();
        const engine::Vec2 at = framePoint(design);
        return engine::Vec2(at.x * view->input().windowSize().width / view->frameSize().width,
                            at.y * view->input().windowSize().height / view->frameSize().height);
    }
    // The framebuffer pixel (y downwards) a point in design units is drawn at.
    engine::Vec2 framePoint(const engine::Vec2& design) const {
        const engine::GLView* view = harness.view();
        const engine::Rect& area = view->drawArea();
        return engine::Vec2(
            area.origin.x + design.x * view->scaleX(),
            area.origin.y + (view->designSize().height - design.y) * view->scaleY());
    }
    // Design position of a node's centre.
    static engine::Vec2 centre(Node* node) {
        const engine::Size size = node->contentSize();
        return node->localToWorld(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tap(Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(centre(node));
    }
    void tapAt(const engine::Vec2& design) {
        const engine::Vec2 at = windowPoint(design);
        harness.mouseDown(at.x, at.y);
        harness.mouseUp(at.x, at.y);
        harness.step();
    }
    // The text item on screen that shows exactly this text, or nothing.
    engine::MenuItemLabel* item(const std::string& text) {
        for (engine::MenuItemLabel* candidate : all<engine::MenuItemLabel>(running())) {
            if (candidate->isRunning() && textOf(candidate->label()) == text) return candidate;
        }
        return nullptr;
    }
    void tapText(const std::string& text) {
        engine::MenuItemLabel* found = item(text);
        ASSERT_NE(found, nullptr) << "no item \"" << text << "\" on screen";
        tap(found);
    }
    engine::LabelTTF* label(const std::string& text) {
        for (engine::LabelTTF* candidate : all<engine::LabelTTF>(running())) {
            if (candidate->text() == text) return candidate;
        }
        return nullptr;
    }

    // From the title: the mode, then the pack; its level list shows.
    void openPack(const std::string& mode, const std::string& pack) {
        tapText(mode);
        settle();
        tapText(pack);
        settle();
    }
    // Presses the title's language item until it shows `item` (it goes round every language).
    void chooseLanguage(const std::string& item) {
        for (std::size_t i = 0; i <= engine::Translator::languages().size(); ++i) {
            if (this->item(item)) return;
            engine::MenuItemLabel* language = nullptr;
            for (engine::MenuItemLabel* candidate : all<engine::MenuItemLabel>(running())) {
                const std::string text = textOf(candidate->label());
                if (candidate->isRunning() && text.rfind("【", 0) == 0) language = candidate;
            }
            ASSERT_NE(language, nullptr) << "no language item on screen";
            tap(language);
        }
        ADD_FAILURE() << "the language item never showed " << item;
    }
    // What the level list's gear does: the settings screen flips in above it.
    void openSettings() {
        engine::Scene* scene = engine::Scene::create();
        scene->attachChild(SettingsLayer::create());
        director()->stackScene(
            engine::TransitionFlipY::create(1.0f, scene, engine::FlipOrientation::Forward));
        settle();
    }

    [[nodiscard]] bool save(const std::string& name) const { return harness.saveFramebuffer(name); }

    // Declared first, so it outlives the director as the process entry's does.
    AppDelegate application;
    TestHarness harness;
    harness::FakeUrlOpener opener;
};

class FrontScreens : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove(store()->path()); }
    void TearDown() override {
        game.reset();
        std::filesystem::remove(store()->path());
    }

    // A new game (the previous one ends first); `beforeLaunch` runs between the window's opening
    // and the start-up.
    Game& start(const TestHarness::Options& options = TestHarness::Options(),
                const std::function<void()>& beforeLaunch = {}) {
        game.reset();
        game = std::make_unique<Game>(options);
        if (!game->harness.ok()) {
            ADD_FAILURE() << (TestHarness::displayExpected() ? "the window could not be opened"
                                                             : "no display (run under xvfb-run)");
            return *game;
        }
        if (beforeLaunch) beforeLaunch();
        EXPECT_TRUE(game->launch());
        return *game;
    }
    // Only when the start succeeded can the rest of a test do anything.
    bool started() const { return game && game->harness.ok() && game->running(); }

    std::unique_ptr<Game> game;
};

// Every text of the screen is drawn with real glyphs: the rasteriser, given each label's text,
// font and size, finds a glyph for every character. Returns how many texts hold Japanese.
int expectRealGlyphs(Node* root) {
    int japanese = 0;
    for (engine::Label* text : all<engine::Label>(root)) {
        engine::TextBitmap bitmap;
        EXPECT_TRUE(engine::BitmapDC::instance().renderText(
            text->text(), text->faceName(), static_cast<int>(text->faceSize()), 0, 0,
            engine::BitmapDC::alignmentCode(engine::TextHAlignment::Center,
                                            engine::TextVAlignment::Top),
            bitmap))
            << text->text();
        EXPECT_EQ(engine::BitmapDC::instance().lastUnknownGlyphs(), 0) << text->text();
        bool hasJapanese = false;
        for (unsigned char c : text->text())
            hasJapanese |= c >= 0xE3;  // lead byte of kana, kanji and full-width forms
        japanese += hasJapanese;
    }
    return japanese;
}

// ---- Start-up and the title screen ----

TEST_F(FrontScreens, FirstRunTakesTheSystemLanguageAndTheDailyHint) {
    struct Case {
        const char* locale;
        int storedLanguage;
        const char* title;
        const char* relax;
        const char* challenge;
        const char* store;
        const char* languageItem;
        const char* frame;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", 1, "とびらんど", "リラックス モード", "チャレンジ モード", "Android 版",
         "【日本語】", "front-title-ja.png"},
        {"en_GB.UTF-8", 0, "Tobirando", "Relax Mode", "Challenge Mode", "Android version",
         "【English】", "front-title-en.png"},
        {"de_DE.UTF-8", 0, "Tobirando", "Entspannt", "Herausforderung", "Android-Version",
         "【Deutsch】", nullptr},
        {"zh_CN.UTF-8", 0, "Tobirando", "休闲模式", "挑战模式", "Android 版", "【简体中文】",
         nullptr},
        // A language without a catalogue, and no language at all, start in English.
        {"pt_BR.UTF-8", 0, "Tobirando", "Relax Mode", "Challenge Mode", "Android version",
         "【English】", nullptr},
        {"C", 0, "Tobirando", "Relax Mode", "Challenge Mode", "Android version", "【English】",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        std::filesystem::remove(store()->path());
        SystemLocale locale(c.locale);
        // The system language as the application reads it from the environment.
        Game& g = start(TestHarness::Options(), [] {
            ShellState::instance().setSystemLocale(
                [] { return engine::Application::instance()->localeName(); });
        });
        if (!started()) return;
        EXPECT_EQ(store()->readInt(SettingsKeys::kJapanese, -1), c.storedLanguage);
        EXPECT_EQ(store()->readInt(SettingsKeys::kHints, 0), 11) << "the daily hint";
        EXPECT_EQ(store()->readString(SettingsKeys::kLastDay), "2015/1/5");
        EXPECT_NE(g.label(c.title), nullptr);
        // The version the project is built as, not one written in the screen.
        EXPECT_NE(g.label(std::string("version ") + TOBIRANDO_VERSION), nullptr);
        // The window's title is in the language shown too.
        EXPECT_EQ(g.harness.view()->title(), c.title);
        // Relax Mode at the top, the language item at the bottom.
        std::vector<engine::MenuItemLabel*> items = {g.item(c.relax), g.item(c.challenge),
                                                     g.item(c.store), g.item(c.languageItem)};
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_NE(items[i], nullptr) << i;
            EXPECT_NEAR(Game::centre(items[i]).x, 400, 0.5) << i;
            if (i > 0) {
                EXPECT_LT(Game::centre(items[i]).y, Game::centre(items[i - 1]).y) << i;
            }
        }
        EXPECT_GT(expectRealGlyphs(g.running()), 0);
        if (c.frame) {
            EXPECT_TRUE(g.save(c.frame));
        }
    }
}

// The window may have any size: every button of the screens in front of the puzzles is hit by a
// tap on it, and opens what it should, in tall, wide, square and odd windows, and on a
// high-density desktop that counts the window in points and its framebuffer in pixels.
TEST_F(FrontScreens, EveryButtonOpensWhatItShouldAtAnyWindowSize) {
    struct Case {
        const char* what;
        float width, height;   // framebuffer pixels
        float pixelsPerPoint;  // 2: the cursor comes in points
    };
    const Case cases[] = {
        {"tall", 400, 900, 1}, {"wide", 1000, 640, 1},         {"square", 700, 700, 1},
        {"odd", 333, 517, 1},  {"high density", 800, 1280, 2},
    };
    const std::vector<std::string> packs = {"Basic Pack",     "5x4 Pack",       "5x5-2 Pack",
                                            "Slash 4x4 Pack", "Slash 5x4 Pack", "Slash 5x5 Pack"};
    const engine::Vec2 cornerBack(67, 1213);
    const engine::Vec2 listGear(733, 1213);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(store()->path());
        TestHarness::Options options;
        options.windowWidth = c.width;
        options.windowHeight = c.height;
        Game& g = start(options);
        if (!started()) return;
        if (c.pixelsPerPoint != 1) {
            engine::DesktopWindow::current()->handleWindowSize(
                static_cast<int>(c.width / c.pixelsPerPoint),
                static_cast<int>(c.height / c.pixelsPerPoint));
        }

        // The title: the language round to Japanese and on back to English, the store link, the
        // modes.
        g.chooseLanguage("【日本語】");
        EXPECT_NE(g.label("とびらんど"), nullptr) << "the language did not switch";
        g.chooseLanguage("【English】");
        EXPECT_NE(g.label("Tobirando"), nullptr);
        g.tapText("Android version");
        EXPECT_EQ(g.opener.arguments(), std::vector<std::string>{SettingsKeys::kDefaultStoreUrl});
        g.tapText("Relax Mode");
        g.settle();
        ASSERT_NE(g.screen<PackLayer>(), nullptr) << "Relax Mode opened no pack list";
        EXPECT_FALSE(ShellState::instance().challengeMode);
        g.tap(g.screen<PackLayer>()->backItem());
        g.harness.step();
        ASSERT_NE(g.screen<TopLayer>(), nullptr) << "the arrow did not go back to the title";
        g.tapText("Challenge Mode");
        g.settle();
        ASSERT_NE(g.screen<PackLayer>(), nullptr) << "Challenge Mode opened no pack list";
        EXPECT_TRUE(ShellState::instance().challengeMode);

        // Every pack opens its level list, whose arrow comes back.
        for (const std::string& pack : packs) {
            g.tapText(pack);
            g.settle();
            ASSERT_NE(g.screen<MainLayer>(), nullptr) << pack << " opened no level list";
            EXPECT_EQ(ShellState::instance().session()->name(), pack);
            g.tapAt(cornerBack);
            g.harness.step();
            ASSERT_NE(g.screen<PackLayer>(), nullptr) << "no way back from " << pack;
        }

        // The settings, from a level list's gear, and back.
        g.tapText("Basic Pack");
        g.settle();
        g.tapAt(listGear);
        g.settle();
        ASSERT_NE(g.screen<SettingsLayer>(), nullptr) << "the gear opened no settings";
        g.tapText("Back");
        g.settle();
        EXPECT_NE(g.screen<MainLayer>(), nullptr) << "Back did not leave the settings";
        if (c.pixelsPerPoint == 1 && c.width == 1000) {
            EXPECT_TRUE(g.save("front-wide.png"));
        }
    }
}

TEST_F(FrontScreens, StartUpSetsTheDesignAreaFrameRateAndTitleScene) {
    // A harness set up otherwise, so the start-up has to set each of them itself.
    TestHarness::Options other;
    other.designWidth = 400;
    other.designHeight = 640;
    other.frameInterval = 1.0 / 15.0;
    Game& g = start(other);
    if (!started()) return;
    EXPECT_EQ(g.harness.view()->designSize(), engine::Size(800, 1280));
    EXPECT_EQ(g.director()->viewableSize(), engine::Size(800, 1280));
    EXPECT_EQ(g.director()->viewableOrigin(), engine::Vec2(0, 0));
    EXPECT_DOUBLE_EQ(g.director()->frameInterval(), 1.0 / 60.0);
    EXPECT_EQ(g.application.frameIntervalTicks(), 16666666);
    EXPECT_FALSE(g.director()->statisticsShown());
    EXPECT_EQ(g.stackDepth(), 1u);
    EXPECT_NE(g.screen<TopLayer>(), nullptr);

    // A listener over the whole title that only watches.
    std::vector<engine::Vec2> touches;
    Node* watcher = Node::create();
    g.running()->attachChild(watcher, 10);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->whenBegan = [&touches](engine::Touch* touch, engine::Event*) {
        touches.push_back(touch->location());
        return false;
    };
    g.director()->eventDispatcher()->addListenerForNode(listener, watcher);
    g.harness.mouseDown(200, 320);
    g.harness.mouseMove(2, 2);  // lifted away from every item
    g.harness.mouseUp(2, 2);
    g.harness.step();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].x, 400, 0.01);
    EXPECT_NEAR(touches[0].y, 640, 0.01);
    EXPECT_EQ(g.stackDepth(), 1u);
}

TEST_F(FrontScreens, LanguageSwitchRewritesTheTitleInPlaceAndIsStoredEachTime) {
    Game& g = start();
    if (!started()) return;
    engine::LabelTTF* title = g.label("Tobirando");
    ASSERT_NE(title, nullptr);
    const engine::Vec2 titleAt = title->position();
    struct Shown {
        engine::MenuItemLabel* item;
        engine::Vec2 at;
    };
    std::vector<Shown> before;
    for (const char* text : {"Relax Mode", "Challenge Mode", "【English】"}) {
        ASSERT_NE(g.item(text), nullptr) << text;
        before.push_back({g.item(text), g.item(text)->position()});
    }

    // Each press shows the next language of the catalogues, by code, and round to English.
    struct Step {
        const char* press;
        const char* language;
        int stored;
        const char* title;
        const char* texts[3];
    };
    const Step steps[] = {
        {"【English】", "de", 0, "Tobirando", {"Entspannt", "Herausforderung", "【Deutsch】"}},
        {"【Deutsch】", "es", 0, "Tobirando", {"Modo relax", "Modo desafío", "【Español】"}},
        {"【Español】", "fr", 0, "Tobirando", {"Mode détente", "Mode défi", "【Français】"}},
        {"【Français】",
         "ja",
         1,
         "とびらんど",
         {"リラックス モード", "チャレンジ モード", "【日本語】"}},
        {"【日本語】", "zh_CN", 0, "Tobirando", {"休闲模式", "挑战模式", "【简体中文】"}},
        {"【简体中文】", "en", 0, "Tobirando", {"Relax Mode", "Challenge Mode", "【English】"}},
    };
    ASSERT_EQ(engine::Translator::languages().size(), std::size(steps));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        g.tapText(s.press);
        EXPECT_EQ(store()->readString(SettingsKeys::kLanguage), s.language);
        EXPECT_EQ(store()->readInt(SettingsKeys::kJapanese, -1), s.stored);
        EXPECT_EQ(title->text(), s.title);
        EXPECT_EQ(title->position(), titleAt);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(textOf(before[i].item->label()), s.texts[i]);
            EXPECT_EQ(before[i].item->position(), before[i].at) << "keeps its centre";
        }
    }
    EXPECT_EQ(g.stackDepth(), 1u);
}

TEST_F(FrontScreens, StoreLinkHandsTheStoredAddressToTheOpenerAsOneArgument) {
    struct Case {
        const char* stored;  // nothing stored: the default
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, SettingsKeys::kDefaultStoreUrl},
        {"https://example.com/app page?q=\"Tobi rando\"&x='1';rm -rf $HOME;`id`|cat",
         "https://example.com/app page?q=\"Tobi rando\"&x='1';rm -rf $HOME;`id`|cat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::filesystem::remove(store()->path());
        if (c.stored) store()->writeString(SettingsKeys::kStoreUrl, c.stored);
        Game& g = start();
        if (!started()) return;
        engine::Scene* title = g.running();
        g.tapText("Android version");
        EXPECT_EQ(g.opener.arguments(), std::vector<std::string>{c.expected});
        g.harness.step();
        EXPECT_EQ(g.running(), title);
        EXPECT_EQ(g.stackDepth(), 1u);
        // The press is answered on screen.
        Notice* notice = Notice::shownIn(title);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text(), "Opening the store page in your browser…");
    }
}

TEST_F(FrontScreens, AMouseOverATitleButtonLightsIt) {
    Game& g = start();
    if (!started()) return;
    engine::MenuItemLabel* relax = g.item("Relax Mode");
    ASSERT_NE(relax, nullptr);
    // Just inside the item's box, beside its text: black until the pointer comes.
    const engine::Vec2 corner = relax->localToWorld(engine::Vec2(2, 2));
    const engine::Vec2 pixel = g.framePoint(corner);
    auto brightness = [&] {
        const engine::Color4B p =
            g.harness.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        return p.r + p.g + p.b;
    };
    EXPECT_LT(brightness(), 30);
    const engine::Vec2 over = g.windowPoint(Game::centre(relax));
    g.harness.mouseMove(over.x, over.y);
    g.harness.step();
    EXPECT_GT(brightness(), 90) << "a pale plate behind the button";
    EXPECT_TRUE(g.save("front-title-hover.png"));
    EXPECT_EQ(g.stackDepth(), 1u) << "hovering opens nothing";
    const engine::Vec2 away = g.windowPoint(engine::Vec2(400, 100));
    g.harness.mouseMove(away.x, away.y);
    g.harness.step();
    EXPECT_LT(brightness(), 30);
}

TEST_F(FrontScreens, StoreLinkSaysSoWhenNoBrowserCanBeStarted) {
    Game& g = start();
    if (!started()) return;
    // No opener anywhere on the way.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "no-opener-here";
    std::filesystem::create_directories(empty);
    ::setenv("PATH", empty.c_str(), 1);
    g.tapText("Android version");
    g.harness.step();
    Notice* notice = Notice::shownIn(g.running());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "No web browser could be opened here.");
    EXPECT_TRUE(g.save("front-store-no-browser.png"));
    // It goes by itself.
    g.harness.steps(60);
    EXPECT_EQ(Notice::shownIn(g.running()), nullptr);
}

// ---- The lesson ----

TEST_F(FrontScreens, TheTitlesHelpButtonLeadsToTheRulesAndTheLessonPlayedToItsEnd) {
    Game& g = start();
    if (!started()) return;
    TopLayer* title = g.screen<TopLayer>();
    ASSERT_NE(title, nullptr);
    g.tap(title->helpItem());
    HelpLayer* help = g.screen<HelpLayer>();
    ASSERT_NE(help, nullptr) << "the round ? opens the help";
    EXPECT_NE(g.label("Rules"), nullptr);
    EXPECT_NE(g.label("Controls"), nullptr);
    g.tap(help->lessonLabel());
    g.settle();
    LessonLayer* lesson = g.screen<LessonLayer>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(g.screen<HelpLayer>(), nullptr) << "the help closed behind it";
    EXPECT_EQ(g.stackDepth(), 2u);

    // A stroke from the cell in `row` (1 at the bottom), `column`, one cell's width long.
    auto stroke = [&](int row, int column, Direction d) {
        const BoardGeometry& geometry = lesson->geometry();
        const engine::Vec2 from = geometry.cellCentre(column + row * geometry.stride);
        const float reach = geometry.cellSize.width;
        const engine::Vec2 to = from + engine::Vec2(d == Direction::Right  ? reach
                                                    : d == Direction::Left ? -reach
                                                                           : 0,
                                                    d == Direction::Up     ? reach
                                                    : d == Direction::Down ? -reach
                                                                           : 0);
        const engine::Vec2 a = g.windowPoint(from);
        const engine::Vec2 b = g.windowPoint(to);
        g.harness.drag(a.x, a.y, b.x, b.y);
        g.settle();
        g.settle();
    };
    auto status = [&] { return lesson->statusLabel()->text(); };

    // Slide: Next says why it does nothing until the board is won.
    EXPECT_EQ(status(), "Swipe the ball to the right.");
    g.tap(lesson->nextItem());
    ASSERT_NE(Notice::shownIn(g.running()), nullptr);
    EXPECT_EQ(lesson->lesson().step(), Lesson::Step::Slide);
    EXPECT_TRUE(g.save("front-lesson-slide.png"));
    stroke(1, 1, Direction::Right);
    EXPECT_EQ(status(), "Well done!");
    g.harness.keyTap(engine::KeyCode::Enter);
    g.harness.step();

    // Hole: straight at it the ball slides over, and the line says so.
    ASSERT_EQ(lesson->lesson().step(), Lesson::Step::Hole);
    stroke(2, 1, Direction::Right);
    EXPECT_EQ(status(), "It slid over the hole. Restart, and move a block first.");
    EXPECT_TRUE(g.save("front-lesson-slid-over.png"));
    g.tapText("Restart");
    stroke(1, 3, Direction::Up);
    stroke(2, 1, Direction::Right);
    EXPECT_EQ(status(), "Well done!");
    g.tap(lesson->nextItem());

    // Slash, by the keyboard alone: the cursor starts on the ball; Shift+Right pushes it.
    ASSERT_EQ(lesson->lesson().step(), Lesson::Step::Slash);
    EXPECT_TRUE(g.save("front-lesson-slash.png"));
    g.harness.keyTap(engine::KeyCode::RightArrow, engine::kModifierShift);
    g.settle();
    g.settle();
    EXPECT_EQ(status(), "Well done!");
    g.harness.keyTap(engine::KeyCode::PageDown);
    g.harness.step();
    ASSERT_EQ(lesson->lesson().step(), Lesson::Step::Scoring);
    EXPECT_TRUE(g.save("front-lesson-scoring.png"));
    EXPECT_EQ(store()->readInt(SettingsKeys::kLessonSeen, 0), 0);
    g.tapText("Play");
    g.settle();
    EXPECT_EQ(store()->readInt(SettingsKeys::kLessonSeen, 0), 1);
    EXPECT_EQ(g.stackDepth(), 1u) << "back to the title it was opened over";
}

TEST_F(FrontScreens, TheLessonIsSkippedByItsButtonOrEscapeInEitherLanguage) {
    struct Case {
        bool japanese;
        bool escape;
        const char* skip;
        const char* frame;
    };
    const Case cases[] = {
        {false, true, "Skip", nullptr},
        {true, false, "スキップ", "front-lesson-ja.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skip);
        std::filesystem::remove(store()->path());
        store()->writeInt(SettingsKeys::kJapanese, c.japanese ? 1 : 0);
        Game& g = start();
        if (!started()) return;
        g.harness.keyTap(engine::KeyCode::F1);
        g.harness.step();
        g.harness.type(U'l');
        g.settle();
        ASSERT_NE(g.screen<LessonLayer>(), nullptr) << "L in the help";
        EXPECT_EQ(expectRealGlyphs(g.screen<LessonLayer>()) > 0, c.japanese);
        if (c.frame) {
            EXPECT_TRUE(g.save(c.frame));
        }
        if (c.escape) {
            g.harness.keyTap(engine::KeyCode::Escape);
        } else {
            g.tapText(c.skip);
        }
        g.settle();
        EXPECT_EQ(g.stackDepth(), 1u);
        EXPECT_EQ(store()->readInt(SettingsKeys::kLessonSeen, 0), 1);
    }
}

// ---- The pack list ----

TEST_F(FrontScreens, PackListOffersSixPacksUnderTheModeWithTheArrowBackToTheTitle) {
    Game& g = start();
    if (!started()) return;
    g.tapText("Relax Mode");
    g.settle();
    PackLayer* packs = g.screen<PackLayer>();
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(g.stackDepth(), 2u);
    EXPECT_NE(g.label("Relax Mode"), nullptr);

    std::vector<std::string> names;
    float previousY = 1280;
    for (engine::MenuItemLabel* entry : all<engine::MenuItemLabel>(packs)) {
        names.push_back(textOf(entry->label()));
        EXPECT_NEAR(Game::centre(entry).x, 400, 0.5) << names.back();
        EXPECT_LT(Game::centre(entry).y, previousY) << names.back();
        previousY = Game::centre(entry).y;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Basic Pack", "5x4 Pack", "5x5-2 Pack", "Slash 4x4 Pack",
                                        "Slash 5x4 Pack", "Slash 5x5 Pack"}));

    // The arrow covers the top-left square of a sixth of the width.
    engine::MenuItemImage* back = packs->backItem();
    ASSERT_NE(back, nullptr);
    const engine::Vec2 corner = back->localToWorld(engine::Vec2(0, 0));
    const engine::Vec2 far =
        back->localToWorld(engine::Vec2(back->contentSize().width, back->contentSize().height));
    EXPECT_NEAR(corner.x, 0, 0.01);
    EXPECT_NEAR(far.x, 800.0 / 6, 0.01);
    EXPECT_NEAR(corner.y, 1280 - 800.0 / 6, 0.01);
    EXPECT_NEAR(far.y, 1280, 0.01);
    EXPECT_TRUE(g.save("front-packs.png"));

    g.tap(back);
    g.harness.step();
    EXPECT_EQ(g.stackDepth(), 1u);
    EXPECT_NE(g.screen<TopLayer>(), nullptr);
    EXPECT_EQ(g.screen<PackLayer>(), nullptr);
}

TEST_F(FrontScreens, ModeThenPackChoosesThatPacksRecordForThatMode) {
    struct Case {
        const char* mode;
        const char* pack;
        const char* recordKey;
        const char* pageKey;
    };
    const Case cases[] = {
        {"Challenge Mode", "Basic Pack", "recBasicPack", "lpBasicPack"},
        {"Relax Mode", "Basic Pack", "recBasicPackRelax", "lpBasicPack"},
        {"Challenge Mode", "5x5-2 Pack", "rec5x5_2Pack", "lp5x5_2Pack"},
        {"Relax Mode", "Slash 5x5 Pack", "recSlashPackRelax", "lpSlashPack"},
        {"Challenge Mode", "Slash 4x4 Pack", "recSlash4x4Pack", "lpSlashPack"},
    };
    Game& g = start();
    if (!started()) return;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.pack);
        g.openPack(c.mode, c.pack);
        const ShellState& state = ShellState::instance();
        EXPECT_EQ(chosenPack().recordKey(), c.recordKey);
        EXPECT_EQ(chosenPack().legacyPageKey(), c.pageKey);
        EXPECT_EQ(chosenPack().pageKey(), std::string(c.recordKey) + "Page");
        EXPECT_EQ(state.session()->name(), c.pack);
        EXPECT_EQ(&chosenPack().pack(), Catalogue::findPack(c.pack));
        EXPECT_EQ(g.stackDepth(), 3u);
        EXPECT_NE(g.screen<MainLayer>(), nullptr);

        // The level list's back button, then the pack list's arrow: the title again.
        g.director()->unstackScene();
        g.harness.step();
        ASSERT_NE(g.screen<PackLayer>(), nullptr);
        g.tap(g.screen<PackLayer>()->backItem());
        g.harness.step();
        ASSERT_NE(g.screen<TopLayer>(), nullptr);
    }
    // Each pack list was created anew and granted nothing more on the same day.
    EXPECT_EQ(store()->readInt(SettingsKeys::kHints, 0), 11);
}

TEST_F(FrontScreens, PackListCreatedAfterALanguageSwitchSpeaksTheNewLanguage) {
    Game& g = start();
    if (!started()) return;
    g.tapText("Challenge Mode");
    g.settle();
    EXPECT_NE(g.label("Challenge Mode"), nullptr);
    g.tap(g.screen<PackLayer>()->backItem());
    g.harness.step();

    g.chooseLanguage("【日本語】");
    g.tapText("チャレンジ モード");
    g.settle();
    PackLayer* packs = g.screen<PackLayer>();
    ASSERT_NE(packs, nullptr);
    EXPECT_NE(g.label("チャレンジ モード"), nullptr);
    EXPECT_GT(expectRealGlyphs(packs), 0);
    EXPECT_TRUE(g.save("front-packs-ja.png"));
}

// ---- Settings and the confirmation dialog ----

// Each record of every pack and mode, stored before the game starts.
std::map<std::string, std::string> seedRecords() {
    std::map<std::string, std::string> records;
    for (int i = 0; i < Catalogue::kPackCount; ++i) {
        const PackInfo* pack = Catalogue::pack(i);
        records[pack->challengeRecordKey] = "32" + std::to_string(i) + "=--";
        records[pack->relaxRecordKey] = "33" + std::to_string(i) + "=-";
    }
    for (const auto& [key, record] : records)
        store()->writeString(key, record);
    return records;
}

bool isMidGrey(const engine::Color4B& p) {
    auto near = [](int v) { return v >= 126 && v <= 129; };
    return near(p.r) && near(p.g) && near(p.b);
}

TEST_F(FrontScreens, SettingsShowBackClearBallAndSoundInEitherLanguage) {
    struct Case {
        bool japanese;
        const char* back;
        const char* clear;
        const char* sound;
        const char* dialogTitle;
        const char* question;
        const char* no;
        const char* yes;
        const char* frames[2];
    };
    const Case cases[] = {
        {false,
         "Back",
         "Clear Progress",
         "Sound ON",
         "Clear Progress",
         "Clear every solution and star of\n5x4 Pack, Challenge Mode? This cannot be undone.",
         "No",
         "Yes",
         {"front-settings-en.png", "front-confirm-en.png"}},
        {true,
         "戻る",
         "進捗クリア",
         "効果音 ON",
         "進捗クリア",
         "この記録をすべて消去しますか？\n5x4 パック・チャレンジ モード\n元には戻せません。",
         "いいえ",
         "はい",
         {"front-settings-ja.png", "front-confirm-ja.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        std::filesystem::remove(store()->path());
        store()->writeInt(SettingsKeys::kJapanese, c.japanese ? 1 : 0);
        Game& g = start();
        if (!started()) return;
        // The dialog names the pack and mode whose record it clears.
        ShellState::instance().challengeMode = true;
        ShellState::instance().choosePack(*Catalogue::findPack("5x4 Pack"));
        g.openSettings();
        SettingsLayer* settings = g.screen<SettingsLayer>();
        ASSERT_NE(settings, nullptr);

        // Back in the top-left corner, a quarter of its height in from both edges.
        engine::MenuItemLabel* back = g.item(c.back);
        ASSERT_NE(back, nullptr);
        const engine::Size size = back->contentSize();
        EXPECT_NEAR(back->localToWorld(engine::Vec2(0, 0)).x, size.height / 4, 0.01);
        EXPECT_NEAR(back->localToWorld(engine::Vec2(0, size.height)).y, 1280 - size.height / 4,
                    0.01);
        // The clear item, the ball and the sound switch, centred and stacked in this order.
        engine::MenuItemLabel* clear = g.item(c.clear);
        ASSERT_NE(clear, nullptr);
        ASSERT_NE(g.item(c.sound), nullptr);
        const float clearY = Game::centre(clear).y;
        const float ballY = Game::centre(settings->ballToggle()).y;
        const float soundY = Game::centre(settings->soundToggle()).y;
        EXPECT_GT(clearY, ballY);
        EXPECT_GT(ballY, soundY);
        EXPECT_NEAR(Game::centre(settings->ballToggle()).x, 400, 0.5);
        // The ball picture covers a sixth of the width.
        engine::MenuItem* picture = settings->ballToggle()->chosenItem();
        ASSERT_NE(picture, nullptr);
        const engine::Vec2 ballFrom = picture->localToWorld(engine::Vec2(0, 0));
        const engine::Vec2 ballTo = picture->localToWorld(
            engine::Vec2(picture->contentSize().width, picture->contentSize().height));
        EXPECT_NEAR(ballTo.x - ballFrom.x, 800.0 / 6, 0.01);
        EXPECT_NEAR(ballTo.y - ballFrom.y, 800.0 / 6, 0.01);
        EXPECT_EQ(expectRealGlyphs(settings) > 0, c.japanese);
        EXPECT_TRUE(g.save(c.frames[0]));

        g.tapText(c.clear);
        ConfirmLayer* dialog = settings->confirmDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parent(), settings->parent()) << "a sibling over the settings";
        EXPECT_NE(g.label(c.dialogTitle), nullptr);
        EXPECT_NE(g.label(c.question), nullptr);
        ASSERT_NE(g.item(c.no), nullptr);
        ASSERT_NE(g.item(c.yes), nullptr);
        EXPECT_NEAR(Game::centre(g.item(c.no)).x, 240, 0.01);
        EXPECT_NEAR(Game::centre(g.item(c.yes)).x, 560, 0.01);
        EXPECT_NEAR(Game::centre(g.item(c.yes)).y, 448, 0.01);
        EXPECT_EQ(expectRealGlyphs(dialog) > 0, c.japanese);
        g.harness.step();
        // The box is mid grey from (80, 320) to (720, 960); the settings show around it.
        EXPECT_TRUE(isMidGrey(g.harness.pixel(45, 175)));
        EXPECT_TRUE(isMidGrey(g.harness.pixel(355, 465)));
        EXPECT_FALSE(isMidGrey(g.harness.pixel(35, 175)));
        EXPECT_FALSE(isMidGrey(g.harness.pixel(365, 465)));
        EXPECT_TRUE(g.save(c.frames[1]));
    }
}

// The ball's colour where the window shows it: yellow, red or purple.
std::string colourName(const engine::Color4B& p) {
    if (p.r > 180 && p.g > 150 && p.b < 120) return "yellow";
    if (p.r > 180 && p.g < 130 && p.b < 130) return "red";
    if (p.b > 150 && p.r > 100 && p.g < 140) return "purple";
    return "other (" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " +
           std::to_string(p.b) + ")";
}

TEST_F(FrontScreens, BallSwitchStepsThroughTheThreeBallsAndShowsWhereItGoesWhilePressed) {
    struct Case {
        const char* stored;  // nothing stored: the default
        const char* shown;
        std::vector<std::pair<const char*, const char*>> presses;  // stored name, colour shown
    };
    const Case cases[] = {
        {nullptr,
         "yellow",
         {{"ball_red.png", "red"}, {"ball_purple.png", "purple"}, {"ball_yellow.png", "yellow"}}},
        {"ball_red.png", "red", {{"ball_purple.png", "purple"}}},
        // A name the game never writes shows the last ball; the next press starts over.
        {"ball_blue.png", "purple", {{"ball_yellow.png", "yellow"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        std::filesystem::remove(store()->path());
        if (c.stored) store()->writeString(SettingsKeys::kBallFileName, c.stored);
        Game& g = start();
        if (!started()) return;
        g.openSettings();
        engine::MenuItemToggle* ball = g.screen<SettingsLayer>()->ballToggle();
        ASSERT_NE(ball, nullptr);
        const engine::Vec2 at = g.windowPoint(Game::centre(ball));
        // The lower-right and upper-left of the picture: the two halves of an arrow picture.
        // An eighth of the picture's side, in window pixels.
        const float eighth = 800.0f / 6 / 2 / 8;
        auto colourAt = [&](float dx, float dy) {
            return colourName(g.harness.pixel(static_cast<int>(at.x + dx * eighth),
                                              static_cast<int>(at.y + dy * eighth)));
        };
        EXPECT_EQ(colourAt(0, 0), c.shown);
        std::string previous = c.shown;
        for (const auto& [name, colour] : c.presses) {
            g.harness.mouseDown(at.x, at.y);
            g.harness.step();
            // While pressed: this ball's colour turning into the next one's.
            EXPECT_EQ(colourAt(-2, -0.5f), previous) << "pressed, towards " << name;
            EXPECT_EQ(colourAt(2, 2), colour) << "pressed, towards " << name;
            if (!c.stored && previous == "yellow") {
                EXPECT_TRUE(g.save("front-ball-pressed.png"));
            }
            g.harness.mouseUp(at.x, at.y);
            g.harness.step();
            EXPECT_EQ(store()->readString(SettingsKeys::kBallFileName), name);
            EXPECT_EQ(colourAt(0, 0), colour);
            previous = colour;
        }
    }
}

TEST_F(FrontScreens, SoundSwitchStoresEachPress) {
    struct Case {
        std::optional<int> stored;
        const char* shown;
        std::vector<std::pair<int, const char*>> presses;  // stored value, text shown
    };
    const Case cases[] = {
        {std::nullopt, "Sound ON", {{0, "Sound OFF"}, {1, "Sound ON"}}},
        {0, "Sound OFF", {{1, "Sound ON"}}},
        // Any value but 0 plays sound, so the switch says so.
        {7, "Sound ON", {{0, "Sound OFF"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::filesystem::remove(store()->path());
        if (c.stored) store()->writeInt(SettingsKeys::kSoundEffect, *c.stored);
        Game& g = start();
        if (!started()) return;
        g.openSettings();
        engine::MenuItemToggle* sound = g.screen<SettingsLayer>()->soundToggle();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(textOf(dynamic_cast<engine::MenuItemLabel*>(sound->chosenItem())->label()),
                  c.shown);
        for (const auto& [value, text] : c.presses) {
            g.tap(sound);
            EXPECT_EQ(store()->readInt(SettingsKeys::kSoundEffect, -1), value);
            EXPECT_EQ(textOf(dynamic_cast<engine::MenuItemLabel*>(sound->chosenItem())->label()),
                      text);
            EXPECT_EQ(ShellState::instance().soundEnabled(), value != 0);
        }
    }
}

TEST_F(FrontScreens, YesClearsOnlyTheRecordOfThePackAndModeInUse) {
    struct Case {
        const char* mode;
        const char* pack;
        const char* key;
        const char* done;
    };
    const Case cases[] = {
        {"Challenge Mode", "5x4 Pack", "rec5x4Pack", "Progress cleared: 5x4 Pack, Challenge Mode."},
        {"Relax Mode", "Slash 5x5 Pack", "recSlashPackRelax",
         "Progress cleared: Slash 5x5 Pack, Relax Mode."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::filesystem::remove(store()->path());
        const std::map<std::string, std::string> records = seedRecords();
        Game& g = start();
        if (!started()) return;
        g.openPack(c.mode, c.pack);
        g.openSettings();
        g.tapText("Clear Progress");
        g.tapText("Yes");

        const int count = Catalogue::levelCount(Catalogue::findPack(c.pack)->levelTable);
        const std::string fresh = "=" + std::string(count - 1, '-');
        for (const auto& [key, record] : records)
            EXPECT_EQ(store()->readString(key), key == c.key ? fresh : record) << key;
        EXPECT_EQ(ShellState::instance().session()->record(), fresh);
        // The dialog is gone, the settings stay.
        EXPECT_TRUE(all<ConfirmLayer>(g.running()).empty());
        ASSERT_NE(g.screen<SettingsLayer>(), nullptr);
        EXPECT_EQ(g.screen<SettingsLayer>()->confirmDialog(), nullptr);
        // And it says what was done.
        Notice* notice = Notice::shownIn(g.running());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text(), c.done);
    }
}

TEST_F(FrontScreens, NoClosesTheDialogWithoutWritingAnything) {
    seedRecords();
    Game& g = start();
    if (!started()) return;
    g.openPack("Challenge Mode", "5x4 Pack");
    g.openSettings();
    g.tapText("Clear Progress");
    ASSERT_EQ(all<ConfirmLayer>(g.running()).size(), 1u);
    const StoredFile before = storedFile();
    g.tapText("No");
    g.harness.step();
    EXPECT_TRUE(storedFile() == before) << "the settings file was written";
    EXPECT_TRUE(all<ConfirmLayer>(g.running()).empty());
    EXPECT_NE(g.screen<SettingsLayer>(), nullptr);
}

TEST_F(FrontScreens, ASecondClearWhileAskingIsIgnoredAndBackLeavesWithTheDialog) {
    const std::map<std::string, std::string> records = seedRecords();
    Game& g = start();
    if (!started()) return;
    g.openPack("Challenge Mode", "5x4 Pack");
    g.openSettings();
    SettingsLayer* settings = g.screen<SettingsLayer>();
    ASSERT_NE(settings, nullptr);
    const std::size_t depth = g.stackDepth();

    engine::MenuItemLabel* clear = g.item("Clear Progress");
    g.tap(clear);
    ConfirmLayer* dialog = settings->confirmDialog();
    ASSERT_NE(dialog, nullptr);
    // The clear item lies under the box, but the dialog does not block it.
    const StoredFile before = storedFile();
    g.tap(clear);
    EXPECT_EQ(all<ConfirmLayer>(g.running()).size(), 1u);
    EXPECT_EQ(settings->confirmDialog(), dialog);
    EXPECT_TRUE(storedFile() == before);

    // Once answered, the next press asks again.
    g.tapText("No");
    EXPECT_EQ(settings->confirmDialog(), nullptr);
    g.tap(clear);
    EXPECT_EQ(all<ConfirmLayer>(g.running()).size(), 1u);

    g.tapText("Back");
    g.harness.step();
    EXPECT_EQ(g.stackDepth(), depth - 1);
    EXPECT_NE(g.screen<MainLayer>(), nullptr);
    EXPECT_TRUE(all<ConfirmLayer>(g.running()).empty());
    EXPECT_EQ(store()->readString("rec5x4Pack"), records.at("rec5x4Pack"))
        << "leaving is not answering";
}

// ---- Keys ----

TEST_F(FrontScreens, EscapeAndBackspaceGoBackOneScreenAndEndTheGameOnTheTitle) {
    enum class After { Ends, Title, PackList, LevelList, Settings };
    struct Case {
        const char* where;
        std::function<void(Game&)> goThere;
        engine::KeyCode key;
        After after;
    };
    const auto toPackList = [](Game& g) {
        g.tapText("Relax Mode");
        g.settle();
    };
    const auto toLevelList = [](Game& g) { g.openPack("Relax Mode", "Basic Pack"); };
    const auto toSettings = [](Game& g) {
        g.openPack("Challenge Mode", "5x4 Pack");
        g.openSettings();
    };
    const auto toDialog = [](Game& g) {
        g.openPack("Challenge Mode", "5x4 Pack");
        g.openSettings();
        g.tapText("Clear Progress");
    };
    const Case cases[] = {
        {"title", [](Game&) {}, engine::KeyCode::Escape, After::Ends},
        {"title", [](Game&) {}, engine::KeyCode::Backspace, After::Ends},
        {"pack list", toPackList, engine::KeyCode::Escape, After::Title},
        {"pack list", toPackList, engine::KeyCode::Backspace, After::Title},
        {"level list", toLevelList, engine::KeyCode::Escape, After::PackList},
        {"level list", toLevelList, engine::KeyCode::Backspace, After::PackList},
        {"settings", toSettings, engine::KeyCode::Escape, After::LevelList},
        {"settings", toSettings, engine::KeyCode::Backspace, After::LevelList},
        {"dialog", toDialog, engine::KeyCode::Escape, After::Settings},
        {"dialog", toDialog, engine::KeyCode::Backspace, After::Settings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + std::to_string(static_cast<int>(c.key)));
        seedRecords();
        Game& g = start();
        if (!started()) return;
        c.goThere(g);
        const std::size_t depth = g.stackDepth();
        const StoredFile before = storedFile();

        // A key held down goes back one screen only: its repeats do nothing.
        g.harness.keyDown(c.key);
        g.harness.keyRepeat(c.key);
        g.harness.keyRepeat(c.key);
        g.harness.step();
        g.harness.keyUp(c.key);
        if (c.after == After::Ends) {
            EXPECT_EQ(engine::Director::existingInstance(), nullptr);
            continue;
        }
        g.harness.step();
        ASSERT_NE(engine::Director::existingInstance(), nullptr);
        switch (c.after) {
            case After::Title:
                EXPECT_NE(g.screen<TopLayer>(), nullptr);
                break;
            case After::PackList:
                EXPECT_NE(g.screen<PackLayer>(), nullptr);
                break;
            case After::LevelList:
                EXPECT_NE(g.screen<MainLayer>(), nullptr);
                break;
            case After::Settings:
                // The dialog answered "No": nothing written, the settings stay.
                ASSERT_NE(g.screen<SettingsLayer>(), nullptr);
                EXPECT_EQ(g.screen<SettingsLayer>()->confirmDialog(), nullptr);
                EXPECT_TRUE(all<ConfirmLayer>(g.running()).empty());
                EXPECT_TRUE(storedFile() == before);
                break;
            case After::Ends:
                break;
        }
        EXPECT_EQ(g.stackDepth(), c.after == After::Settings ? depth : depth - 1);
    }
}

// The focus of the running screen's menu, or nothing.
engine::MenuFocus* focusOf(Game& g) {
    std::vector<engine::MenuFocus*> found = all<engine::MenuFocus>(g.running());
    // Over the settings the dialog's is the front one.
    return found.empty() ? nullptr : found.back();
}

std::string focusedText(Game& g) {
    engine::MenuFocus* focus = focusOf(g);
    if (!focus) return "(no focus)";
    if (auto* label = dynamic_cast<engine::MenuItemLabel*>(focus->focusedItem())) {
        return textOf(label->label());
    }
    return focus->focusedItem() ? "(picture)" : "(none)";
}

TEST_F(FrontScreens, MenusAreWorkedWithTheArrowsTabEnterAndSpaceAlone) {
    seedRecords();
    Game& g = start();
    if (!started()) return;
    EXPECT_EQ(focusedText(g), "Relax Mode");
    g.harness.keyTap(engine::KeyCode::DownArrow);
    EXPECT_EQ(focusedText(g), "Challenge Mode");
    g.harness.keyTap(engine::KeyCode::Enter);
    g.settle();
    ASSERT_NE(g.screen<PackLayer>(), nullptr);
    EXPECT_TRUE(ShellState::instance().challengeMode);

    // The packs: Tab and the arrows, round from the first to the last.
    EXPECT_EQ(focusedText(g), "Basic Pack");
    g.harness.keyTap(engine::KeyCode::UpArrow);
    EXPECT_EQ(focusedText(g), "Slash 5x5 Pack");
    g.harness.keyTap(engine::KeyCode::Tab);
    g.harness.keyTap(engine::KeyCode::Tab);
    g.harness.keyTap(engine::KeyCode::Tab);
    g.harness.keyTap(engine::KeyCode::Tab, engine::kModifierShift);
    EXPECT_EQ(focusedText(g), "5x4 Pack");
    g.harness.keyTap(engine::KeyCode::Space);
    g.settle();
    ASSERT_NE(g.screen<MainLayer>(), nullptr);
    EXPECT_EQ(chosenPack().recordKey(), "rec5x4Pack");

    // The settings: the focus starts on "Clear Progress"; Back is above it.
    g.openSettings();
    EXPECT_EQ(focusedText(g), "Clear Progress");
    g.harness.keyTap(engine::KeyCode::DownArrow);
    EXPECT_EQ(focusOf(g)->focusedItem(), g.screen<SettingsLayer>()->ballToggle());
    g.harness.keyTap(engine::KeyCode::Enter);
    EXPECT_EQ(store()->readString(SettingsKeys::kBallFileName), "ball_red.png");
    g.harness.keyTap(engine::KeyCode::DownArrow);
    g.harness.keyTap(engine::KeyCode::Space);
    EXPECT_EQ(store()->readInt(SettingsKeys::kSoundEffect, -1), 0);

    // The dialog: "No" first, so Enter keeps the progress; then Right and Enter say "Yes".
    g.harness.keyTap(engine::KeyCode::UpArrow);
    g.harness.keyTap(engine::KeyCode::UpArrow);
    EXPECT_EQ(focusedText(g), "Clear Progress");
    const std::string kept = store()->readString("rec5x4Pack");
    g.harness.keyTap(engine::KeyCode::Enter);
    ASSERT_NE(g.screen<SettingsLayer>()->confirmDialog(), nullptr);
    EXPECT_EQ(focusedText(g), "No");
    // The dialog holds the keyboard: the settings' focus does not move beneath it.
    g.harness.keyTap(engine::keyCodeAfter(engine::KeyCode::A, 's' - 'a'));
    g.harness.keyTap(engine::KeyCode::Enter);
    EXPECT_EQ(g.screen<SettingsLayer>()->confirmDialog(), nullptr);
    EXPECT_EQ(store()->readString("rec5x4Pack"), kept);
    EXPECT_EQ(focusedText(g), "Clear Progress");
    g.harness.keyTap(engine::KeyCode::Enter);
    g.harness.keyTap(engine::KeyCode::RightArrow);
    EXPECT_EQ(focusedText(g), "Yes");
    g.harness.keyTap(engine::KeyCode::Enter);
    EXPECT_EQ(store()->readString("rec5x4Pack"), ShellState::instance().session()->record());
    EXPECT_EQ(store()->readString("rec5x4Pack").substr(0, 2), "=-");

    // And back on the settings, Up twice more reaches Back.
    g.harness.keyTap(engine::KeyCode::UpArrow);
    EXPECT_EQ(focusedText(g), "Back");
    g.harness.keyTap(engine::KeyCode::Enter);
    g.harness.step();
    EXPECT_NE(g.screen<MainLayer>(), nullptr);
}

TEST_F(FrontScreens, TheFocusFrameShowsOnlyOnceAKeyIsUsed) {
    Game& g = start();
    if (!started()) return;
    int width = 0;
    int height = 0;
    g.harness.step();
    const std::vector<std::uint8_t> untouched = g.harness.readFramebuffer(width, height);
    // A mouse player's screen: moving and clicking on nothing changes no pixel.
    g.harness.mouseMove(200, 600);
    g.harness.mouseDown(200, 600);
    g.harness.mouseUp(200, 600);
    g.harness.step();
    EXPECT_TRUE(g.harness.readFramebuffer(width, height) == untouched);
    ASSERT_NE(focusOf(g), nullptr);
    EXPECT_FALSE(focusOf(g)->isShown());

    g.harness.keyTap(engine::KeyCode::DownArrow);
    g.harness.step();
    EXPECT_TRUE(focusOf(g)->isShown());
    // The frame stands just left of "Challenge Mode" and nowhere near "Relax Mode".
    engine::MenuItemLabel* challenge = g.item("Challenge Mode");
    ASSERT_NE(challenge, nullptr);
    const engine::Vec2 left = challenge->localToWorld(engine::Vec2(0, 0));
    const engine::Vec2 top =
        challenge->localToWorld(engine::Vec2(0, challenge->contentSize().height));
    const engine::Vec2 band = g.framePoint(engine::Vec2(
        left.x - engine::MenuFocus::kFrameMargin + engine::MenuFocus::kFrameThickness / 2,
        (left.y + top.y) / 2));
    const engine::Color4B frame =
        g.harness.pixel(static_cast<int>(band.x), static_cast<int>(band.y));
    EXPECT_GT(frame.r, 230);
    EXPECT_GT(frame.g, 180);
    EXPECT_LT(frame.b, 60);
    EXPECT_TRUE(g.save("front-title-focus.png"));
}

TEST_F(FrontScreens, F1OrAQuestionMarkOpensTheHelpInTheLanguageShownAndEscapeClosesIt) {
    struct Case {
        bool japanese;
        bool typed;  // "?" typed, else F1
        const char* title;
        const char* board;
        const char* frame;
    };
    const Case cases[] = {
        {false, false, "Help", "Board", "front-help-en.png"},
        {true, true, "ヘルプ", "盤面", "front-help-ja.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::filesystem::remove(store()->path());
        store()->writeInt(SettingsKeys::kJapanese, c.japanese ? 1 : 0);
        Game& g = start();
        if (!started()) return;
        if (c.typed) {
            // As the window system reports it: the key, then the character it typed.
            g.harness.keyDown(engine::KeyCode::Slash, engine::kModifierShift);
            g.harness.type(U'?');
            g.harness.keyUp(engine::KeyCode::Slash, engine::kModifierShift);
        } else {
            g.harness.keyTap(engine::KeyCode::F1);
        }
        g.harness.step();
        HelpLayer* help = g.screen<HelpLayer>();
        ASSERT_NE(help, nullptr);
        EXPECT_NE(g.label(c.title), nullptr);
        EXPECT_NE(g.label(c.board), nullptr);
        EXPECT_NE(g.label("Shift+H"), nullptr);
        EXPECT_GT(all<engine::LabelTTF>(help).size(), 40u) << "every control is listed";
        EXPECT_EQ(expectRealGlyphs(help) > 0, c.japanese);
        // Opaque: the title's white text does not show through.
        EXPECT_LT(g.harness.pixel(200, 130).r, 40);
        EXPECT_TRUE(g.save(c.frame));

        // While it is open nothing beneath hears a key, a character or the wheel.
        engine::MenuFocus* titleFocus = focusOf(g);
        g.harness.keyTap(engine::KeyCode::DownArrow);
        g.harness.keyTap(engine::KeyCode::Tab);
        g.harness.type(U'x');
        g.harness.scroll(0, -1);
        g.harness.step();
        EXPECT_EQ(g.stackDepth(), 1u);
        EXPECT_EQ(all<HelpLayer>(g.running()).size(), 1u);
        ASSERT_NE(titleFocus, nullptr);
        EXPECT_FALSE(titleFocus->isShown());

        // F1 again closes it, as do Enter and Escape; Escape closes only the help, the game
        // goes on.
        g.harness.keyTap(engine::KeyCode::F1);
        g.harness.step();
        EXPECT_EQ(g.screen<HelpLayer>(), nullptr);
        g.harness.keyTap(engine::KeyCode::F1);
        g.harness.step();
        g.harness.keyTap(engine::KeyCode::Enter);
        g.harness.step();
        EXPECT_EQ(g.screen<HelpLayer>(), nullptr);
        EXPECT_EQ(g.stackDepth(), 1u) << "Enter pressed nothing beneath";
        g.harness.keyTap(engine::KeyCode::F1);
        g.harness.step();
        ASSERT_NE(g.screen<HelpLayer>(), nullptr);
        g.harness.keyTap(engine::KeyCode::Escape);
        g.harness.step();
        EXPECT_EQ(g.screen<HelpLayer>(), nullptr);
        ASSERT_NE(engine::Director::existingInstance(), nullptr);
        EXPECT_EQ(focusedText(g), c.japanese ? "リラックス モード" : "Relax Mode");

        // A click anywhere closes it too, and presses nothing beneath.
        g.harness.keyTap(engine::KeyCode::F1);
        g.harness.step();
        g.tap(g.item(c.japanese ? "リラックス モード" : "Relax Mode"));
        g.settle();
        EXPECT_EQ(g.screen<HelpLayer>(), nullptr);
        EXPECT_NE(g.screen<TopLayer>(), nullptr);
        EXPECT_EQ(g.stackDepth(), 1u);
    }
}

// ---- The run loop ends cleanly ----

// Runs the game's own run loop on a manual clock; a node on the title scene plays the player's
// part on the frame given.
class ScriptedGame : public AppDelegate {
public:
    std::function<void()> act;
    int actOnFrame = 3;
    int framesAfterAct = -1;

    bool onLaunched() override {
        if (!AppDelegate::onLaunched()) return false;
        TestHarness::keepGlDriverLoaded();
        Script* script = Script::create(this);
        engine::Director::instance()->sceneStack().back()->attachChild(script);
        return true;
    }

private:
    class Script : public Node {
    public:
        static Script* create(ScriptedGame* game) {
            Script* script = engine::initialisedOrNothing(new Script());
            script->game_ = game;
            script->scheduleFrameUpdate();
            return script;
        }
        void update(float) override {
            ++frames_;
            if (frames_ == game_->actOnFrame) {
                game_->framesAfterAct = 0;
                game_->act();
            } else if (frames_ > game_->actOnFrame) {
                ++game_->framesAfterAct;
            }
        }

    private:
        ScriptedGame* game_ = nullptr;  // plain reference; outlives the run
        int frames_ = 0;
    };
};

TEST(RunLoop, BackspaceOnTheTitleOrClosingTheWindowEndsTheGameWithStatusZero) {
    if (!TestHarness::displayExpected()) GTEST_SKIP() << "no display";
    engine::FileUtils::instance()->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Backspace pressed",
         [] {
             const int key = engine::platformKeys().mainKey(engine::KeyCode::Backspace);
             engine::GLView::instance()->input().handleKey(key, engine::kActionPress);
             engine::GLView::instance()->input().handleKey(key, engine::kActionRelease);
         }},
        {"window closed", [] { engine::GLView::instance()->requestClose(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ManualClock clock;
        engine::Clock::install(&clock);
        int status = -1;
        int framesAfter = -1;
        {
            ScriptedGame game;
            game.act = c.act;
            status = game.runLoop();
            framesAfter = game.framesAfterAct;
        }
        engine::Clock::install(nullptr);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(framesAfter, 0) << "no frame is drawn after the end was asked for";
        EXPECT_EQ(engine::Director::existingInstance(), nullptr);
        EXPECT_EQ(engine::GLView::instance(), nullptr);
    }
}

}  // namespace
