// Where a link into the game points: a pack's level, or a code left to the links of codes.
#include "game/shell/PlaceLink.h"

#include <cctype>
#include <cstring>

#include "game/puzzle/Catalogue.h"

std::string PlaceLink::shortName(const PackInfo& pack) {
    std::string name = pack.displayName;
    const std::string suffix = " Pack";
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.resize(name.size() - suffix.size());
    }
    for (char& c : name) {
        c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

PlaceLink PlaceLink::parse(const std::string& place, const std::vector<const char*>& offered) {
    PlaceLink link;
    const std::size_t slash = place.find('/');
    if (slash == std::string::npos || slash == 0) {
        link.code = place;
        return link;
    }
    const std::string packName = place.substr(0, slash);
    const std::string number = place.substr(slash + 1);
    // Digits only, no sign or spaces, and short enough that no level number overflows.
    bool digits = !number.empty() && number.size() <= 6 && number[0] != '0';
    for (char c : number)
        digits = digits && std::isdigit(static_cast<unsigned char>(c));
    const PackInfo* found = nullptr;
    for (const char* name : offered) {
        const PackInfo* pack = Catalogue::findPack(name);
        if (pack && shortName(*pack) == packName) found = pack;
    }
    if (!found || !digits) {
        link.code = place;
        return link;
    }
    const int level = std::stoi(number) - 1;
    if (level >= Catalogue::levelCount(found->levelTable)) {
        link.code = place;
        return link;
    }
    link.pack = found;
    link.level = level;
    return link;
}
