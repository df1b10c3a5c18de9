// Process entry: answer --help or --version, or run the game's application and return the run
// loop's result.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/SystemPaths.h"
#include "engine/storage/FileUtils.h"
#include "game/app/AppDelegate.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "Usage: tobirando [--play CODE | --daily | --help | --version]\n"
    "Tobirando, a sliding-block puzzle: swipe the ball, the blocks or the mirror\n"
    "blocks until the ball stops on the hole. Starts the game in a window; it\n"
    "ignores any argument that is not an option.\n"
    "\n"
    "      --play CODE  start on the board of a code, as the game shows it under\n"
    "                 every board (such as K7M-2QX); a code that cannot be played\n"
    "                 is named on the title screen\n"
    "      --daily    start on the daily puzzle's screen\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Settings and progress are kept in $XDG_DATA_HOME/tobirando/UserDefault.xml\n"
    "(by default in ~/.local/share/tobirando/). TOBIRANDO_TODAY=YYYY-MM-DD plays as\n"
    "on that day (its daily puzzle and streak). With TOBIRANDO_DEBUG=1 set, the game\n"
    "reports its start on standard error.\n";

// What the command line asks for. The game is started from a desktop menu without arguments;
// anything that is not an option is left alone, as the game always has.
enum class Request { Play, Help, Version, Unknown, MissingCode };

// What to open at once: a code's board (--play CODE, or --play=CODE) or the daily screen.
struct StartWith {
    std::string code;
    bool daily = false;
};

Request requestOf(int argc, char** argv, const char*& unknown, StartWith& start) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0) break;
        if (argument[0] != '-' || argument[1] == '\0') continue;
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            return Request::Help;
        }
        if (std::strcmp(argument, "--version") == 0) return Request::Version;
        if (std::strcmp(argument, "--play") == 0) {
            if (i + 1 >= argc) return Request::MissingCode;
            start.code = argv[++i];
            continue;
        }
        if (std::strncmp(argument, "--play=", 7) == 0) {
            start.code = argument + 7;
            continue;
        }
        if (std::strcmp(argument, "--daily") == 0) {
            start.daily = true;
            continue;
        }
        unknown = argument;
        return Request::Unknown;
    }
    return Request::Play;
}

// 0 when everything reached standard output; help piped into a closed reader is an error.
int flushed() {
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* unknown = nullptr;
    StartWith start;
    switch (requestOf(argc, argv, unknown, start)) {
        case Request::Help:
            std::fputs(kUsage, stdout);
            return flushed();
        case Request::Version:
            std::printf("tobirando %s\n", TOBIRANDO_VERSION);
            return flushed();
        case Request::Unknown:
            std::fprintf(stderr, "tobirando: unknown option '%s' (try 'tobirando --help')\n",
                         unknown);
            return kUsageError;
        case Request::MissingCode:
            std::fprintf(stderr, "tobirando: --play needs a code (try 'tobirando --help')\n");
            return kUsageError;
        case Request::Play:
            break;
    }

    engine::FileUtils* files = engine::FileUtils::instance();
    // Only the copy in its build folder may borrow the source tree's pictures; an installed copy
    // uses its own prefix's share/ folder and nothing else.
    if (engine::SystemPaths::isSameFolder(engine::SystemPaths::executableFolder(),
                                          TOBIRANDO_BUILD_DIR)) {
        files->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
    }
    if (!files->resourcesFound()) {
        std::string searched;
        for (const std::string& folder : files->searchedFolders())
            searched += (searched.empty() ? "" : ", ") + folder;
        std::fprintf(stderr,
                     "Tobirando: cannot find the game's pictures (no images/ folder in %s)\n",
                     searched.c_str());
        return 1;
    }
    AppDelegate application(start.code, start.daily);
    return application.runLoop();
}
