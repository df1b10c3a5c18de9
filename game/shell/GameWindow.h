// The game's window, its design area and its frame rate, in one place.
#pragma once

// Start-up opens the window with these; the benchmarks open theirs alike, so what they measure is
// what a player's window does.
namespace GameWindow {

// The design area every screen is laid out in, fitted into the window at any size (black bars
// on the long side).
constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 1280.0f;
// The first start opens the window this share of the primary monitor's work area high, at the
// design area's shape; later starts open it where and as large as it was left.
constexpr float kFirstRunHeightShare = 0.8f;
// The smallest window, at content scale 1: the design area at 3/8, where the buttons are 50
// pixels square and the smallest text (the level numbers) is 15 pixels high.
constexpr float kMinimumWidth = 300.0f;
constexpr float kMinimumHeight = 480.0f;
// Frames per second while anything moves: 60. A still screen draws no frames at all.
constexpr double kFrameInterval = 1.0 / 60.0;

}  // namespace GameWindow
