// Process entry: run the game's application and return the run loop's result.
#include "game/AppDelegate.h"

int main() {
    AppDelegate application;
    return application.runLoop();
}
