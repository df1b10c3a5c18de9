// The high-contrast look, measured from the pixels drawn: every pair a player must tell apart at
// 3:1 or more (WCAG's contrast ratio of relative luminances), the three ball colours apart under
// protanopia, deuteranopia and tritanopia, and the look changed on a screen already shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/CellChar.h"
#include "game/screens/ConfirmLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/SettingsLayer.h"
#include "game/shell/Look.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/game/screens/BoardFixture.h"

namespace {

using Rgb = std::array<double, 3>;

// Decodes one sRGB channel in 0..1 to linear light, which the luminance weights and colour
// matrices here expect. Near black the curve is a straight line, above it a power: 0.5 comes out
// at about 0.214, so a mid value carries far less than half the light.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1; green counts for most and blue for
// least.
double luminance(const Rgb& c) {
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

// Ordering by lighter and darker makes the result independent of argument order and never below 1.
// The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21, and a luminance
// of 0.10 on black is 0.15 / 0.05 = 3, exactly the limit tested here.
double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;

// Takes and returns sRGB, decoding before the matrix and encoding again after it, because deltaE()
// decodes its arguments itself.
Rgb simulate(const Rgb& c, const Matrix& m) {
    const double r = linear(c[0]), g = linear(c[1]), b = linear(c[2]);
    Rgb out;
    for (int i = 0; i < 3; ++i) {
        // Matrix rows hold negative and above-one factors, so saturated colours can leave the
        // displayable range: pure green under the protanopia matrix gives red 1.052583, which is
        // cut to 1.
        double v = std::clamp(m[i][0] * r + m[i][1] * g + m[i][2] * b, 0.0, 1.0);
        out[i] = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    }
    return out;
}

// CIE L*a*b* distance (1976) of two sRGB colours.
double deltaE(const Rgb& a, const Rgb& b) {
    auto lab = [](const Rgb& c) {
        const double r = linear(c[0]), g = linear(c[1]), bl = linear(c[2]);
        // Dividing X and Z by the white point makes white come out at about 1 on all three axes,
        // hence L = 100 with a and b near 0.
        double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047,
                         0.2126 * r + 0.7152 * g + 0.0722 * bl,
                         (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883};
        // The straight piece near zero replaces the cube root where its slope grows without bound;
        // black becomes 16/116, which the L formula below turns into exactly 0.
        for (double& v : xyz)
            v = v > 0.008856 ? std::cbrt(v) : 7.787 * v + 16.0 / 116;
        return Rgb{116 * xyz[1] - 16, 500 * (xyz[0] - xyz[1]), 200 * (xyz[1] - xyz[2])};
    };
    const Rgb p = lab(a), q = lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// Fixture that runs each test with the high-contrast look on and reads colours back from drawn
// pixels. Colours are sRGB with channels in 0..1.
class HighContrast : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Setting the flag and applying the look are separate calls, made in this order wherever
        // the look changes. Doing it here means boards and layers a test opens are built with the
        // look already on.
        ShellState::instance().setHighContrast(true);
        ShellState::instance().applyLook();
    }
    void TearDown() override {
        // ShellState is a shared instance that outlives the test, so the flag is put back or later
        // tests would start in high contrast.
        ShellState::instance().setHighContrast(false);
        ShellState::instance().applyLook();
        BoardTest::TearDown();
    }

    // The mean colour of the pixels within `radius` window pixels of a design point.
    Rgb at(engine::Vec2 design, int radius = 2) {
        // A frame is stepped first, so the pixels show any change made since the last one.
        harness.director()->frameStep();
        const engine::Vec2 p = boardtest::toWindow(design);
        Rgb sum{0, 0, 0};
        int n = 0;
        // The square has 2 * radius + 1 pixels a side: 25 for the default radius, 81 for radius 4.
        // Samples must sit inside a flat area, or the mean blends neighbouring colours.
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const engine::Color4B c = harness.pixel(int(p.x) + dx, int(p.y) + dy);
                sum[0] += c.r / 255.0;
                sum[1] += c.g / 255.0;
                sum[2] += c.b / 255.0;
                ++n;
            }
        }
        return {sum[0] / n, sum[1] / n, sum[2] / n};
    }
    // Of the pixels of a label's box, the one that stands most apart from `ground`: its ink.
    Rgb ink(engine::Node* label, const Rgb& ground) {
        harness.director()->frameStep();
        const engine::Size size = label->contentSize();
        const engine::Vec2 a = boardtest::toWindow(label->localToWorld(engine::Vec2(0, 0)));
        // Both corners go through the node's own transform, and the loops below take the smaller
        // and larger of each coordinate, so it doesn't matter which way the window's y axis runs.
        const engine::Vec2 b =
            boardtest::toWindow(label->localToWorld(engine::Vec2(size.width, size.height)));
        // Starting from the ground (contrast 1) means a label that draws nothing returns the
        // ground itself and fails the 3:1 check. Taking the extreme instead of a mean skips the
        // softened glyph edges, which mix ink with ground.
        Rgb best = ground;
        for (int y = int(std::min(a.y, b.y)); y <= int(std::max(a.y, b.y)); ++y) {
            for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x) {
                const engine::Color4B c = harness.pixel(x, y);
                const Rgb rgb{c.r / 255.0, c.g / 255.0, c.b / 255.0};
                if (contrast(rgb, ground) > contrast(best, ground)) best = rgb;
            }
        }
        return best;
    }
};

std::string named(const Rgb& c) {
    char text[32];
    // Adding 0.5 rounds to the nearest step: 0.5 * 255 + 0.5 = 128, printed as 80.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(c[0] * 255 + 0.5), int(c[1] * 255 + 0.5),
                  int(c[2] * 255 + 0.5));
    return text;
}

// `what` is deliberately left without parentheses so that callers can pass a streamed chain such
// as "button " << i. On a failure `a` and `b` are evaluated again for the message, so an ink()
// call passed directly scans the label a second time.
#define EXPECT_APART(a, b, what) \
    EXPECT_GE(contrast(a, b), 3.0) << what << ": " << named(a) << " against " << named(b)

TEST_F(HighContrast,
       PiecesBallHoleAndCellsStandAtThreeToOneForEveryBallAndStayApartForColourBlindPlayers) {
    // Row 1 (top): ball, block, slash, empty; the hole empty in the middle.
    const LevelEntry level[] = {{3, 4, 4, "oB/.....H......."}, {0, 0, 0, nullptr}};
    std::vector<Rgb> balls;
    for (const char* ball : {"ball_yellow.png", "ball_red.png", "ball_purple.png"}) {
        SCOPED_TRACE(ball);
        // Written before the level is opened, so that the board comes up with this ball.
        engine::UserDefault::instance()->writeString(SettingsKeys::kBallFileName, ball);
        ASSERT_NE(openLevels(level, 0), nullptr);
        const BoardGrid& grid = board->play().grid();
        // -1 marks a kind not found, and the assertion after the loop stops the test before such
        // an index reaches cellCentre(). The hole is known by its own index, so an empty character
        // alone doesn't identify a plain cell. In this level the four land on 0, 1, 2 and 3.
        int ballCell = -1, blockCell = -1, slashCell = -1, emptyCell = -1;
        for (int k = 0; k < int(grid.cells.size()); ++k) {
            const char c = grid.cells[k];
            if (c == CellChar::kBall) ballCell = k;
            if (c == CellChar::kBlock) blockCell = k;
            if (c == CellChar::kSlash) slashCell = k;
            if (c == CellChar::kEmpty && k != grid.hole && emptyCell < 0) emptyCell = k;
        }
        ASSERT_TRUE(ballCell >= 0 && blockCell >= 0 && slashCell >= 0 && emptyCell >= 0);
        const engine::Size cellSize = board->geometry().cellSize;
        // An empty cell away from its centre's dot.
        const Rgb cell = at(board->geometry().cellCentre(emptyCell) +
                            engine::Vec2(cellSize.width / 4, cellSize.height / 4));
        const Rgb ballColour = at(board->geometry().cellCentre(ballCell), 4);
        const Rgb block = at(board->geometry().cellCentre(blockCell));
        // The slash's body beside its mirror, which runs from lower left to upper right.
        const Rgb slashBody = at(board->geometry().cellCentre(slashCell) +
                                 engine::Vec2(-cellSize.width / 4, cellSize.height / 4));
        const Rgb hole = at(board->geometry().cellCentre(grid.hole));
        EXPECT_APART(block, cell, "block on its cell");
        EXPECT_APART(slashBody, cell, "slash on its cell");
        EXPECT_APART(hole, cell, "hole on its cell");
        EXPECT_APART(ballColour, cell, "ball on its cell");
        EXPECT_APART(ballColour, block, "ball against a block");
        EXPECT_APART(ballColour, hole, "ball against the hole");
        balls.push_back(ballColour);
        EXPECT_TRUE(harness.saveFramebuffer(std::string("contrast-board-") + ball));
        // The board is taken off and two frames run before the next ball's board is opened, so
        // boards don't pile up on the stack.
        harness.director()->unstackScene();
        harness.steps(2);
    }
    // Each row of these matrices adds up to 1 within rounding, so greys pass through unchanged and
    // only hue differences shrink.
    const Matrix protan = {{{0.152286, 1.052583, -0.204868},
                            {0.114503, 0.786281, 0.099216},
                            {-0.003882, -0.048116, 1.051998}}};
    const Matrix deutan = {{{0.367322, 0.860646, -0.227968},
                            {0.280085, 0.672501, 0.047413},
                            {-0.011820, 0.042940, 0.968881}}};
    const Matrix tritan = {{{1.255528, -0.076749, -0.178779},
                            {-0.078411, 0.930809, 0.147602},
                            {0.004733, 0.691367, 0.303900}}};
    // Normal sight goes through the same decode and encode path as the others, so all four are
    // compared alike.
    const Matrix identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const struct {
        const char* vision;
        const Matrix& matrix;
    } visions[] = {{"normal", identity},
                   {"protanopia", protan},
                   {"deuteranopia", deutan},
                   {"tritanopia", tritan}};
    for (const auto& v : visions) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            // Starting at i + 1 compares each pair once: three pairs of balls under four kinds of
            // sight make twelve checks.
            for (std::size_t j = i + 1; j < balls.size(); ++j) {
                const Rgb a = simulate(balls[i], v.matrix);
                const Rgb b = simulate(balls[j], v.matrix);
                // 20 is about the distance of two colours a viewer names differently.
                EXPECT_GE(deltaE(a, b), 20.0)
                    << v.vision << ": ball " << i << " " << named(balls[i]) << " and ball " << j
                    << " " << named(balls[j]);
            }
        }
    }
}

TEST_F(HighContrast, LockedAndOpenLevelsButtonsAndTheDialogsTextStandApart) {
    const PackInfo* pack = Catalogue::findPack("Basic Pack");
    ASSERT_NE(pack, nullptr);
    ShellState& shell = ShellState::instance();
    shell.challengeMode = false;
    shell.choosePack(*pack);
    // The list is built from the session, so the mode and pack are set before this.
    MainLayer* list = MainLayer::create(shell.session());
    ASSERT_NE(list, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->attachChild(list);
    harness.director()->stackScene(scene);
    harness.steps(3);
    // Level 1 is open, level 2 locked: their numbers on the page.
    engine::LabelTTF* openNumber = nullptr;
    engine::LabelTTF* locked = nullptr;
    // Walks the tree with an explicit stack, since the labels may sit at any depth below the
    // layer. The first exact match for each text is kept.
    std::vector<engine::Node*> nodes = {list};
    while (!nodes.empty()) {
        engine::Node* node = nodes.back();
        nodes.pop_back();
        if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
            if (label->text() == "1" && !openNumber) openNumber = label;
            if (label->text() == "2" && !locked) locked = label;
        }
        for (engine::Node* child : node->children())
            nodes.push_back(child);
    }
    ASSERT_TRUE(openNumber && locked);
    const engine::Color4F page = Look::current().levelPage;
    const Rgb ground{page.r, page.g, page.b};
    const Rgb openInk = ink(openNumber, ground);
    const Rgb lockedInk = ink(locked, ground);
    EXPECT_APART(openInk, ground, "an open level's number");
    EXPECT_APART(lockedInk, ground, "a locked level's number");
    // Contrast ratios multiply along a brightness order, so with all three pairs at 3:1 the
    // brightest and darkest of page, open and locked are at least 9:1 apart.
    EXPECT_APART(openInk, lockedInk, "open against locked");
    EXPECT_TRUE(harness.saveFramebuffer("contrast-levels.png"));

    // The board's buttons against the black around them.
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    const Rgb background = at(engine::Vec2(400, 1100));
    // Six buttons share the 800-unit design width, about 133.3 each. The sample for i = 1 is at x
    // = 133.3 + 26.7 = 160 and y = 240 - 26.7 = 213.3.
    const float unit = 800.0f / 6;
    for (int i = 0; i < 6; ++i) {
        // The tile's upper-left part, clear of its glyph.
        const Rgb tile = at(engine::Vec2(unit * i + unit * 0.2f, 240 - unit * 0.2f));
        EXPECT_APART(tile, background, "button " << i);
    }

    // The dialog's texts against its box.
    engine::Scene* settingsScene = engine::Scene::create();
    settingsScene->attachChild(SettingsLayer::create());
    ConfirmLayer* dialog = ConfirmLayer::create();
    ASSERT_NE(dialog, nullptr);
    settingsScene->attachChild(dialog);
    harness.director()->stackScene(settingsScene);
    harness.steps(3);
    // Samples at (110, 350), 30 units in from the corner of a 640-unit square centred on (400,
    // 640), to stay on the bare box.
    const Rgb box = at(engine::Vec2(400 - 640 / 2 + 30, 640 - 640 / 2 + 30));
    EXPECT_TRUE(harness.saveFramebuffer("contrast-dialog.png"));
    for (engine::Node* child : dialog->children()) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
            EXPECT_APART(ink(label, box), box, "\"" << label->text() << "\" on the dialog");
        }
    }
}

TEST_F(HighContrast, ChangingTheLookChangesThePicturesAlreadyOnScreen) {
    const LevelEntry level[] = {{3, 4, 4, "oB/.....H......."}, {0, 0, 0, nullptr}};
    ASSERT_NE(openLevels(level, 0), nullptr);
    const BoardGrid& grid = board->play().grid();
    // The block is the second character of the level, so this gives 1; a level without a block
    // would give the cell count, which is no valid index.
    const int blockCell =
        int(std::find(grid.cells.begin(), grid.cells.end(), CellChar::kBlock) - grid.cells.begin());
    const engine::Vec2 blockAt = board->geometry().cellCentre(blockCell);
    // Measured before the switch, while the look from SetUp() still holds. The same board stays
    // open throughout, so a difference can only come from pictures being changed in place.
    const Rgb contrasting = at(blockAt);
    ShellState::instance().setHighContrast(false);
    ShellState::instance().applyLook();
    const Rgb usual = at(blockAt);
    EXPECT_GT(deltaE(contrasting, usual), 20.0) << named(contrasting) << " " << named(usual);
    ShellState::instance().setHighContrast(true);
    ShellState::instance().applyLook();
    // Switching back must restore the first colour; the small allowance absorbs rounding in the
    // pixels rather than asking for exact equality.
    EXPECT_LT(deltaE(at(blockAt), contrasting), 2.0);
}

}  // namespace
