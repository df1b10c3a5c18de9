// The installed game as a player meets it: its files where the desktop looks, started from any
// folder after the tree was moved, one clear line when it cannot start, and its window opening
// where the player left it.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "tests/harness/PngWriter.h"
#include "tests/install/ChildProcess.h"
#include "tests/install/PrivateDisplay.h"
#include "tools/tempfolder/TempFolder.h"

namespace fs = std::filesystem;
using install::ChildProcess;
using install::Grab;
using install::PrivateDisplay;

namespace {

const std::string kPrefix = TOBIRANDO_INSTALL_PREFIX;
const std::string kAppId = TOBIRANDO_APP_ID;
// Where the game and its tools are installed, as a distribution keeps games.
const std::string kGames = kPrefix + "/" + TOBIRANDO_GAMES_DIR;
const std::string kWindowTitle = "Tobirando";
// Generous: the machine running the checks may be busy with other tests.
constexpr double kStartSeconds = 30;
constexpr double kExitSeconds = 30;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isExecutableFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

bool decodePng(const std::string& path, Picture& out) {
    const std::string bytes = readFile(path);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return false;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return true;
}

// Every regular file below `folder`, by its path relative to it.
std::set<std::string> filesBelow(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
    }
    return files;
}

// The keys of a desktop entry's main group.
std::map<std::string, std::string> desktopEntry(const std::string& path) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(readFile(path));
    std::string line;
    bool inMainGroup = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '[') {
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && line.find('=') != std::string::npos) {
            keys[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
        }
    }
    return keys;
}

// A copy of the installed tree somewhere else, as if the player had moved it.
std::string movedCopy(const TempFolder& t) {
    const std::string moved = t.path() + "/moved/prefix";
    fs::create_directories(moved);
    fs::copy(kPrefix, moved, fs::copy_options::recursive);
    return moved;
}

// Started the way a desktop starts it: no arguments, its own working folder and data home,
// on the display given, with no sound device needed.
ChildProcess::Options gameOptions(const std::string& executable, const std::string& folder,
                                  const std::string& dataHome, const std::string& display) {
    ChildProcess::Options options;
    options.arguments = {executable};
    options.workingFolder = folder;
    options.set = {{"XDG_DATA_HOME", dataHome}, {"ALSOFT_DRIVERS", "null"}};
    options.unset = {"WAYLAND_DISPLAY", "MESA_GL_VERSION_OVERRIDE"};
    if (display.empty()) {
        options.unset.push_back("DISPLAY");
    } else {
        options.set["DISPLAY"] = display;
    }
    return options;
}

struct InstalledGame : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(isExecutableFile(kGames + "/tobirando"))
            << "the install fixture did not install into " << kPrefix;
    }
    TempFolder t;
};

TEST_F(InstalledGame, PutsTheGameItsResourcesAndItsIconsWhereTheDesktopLooks) {
    for (const char* program : {"tobirando", "tobirando-levels", "tobirando-solve"}) {
        EXPECT_TRUE(isExecutableFile(kGames + "/" + program)) << program;
    }

    // Every picture and sound of the game, byte for byte, and nothing else.
    const std::string source = TOBIRANDO_RESOURCES_DIR;
    const std::string installed = kPrefix + "/share/tobirando";
    std::set<std::string> expected;
    for (const char* folder : {"images", "sound"}) {
        for (const std::string& file : filesBelow(source + "/" + folder))
            expected.insert(std::string(folder) + "/" + file);
    }
    EXPECT_EQ(filesBelow(installed), expected);
    for (const std::string& file : expected) {
        EXPECT_EQ(readFile(installed + "/" + file), readFile(source + "/" + file)) << file;
    }

    for (int px : {32, 48, 64, 128, 256}) {
        const std::string size = std::to_string(px) + "x" + std::to_string(px);
        Picture icon;
        ASSERT_TRUE(
            decodePng(kPrefix + "/share/icons/hicolor/" + size + "/apps/" + kAppId + ".png", icon))
            << size;
        EXPECT_EQ(icon.width, px);
        EXPECT_EQ(icon.height, px);
    }
}

TEST_F(InstalledGame, DesktopEntryAndMetadataNameOneApplicationAndWhatIsInstalled) {
    const std::string entryPath = kPrefix + "/share/applications/" + kAppId + ".desktop";
    const auto entry = desktopEntry(entryPath);
    ASSERT_FALSE(entry.empty()) << entryPath;
    struct Case {
        const char* key;
        std::string value;
    };
    const Case cases[] = {
        {"Type", "Application"},
        {"Name", "Tobirando"},
        {"Name[ja]", "とびらんど"},
        {"Icon", kAppId},
        {"Exec", "tobirando"},
        {"Terminal", "false"},
        {"Categories", "Game;LogicGame;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry.count(c.key) ? entry.at(c.key) : "(missing)", c.value) << c.key;
    EXPECT_NE(entry.count("Comment") ? entry.at("Comment") : "", "");
    EXPECT_NE(entry.count("Comment[ja]") ? entry.at("Comment[ja]") : "", "");
    // What the entry names is there: the program, and an icon of that name in the theme.
    EXPECT_TRUE(isExecutableFile(kGames + "/" + entry.at("Exec")));
    EXPECT_TRUE(
        fs::exists(kPrefix + "/share/icons/hicolor/256x256/apps/" + entry.at("Icon") + ".png"));

    const std::string metadata = readFile(kPrefix + "/share/metainfo/" + kAppId + ".metainfo.xml");
    ASSERT_FALSE(metadata.empty());
    for (const std::string& part :
         {"<id>" + kAppId + "</id>",
          "<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>",
          std::string("<content_rating type=\"oars-1.1\""), std::string("<summary>"),
          std::string("<description>")}) {
        EXPECT_NE(metadata.find(part), std::string::npos) << part;
    }
}

// A working folder with an images/ folder of its own must not stand in for the game's
// pictures; the game's own are checked through its window icon, a picture it loads at start.
TEST_F(InstalledGame, RunsFromAMovedTreeInAnyFolderDrawsItsFirstScreenAndEndsWithZero) {
    const std::string moved = movedCopy(t);
    const std::string elsewhere = t.mkdir("elsewhere");
    t.write("elsewhere/images/icon.png", "not a picture");
    PrivateDisplay display(1024, 768);
    ASSERT_TRUE(display.ok()) << "Xvfb could not be started";

    ChildProcess game(gameOptions(moved + "/" + TOBIRANDO_GAMES_DIR + "/tobirando", elsewhere,
                                  t.mkdir("data-home"), display.name()));
    const unsigned long window = display.waitForWindow(game.pid(), kWindowTitle, kStartSeconds);
    ASSERT_NE(window, 0ul) << "no window; the game said: " << game.standardError();
    // A first start: 80 % of the screen's height at the design area's shape.
    int width = 0, height = 0;
    ASSERT_TRUE(display.windowSize(window, width, height));
    EXPECT_EQ(width, 384);
    EXPECT_EQ(height, 614);

    Picture icon;
    ASSERT_TRUE(decodePng(moved + "/share/tobirando/images/icon.png", icon));
    int iconWidth = 0, iconHeight = 0;
    std::vector<std::uint32_t> argb;
    // The icon is set just after the window shows, so it may be a moment late.
    bool hasIcon = false;
    for (int tries = 0; tries < 100 && !hasIcon; ++tries) {
        hasIcon = display.windowIcon(window, iconWidth, iconHeight, argb);
        if (!hasIcon) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(hasIcon) << "the window has no icon: images/icon.png was not found";
    ASSERT_EQ(iconWidth, icon.width);
    ASSERT_EQ(iconHeight, icon.height);
    size_t differing = 0;
    for (size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = &icon.rgba[i * 4];
        const std::uint32_t expected = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) |
                                       (std::uint32_t(p[1]) << 8) | p[2];
        if (argb[i] != expected) ++differing;
    }
    EXPECT_EQ(differing, 0u) << "the window icon is not the installed icon.png";

    Grab installedScreen;
    ASSERT_TRUE(display.grabSettled(window, installedScreen, 0.5, kStartSeconds))
        << "the first screen never settled";
    const std::string shot = std::string(TOBIRANDO_BINARY_DIR) + "/install-check/first-screen.png";
    std::vector<std::uint8_t> rgba;
    for (size_t i = 0; i < installedScreen.rgb.size(); i += 3) {
        rgba.insert(rgba.end(), installedScreen.rgb.begin() + i,
                    installedScreen.rgb.begin() + i + 3);
        rgba.push_back(255);
    }
    fs::create_directories(fs::path(shot).parent_path());
    EXPECT_TRUE(harness::writePng(shot, rgba, installedScreen.width, installedScreen.height));

    display.requestClose(window);
    ASSERT_TRUE(game.waitForExit(kExitSeconds)) << "the game did not end when its window closed";
    EXPECT_EQ(game.exitStatus(), 0) << game.standardError();

    // The build's own copy, which draws from the source tree's resources, shows the same first
    // screen: the installed copy lost no picture on the way.
    ChildProcess built(gameOptions(TOBIRANDO_BUILD_GAME, TOBIRANDO_BINARY_DIR,
                                   t.mkdir("data-home-built"), display.name()));
    const unsigned long builtWindow =
        display.waitForWindow(built.pid(), kWindowTitle, kStartSeconds);
    ASSERT_NE(builtWindow, 0ul) << built.standardError();
    Grab builtScreen;
    ASSERT_TRUE(display.grabSettled(builtWindow, builtScreen, 0.5, kStartSeconds));
    display.requestClose(builtWindow);
    EXPECT_TRUE(built.waitForExit(kExitSeconds));
    EXPECT_TRUE(installedScreen == builtScreen)
        << "the installed game's first screen differs from the build's; see " << shot;
}

TEST_F(InstalledGame, SaysInOneLineWhyItCannotStartAndEndsWithOne) {
    const std::string moved = movedCopy(t);
    fs::remove_all(moved + "/share/tobirando");
    PrivateDisplay display(1024, 768);
    ASSERT_TRUE(display.ok()) << "Xvfb could not be started";

    struct Case {
        const char* what;
        std::string executable;
        std::string display;
        std::map<std::string, std::string> extra;
        std::string said;  // a part of the message that says what is wrong
    };
    const Case cases[] = {
        {"no display", kGames + "/tobirando", "", {}, "no display"},
        {"no OpenGL 2.0",
         kGames + "/tobirando",
         display.name(),
         // Mesa then reports OpenGL 1.4, as an old driver would.
         {{"MESA_GL_VERSION_OVERRIDE", "1.4"}},
         "OpenGL 2.0 or higher is required (your version is 1.4"},
        {"resources not found",
         moved + "/" + TOBIRANDO_GAMES_DIR + "/tobirando",
         display.name(),
         {},
         "no images/ folder in " + moved + "/share/tobirando, "},
    };
    for (const Case& c : cases) {
        ChildProcess::Options options =
            gameOptions(c.executable, t.mkdir("folder"), t.mkdir("data-home"), c.display);
        for (const auto& [name, value] : c.extra) {
            options.set[name] = value;
            options.unset.erase(std::remove(options.unset.begin(), options.unset.end(), name),
                                options.unset.end());
        }
        ChildProcess game(options);
        ASSERT_TRUE(game.waitForExit(kExitSeconds)) << c.what << ": the game did not end";
        EXPECT_EQ(game.exitStatus(), 1) << c.what;
        const std::string said = game.standardError();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
        EXPECT_TRUE(!said.empty() && said.back() == '\n') << c.what;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(game.standardOutput(), "") << c.what;
    }
}

// No display is given, so a game that started anyway would end with 1; the settings folder is
// checked to stay untouched for the same reason.
TEST_F(InstalledGame, AnswersHelpAndVersionAndRefusesOtherOptionsWithoutStarting) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string output;  // standard output, or its beginning when `whole` is false
        bool whole;
        std::string said;  // a part of the one line on standard error; "" for none
    };
    const Case cases[] = {
        {{"--help"},
         0,
         "Usage: tobirando [--play CODE | --daily | --help | --version]\n",
         false,
         ""},
        {{"-h"}, 0, "Usage: tobirando ", false, ""},
        {{"level-7", "--help"}, 0, "Usage: tobirando ", false, ""},
        {{"--version"}, 0, std::string("tobirando ") + TOBIRANDO_VERSION + "\n", true, ""},
        {{"--bogus"}, 2, "", true, "tobirando: unknown option '--bogus'"},
        {{"-x", "--help"}, 2, "", true, "unknown option '-x'"},
        {{"--play"}, 2, "", true, "tobirando: --play needs a code"},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const std::string& argument : c.arguments)
            name += " " + argument;
        SCOPED_TRACE("tobirando" + name);
        const std::string dataHome = t.mkdir("data-home" + std::to_string(&c - cases));
        ChildProcess::Options options = gameOptions(kGames + "/tobirando", t.path(), dataHome, "");
        options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
        ChildProcess game(options);
        ASSERT_TRUE(game.waitForExit(kExitSeconds));
        EXPECT_EQ(game.exitStatus(), c.status);
        const std::string output = game.standardOutput();
        if (c.whole) {
            EXPECT_EQ(output, c.output);
        } else {
            EXPECT_EQ(output.rfind(c.output, 0), 0u) << output;
            EXPECT_NE(output.find("--version"), std::string::npos) << output;
            std::istringstream lines(output);
            for (std::string line; std::getline(lines, line);)
                EXPECT_LT(line.size(), 80u) << "too wide for a terminal: " << line;
        }
        const std::string said = game.standardError();
        if (c.said.empty()) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        EXPECT_TRUE(fs::is_empty(dataHome)) << "the settings folder was written to";
    }
}

// A player starting the game from a terminal sees nothing unless they ask for the start-up
// report; arguments other than the two options are ignored, as they always were.
TEST_F(InstalledGame, StartsQuietlyIgnoringOtherArgumentsAndReportsOnlyWhenAsked) {
    PrivateDisplay display(1024, 768);
    ASSERT_TRUE(display.ok()) << "Xvfb could not be started";
    struct Case {
        const char* debug;  // TOBIRANDO_DEBUG, or nullptr for unset
        std::vector<std::string> arguments;
        bool reports;
    };
    const Case cases[] = {
        {nullptr, {}, false},
        {nullptr, {"level-7", "-", "--", "--bogus"}, false},
        {"0", {}, false},
        {"1", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("TOBIRANDO_DEBUG=") + (c.debug ? c.debug : "(unset)") + ", " +
                     std::to_string(c.arguments.size()) + " arguments");
        ChildProcess::Options options =
            gameOptions(kGames + "/tobirando", t.path(), t.mkdir("data-home"), display.name());
        options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
        if (c.debug) {
            options.set["TOBIRANDO_DEBUG"] = c.debug;
        } else {
            options.unset.push_back("TOBIRANDO_DEBUG");
        }
        ChildProcess game(options);
        const unsigned long window = display.waitForWindow(game.pid(), kWindowTitle, kStartSeconds);
        ASSERT_NE(window, 0ul) << game.standardError();
        Grab screen;
        ASSERT_TRUE(display.grabSettled(window, screen, 0.5, kStartSeconds));
        display.requestClose(window);
        ASSERT_TRUE(game.waitForExit(kExitSeconds));
        EXPECT_EQ(game.exitStatus(), 0);
        EXPECT_EQ(game.standardOutput(), "");
        const std::string said = game.standardError();
        if (c.reports) {
            EXPECT_NE(said.find("Ready for GLSL\n"), std::string::npos) << said;
            EXPECT_NE(said.find("Ready for OpenGL 2.0\n"), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

// A first start opens the window most of the screen high at the design area's shape, in the
// middle; the smallest size it allows is larger on a high-density desktop (whose content scale
// comes from its Xft.dpi resource, 96 dots per inch being scale 1).
TEST_F(InstalledGame, FirstStartOpensMostOfTheScreenHighAndAllowsNoUnusableSize) {
    struct Case {
        int dotsPerInch, screenWidth, screenHeight;
        int x, y, width, height;
        int leastWidth, leastHeight;
    };
    const Case cases[] = {
        {96, 1024, 768, 320, 77, 384, 614, 300, 480},
        {96, 1920, 1080, 690, 108, 540, 864, 300, 480},
        {192, 2560, 1440, 920, 144, 720, 1152, 600, 960},
        {144, 1024, 1400, 162, 140, 700, 1120, 450, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dotsPerInch) + " dpi on " + std::to_string(c.screenWidth) +
                     "x" + std::to_string(c.screenHeight));
        PrivateDisplay display(c.screenWidth, c.screenHeight, c.dotsPerInch);
        ASSERT_TRUE(display.ok()) << "Xvfb could not be started";
        // A data folder of its own: nothing stored, a first start.
        const std::string dataHome = t.mkdir("data-home-" + std::to_string(c.screenWidth) + "x" +
                                             std::to_string(c.screenHeight));
        ChildProcess game(gameOptions(kGames + "/tobirando", t.path(), dataHome, display.name()));
        const unsigned long window = display.waitForWindow(game.pid(), kWindowTitle, kStartSeconds);
        ASSERT_NE(window, 0ul) << game.standardError();
        int x = 0, y = 0, width = 0, height = 0;
        ASSERT_TRUE(display.windowSize(window, width, height));
        ASSERT_TRUE(display.windowPosition(window, x, y));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        int leastWidth = 0, leastHeight = 0;
        ASSERT_TRUE(display.minimumSize(window, leastWidth, leastHeight));
        EXPECT_EQ(leastWidth, c.leastWidth);
        EXPECT_EQ(leastHeight, c.leastHeight);
        display.requestClose(window);
        ASSERT_TRUE(game.waitForExit(kExitSeconds));
        EXPECT_EQ(game.exitStatus(), 0) << game.standardError();
    }
}

// The window as the screen shows it: place, size, and whether it covers the whole screen.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Geometry& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.width << " x " << g.height << " at " << g.x << "," << g.y;
}

Geometry geometryOf(PrivateDisplay& display, unsigned long window) {
    Geometry g;
    display.windowPosition(window, g.x, g.y);
    display.windowSize(window, g.width, g.height);
    return g;
}

// Waits up to a few seconds for the window to have that geometry; the last one seen.
Geometry waitForGeometry(PrivateDisplay& display, unsigned long window, const Geometry& wanted) {
    Geometry seen;
    for (int i = 0; i < 100; ++i) {
        seen = geometryOf(display, window);
        if (seen == wanted) break;
        ::usleep(50000);
    }
    return seen;
}

// A key pressed and released over the window, through the XTEST extension as a keyboard would
// (without a window manager the keyboard follows the pointer, so the pointer goes there first).
bool pressKey(const PrivateDisplay& display, unsigned long window, const std::string& key) {
    ChildProcess::Options options;
    options.arguments = {engine::UrlOpener::findProgram("xdotool"),
                         "mousemove",
                         "--window",
                         std::to_string(window),
                         "20",
                         "20",
                         "key",
                         key};
    options.set = {{"DISPLAY", display.name()}};
    int status = -1;
    std::string output;
    return ChildProcess::run(options, 10, status, output) && status == 0;
}

std::string storedSetting(const std::string& dataHome, const std::string& key) {
    const std::string file = readFile(dataHome + "/tobirando/UserDefault.xml");
    const std::string open = "<" + key + ">";
    const std::size_t at = file.find(open);
    if (at == std::string::npos) return "";
    const std::size_t end = file.find("</" + key + ">", at);
    return file.substr(at + open.size(), end - at - open.size());
}

// The window opens where and as large as the player left it, full screen if it was, and a
// stored position that is on no screen any more is not used.
TEST_F(InstalledGame, ARestartOpensTheWindowWhereThePlayerLeftIt) {
    PrivateDisplay display(1280, 1024);
    ASSERT_TRUE(display.ok()) << "Xvfb could not be started";
    const std::string dataHome = t.mkdir("data-home");
    // Runs the game until `play` is done with its window, then closes it as the player would.
    const auto session = [&](const std::function<void(unsigned long)>& play) {
        ChildProcess game(gameOptions(kGames + "/tobirando", t.path(), dataHome, display.name()));
        const unsigned long window = display.waitForWindow(game.pid(), kWindowTitle, kStartSeconds);
        ASSERT_NE(window, 0ul) << game.standardError();
        play(window);
        display.requestClose(window);
        ASSERT_TRUE(game.waitForExit(kExitSeconds)) << "the game did not end";
        EXPECT_EQ(game.exitStatus(), 0) << game.standardError();
    };
    const Geometry moved{100, 60, 450, 700};
    const Geometry screen{0, 0, 1280, 1024};

    session([&](unsigned long window) {
        EXPECT_EQ(waitForGeometry(display, window, {384, 102, 512, 819}),
                  (Geometry{384, 102, 512, 819}));
        display.moveResize(window, moved.x, moved.y, moved.width, moved.height);
        EXPECT_EQ(waitForGeometry(display, window, moved), moved);
        ::usleep(1000000);  // the place settles, and is stored, before the window closes
    });
    EXPECT_EQ(storedSetting(dataHome, "windowX"), "100");
    EXPECT_EQ(storedSetting(dataHome, "windowWidth"), "450");
    EXPECT_EQ(storedSetting(dataHome, "fullScreen"), "0");

    session([&](unsigned long window) {
        EXPECT_EQ(waitForGeometry(display, window, moved), moved) << "not where it was left";
        ASSERT_TRUE(pressKey(display, window, "F11"));
        EXPECT_EQ(waitForGeometry(display, window, screen), screen) << "F11 made no full screen";
    });
    EXPECT_EQ(storedSetting(dataHome, "fullScreen"), "1");
    EXPECT_EQ(storedSetting(dataHome, "windowX"), "100") << "the window to return to is kept";

    session([&](unsigned long window) {
        EXPECT_EQ(waitForGeometry(display, window, screen), screen) << "not full screen again";
        ASSERT_TRUE(pressKey(display, window, "alt+Return"));
        EXPECT_EQ(waitForGeometry(display, window, moved), moved) << "Alt+Enter did not return";
    });
    EXPECT_EQ(storedSetting(dataHome, "fullScreen"), "0");

    // The monitor it was on is gone: the stored place is off the screen.
    const std::string settings = dataHome + "/tobirando/UserDefault.xml";
    std::string text = readFile(settings);
    const std::string x = "<windowX>100</windowX>";
    ASSERT_NE(text.find(x), std::string::npos);
    text.replace(text.find(x), x.size(), "<windowX>5000</windowX>");
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;
    session([&](unsigned long window) {
        const Geometry centred{415, 162, 450, 700};
        EXPECT_EQ(waitForGeometry(display, window, centred), centred);
    });
}

}  // namespace
