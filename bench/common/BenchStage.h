// A game-sized window and director for benchmarks, with frame stepping and timing helpers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ManualClock.h"
#include "tools/tempfolder/TempFolder.h"

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace bench {

// Opens a window showing the game's design area (game/shell/GameWindow.h), finds the game's
// pictures, and keeps settings in a scratch folder of its own, so a benchmark never touches the
// player's. Every frame is drawn, changed or not, so frame times are comparable.
class BenchStage {
public:
    // The window: the size earlier figures were measured at (the design area at half size).
    static constexpr float kWindowWidth = 400.0f;
    static constexpr float kWindowHeight = 640.0f;

    enum class Time {
        Real,    // the system clock: frames see the time they really take
        Stepped  // a manual clock: each step() is exactly the interval given, however long it took
    };

    // A window of that many pixels (0 x 0: kWindowWidth x kWindowHeight).
    explicit BenchStage(const std::string& title, Time time = Time::Real, float windowWidth = 0,
                        float windowHeight = 0);
    // Ends the director (closing the window), removes the settings folder and puts the system
    // clock back.
    ~BenchStage();
    BenchStage(const BenchStage&) = delete;
    BenchStage& operator=(const BenchStage&) = delete;

    // False without a display; the constructor has then said so on standard error.
    bool ok() const { return ok_; }
    engine::Director* director() const;

    // Starts the director with the scene and draws its first frame.
    void start(engine::Scene* scene);
    // One frame step, waiting for the GL pipeline, so its time includes the drawing.
    void drawFrame();
    // With Time::Stepped: moves the clock on by `seconds`, then runs one frame step.
    void step(double seconds = 1.0 / 15.0);

private:
    TempFolder settingsFolder_{"tobirando-bench"};
    std::unique_ptr<engine::ManualClock> clock_;  // installed while the stage lives, if stepped
    bool ok_ = false;
};

// Wall time in seconds on the system's monotonic clock, whatever clock the engine runs on.
double seconds();
// The median of the values (the upper one of an even count); 0 for none.
double median(std::vector<double> values);

}  // namespace bench
