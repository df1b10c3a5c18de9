// The seven level tables of the catalogue, defined in the generated LevelTables.cpp.
#pragma once

#include "game/puzzle/LevelEntry.h"

// Each table ends with a row of zeros. Static, read-only, never freed.
extern const LevelEntry kBasicPackLevels[];
extern const LevelEntry k5x4PackLevels[];
extern const LevelEntry k5x5_4PackLevels[];
extern const LevelEntry k5x5_2PackLevels[];
extern const LevelEntry kSlash4x4PackLevels[];
extern const LevelEntry kSlash5x4PackLevels[];
extern const LevelEntry kSlash5x5PackLevels[];
