// The shell state screen tests start from: a new ShellState, a fixed day, an English system.
// system.
#pragma once

#include "engine/platform/Application.h"
#include "engine/platform/LocalTime.h"
#include "engine/storage/FileUtils.h"
#include "game/shell/ShellState.h"

namespace screens_test {

// Forgets the player's choices of an earlier test and fixes what the shell reads from the
// system, so the daily hint and the first language do not depend on when or where tests run.
inline void startFixedShell() {
    engine::FileUtils::instance()->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
    ShellState::instance() = ShellState();
    ShellState::instance().setClock([] {
        engine::LocalTime t;
        t.year = 2015;
        t.month = 1;
        t.day = 5;
        return t;
    });
    ShellState::instance().setSystemLanguage([] { return engine::kLanguageEnglish; });
}

}  // namespace screens_test
