// tobirando-levels: prints every level of the catalogue, or the pack table, as tab-separated text.
#include <cstdio>
#include <cstring>

#include "game/puzzle/Catalogue.h"

namespace {

void printLevels() {
    std::printf("pack\tlevel\tpar\twidth\theight\tlayout\n");
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        const int count = Catalogue::levelCount(pack.levelTable);
        for (int i = 0; i < count; ++i) {
            const LevelEntry& level = pack.levelTable[i];
            // The level number is the one the player sees: counted from 1.
            std::printf("%s\t%d\t%d\t%d\t%d\t%s\n", pack.displayName, i + 1, level.par, level.width,
                        level.height, level.layout);
        }
    }
}

// What a checker of stored progress needs: which keys hold records and how long each must be.
void printPacks() {
    std::printf("pack\tlevels\tchallengeRecordKey\trelaxRecordKey\tpageKey\n");
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        std::printf("%s\t%d\t%s\t%s\t%s\n", pack.displayName,
                    Catalogue::levelCount(pack.levelTable), pack.challengeRecordKey,
                    pack.relaxRecordKey, pack.pageKey);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool packs = argc == 2 && std::strcmp(argv[1], "--packs") == 0;
    if (argc > 2 || (argc == 2 && !packs)) {
        std::fprintf(stderr,
                     "usage: %s [--packs]\nPrints the catalogue as tab-separated text: a header "
                     "line, then one line per level in pack order and level order; with --packs, "
                     "one line per pack with its level count and stored keys.\n",
                     argv[0]);
        return 2;
    }
    if (packs) {
        printPacks();
    } else {
        printLevels();
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
