// Strict checking of a layout text from outside the program (command line, level authoring).
#pragma once

#include <string>

// What is wrong with a width x height layout text, or an empty text when nothing is. Strict where
// loadLevel is lenient: the board is 4 or 5 cells each way, the text has exactly width x height
// characters from ". o B H / W", exactly one ball and exactly one hole: an 'H', or else a piece
// lying on the hole's usual cell (CellChar::defaultHoleInLayout), as catalogue layouts show it.
std::string layoutProblem(int width, int height, const std::string& layout);
