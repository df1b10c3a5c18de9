// The game's window, its design area and its frame rate, in one place.
#pragma once

// Start-up opens the window with these; the benchmarks and the test harness open theirs alike, so
// what they measure and test is what a player's window does.
namespace GameWindow {

// The window, in screen pixels at a content scale of 1.
constexpr float kWidth = 400.0f;
constexpr float kHeight = 640.0f;
// The design area every screen is laid out in, fitted into the window.
constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 1280.0f;
// Frames per second while anything moves: 60. A still screen draws no frames at all.
constexpr double kFrameInterval = 1.0 / 60.0;

}  // namespace GameWindow
