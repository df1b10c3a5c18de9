// Strict layout checking.
#include "game/puzzle/LayoutCheck.h"

#include "game/puzzle/CellChar.h"

std::string layoutProblem(int width, int height, const std::string& layout) {
    if (width < 4 || width > 5) return "width must be 4 or 5, not " + std::to_string(width);
    if (height < 4 || height > 5) return "height must be 4 or 5, not " + std::to_string(height);
    const std::size_t cells = static_cast<std::size_t>(width * height);
    if (layout.size() != cells) {
        return "layout has " + std::to_string(layout.size()) + " characters, a " +
               std::to_string(width) + "x" + std::to_string(height) + " board needs " +
               std::to_string(cells);
    }
    int balls = 0;
    int holes = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        switch (layout[i]) {
            case CellChar::kBall:
                ++balls;
                break;
            case CellChar::kHole:
                ++holes;
                break;
            case CellChar::kEmpty:
            case CellChar::kBlock:
            case CellChar::kSlash:
            case CellChar::kWall:
                break;
            default:
                return "layout character " + std::to_string(i + 1) + " is '" +
                       std::string(1, layout[i]) + "'; only . o B H / W are allowed";
        }
    }
    if (balls != 1) return "layout must hold exactly one ball 'o', not " + std::to_string(balls);
    if (holes > 1) return "layout holds " + std::to_string(holes) + " holes 'H'; exactly one";
    // Without an 'H' the hole lies under a piece in its usual cell, as the catalogue writes such
    // levels; an empty cell there would be a hole that the text does not show.
    if (holes == 0 && !CellChar::isPiece(layout[CellChar::defaultHoleInLayout(width)])) {
        return "layout has no hole 'H' (and no piece lying on the hole's usual cell, row 3, "
               "column 3)";
    }
    return {};
}
