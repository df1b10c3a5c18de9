// tobirando-levels: prints every level of the catalogue as one tab-separated line.
#include <cstdio>

#include "game/puzzle/Catalogue.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr,
                     "usage: %s\nPrints the catalogue as tab-separated text: a header line, then "
                     "one line per level in pack order and level order.\n",
                     argv[0]);
        return 2;
    }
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
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
