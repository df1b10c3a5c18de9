// The four push directions, in the order moves are generated, and the turn a slash gives each.
#pragma once

#include <array>

// The order of the enumerators is the generation order of moves; the hint's tie-break and every
// stored par depend on it.
enum class Direction { Down, Left, Right, Up };

constexpr std::array<Direction, 4> kDirections = {Direction::Down, Direction::Left,
                                                  Direction::Right, Direction::Up};

// A slash is a mirror from the lower-left to the upper-right corner of its cell.
constexpr Direction turnedDirection(Direction d) {
    switch (d) {
        case Direction::Down:
            return Direction::Left;
        case Direction::Left:
            return Direction::Down;
        case Direction::Right:
            return Direction::Up;
        case Direction::Up:
            return Direction::Right;
    }
    return d;
}

// Index distance of one step in a grid whose rows are `stride` cells apart; rows count upward.
constexpr int directionStep(Direction d, int stride) {
    switch (d) {
        case Direction::Down:
            return -stride;
        case Direction::Left:
            return -1;
        case Direction::Right:
            return 1;
        case Direction::Up:
            return stride;
    }
    return 0;
}

constexpr const char* directionName(Direction d) {
    switch (d) {
        case Direction::Down:
            return "Down";
        case Direction::Left:
            return "Left";
        case Direction::Right:
            return "Right";
        case Direction::Up:
            return "Up";
    }
    return "?";
}
