// The board screen: one level, played by swipes, with its buttons, labels and stars.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/renderer/CustomCommand.h"
#include "game/puzzle/BoardControl.h"
#include "game/puzzle/LevelPlay.h"
#include "game/screens/BoardGeometry.h"
#include "game/screens/ScreenLayer.h"
#include "game/shell/ShellNews.h"

namespace engine {
class LabelTTF;
class MenuItemImage;
class Sprite;
}  // namespace engine
class PackSession;
class PuzzleLevels;
class SolvedLayer;
struct ScreenText;

// Plays the level of a session (PackSession): a swipe on a piece pushes it, the
// buttons step between levels, undo, restart, spend a hint or open the settings, and the ball
// coming to rest on the hole sinks, scores the level and drops the solved overlay in.
//
// The screen reads strokes, keys and button taps, draws and animates; every decision of the play
// (what a command moves, what is refused, what waits while a move is shown, the keyboard's
// cursor and the piece in hand, the move counter, the win and its stars) is the BoardControl's,
// and every decision about the levels (which level, whether the next or previous one is open,
// the record, the stars shown, the hints) is the session's.
//
// The keyboard (and a gamepad, which comes as keys) plays with a cursor on one cell, at first
// the ball's: the arrows (or h j k l) move it; Space or Enter grab the piece under it and the
// next arrow pushes that piece (Space or Enter again let go); Shift with an arrow pushes at
// once. The cursor is drawn once the player has used a key for it.
// The screen shows each move the control answers with and reports when the showing ends. The
// sprite table follows those moves as soon as they are made, while the sprites still travel.
// Every child (sprites, labels, the menu) is held by the child list; the fields below are plain
// references to them. The solved overlay is a child of the board's scene, not of the board.
class BoardLayer : public ScreenLayer {
public:
    // Receives the path of each sound effect the board plays.
    using EffectPlayer = std::function<void(const std::string& path)>;

    // Shows the level `session` plays, and the levels it steps to. Null without a session or
    // when its level index lies outside its levels.
    static BoardLayer* create(std::shared_ptr<PackSession> session);
    // The same for a generated puzzle or a code's board (the session's source): the hint button
    // shows the solution a move per press instead of spending hints, and a puzzle solved so is
    // told to `puzzle` as solved with help. `nextPuzzle`, when given, is what Next does (a new
    // endless puzzle); without it Next leaves, as after a pack's last level.
    static BoardLayer* createForPuzzle(std::shared_ptr<PackSession> session,
                                       std::shared_ptr<PuzzleLevels> puzzle,
                                       std::function<void()> nextPuzzle = {});

    // Loads the session's level in place; removes the solved overlay if any. Nothing
    // while a move is shown.
    void reloadLevel();
    // Takes the ball picture from the settings again (announced when it changes).
    void refreshBallImage();
    // Shows the current level's stars from its progress record (announced when it changes).
    void refreshStars();
    void refreshLevelLabel();
    // Dims the buttons that would do nothing now (previous on the first level, next before a
    // locked level, hint without hints); pressed, they say why.
    void refreshButtons();
    engine::MenuItemImage* previousButton() const { return previousItem_; }
    engine::MenuItemImage* nextButton() const { return nextItem_; }
    engine::MenuItemImage* hintButton() const { return hintItem_; }
    void refreshMovesLabel();

    // The buttons' actions. goNext is also the solved overlay's "Next": nothing while busy; the
    // next level when it is open; leaves the screen after the last level.
    void goNext();
    void goPrevious();
    // Leaves for the level list at any time, also mid-move or solved.
    void goBack();
    void undo();
    // Makes the move undone last again (keys only: there is no button for it).
    void redo();
    void useHint();
    void openSettings();
    // Puts the board's code on the clipboard (Ctrl+C); a tap on the code shares it (the page's
    // share sheet or link, the desktop's clipboard). Either says so in a line on the screen.
    void copyCode();
    void shareCode();

    // The board's code as shown ("K7M-2QX"), and whether the solution has been shown on it.
    const std::string& code() const { return code_; }
    bool solutionShown() const { return solutionShown_; }
    engine::LabelTTF* codeLabel() const { return codeLabel_; }

    // The play of the level shown: position, moves, phase and stars.
    const LevelPlay& play() const { return control_.play(); }
    const BoardControl& control() const { return control_; }
    const PackSession& session() const { return *session_; }
    SolvedLayer* solvedOverlay() const { return solvedOverlay_; }
    const BoardGeometry& geometry() const { return geometry_; }
    // The sprite of the piece in grid cell k, or null.
    engine::Sprite* pieceSprite(int k) const;
    engine::Sprite* ballSprite() const { return ballSprite_; }
    engine::Sprite* holeSprite() const { return holeSprite_; }
    engine::LabelTTF* levelLabel() const { return levelLabel_; }
    engine::LabelTTF* movesLabel() const { return movesLabel_; }
    engine::LabelTTF* hintLabel() const { return hintLabel_; }
    // Star i (1 to 3) of the star display.
    engine::Sprite* goldStar(int i) const { return goldStars_[i - 1]; }
    engine::Sprite* greyStar(int i) const { return greyStars_[i - 1]; }

    // Where sound effects go; by default the sound engine plays them. Tests record them here.
    void setEffectPlayer(EffectPlayer player) { effectPlayer_ = std::move(player); }

    // The keyboard's cursor: its cell (a grid index), whether it is drawn, whether it holds a
    // piece, and whether a push waits for the move being shown.
    int cursorCell() const { return control_.cursorCell(); }
    bool isCursorShown() const { return cursorShown_; }
    bool isGrabbing() const { return control_.isGrabbing(); }
    bool hasWaitingPush() const { return control_.hasWaitingPush(); }

    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;
    void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    bool initialise() override;

protected:
    explicit BoardLayer(std::shared_ptr<PackSession> session);
    void backPressed() override { goBack(); }
    void commandPressed(KeyCommand command) override;

private:
    void say(const ScreenText& text);
    // The piece in `cell` leans towards `d` and back: a push the rules refused.
    void nudge(int cell, Direction d);
    void nudgeUnlessWaiting(int cell, Direction d);
    // Shows a move the control has made (a push, a hint, a redo): the sprite table follows it
    // and the piece travels.
    void showMove(const Move& m);
    // Shows what a report of a move or undo shown led to: the push that waited.
    void showNext(const BoardControl::Shown& shown);
    void buildButtons();
    void buildLabels();
    void buildStars();
    void buildPieces();
    void removePieces();
    void drawBoard() const;
    void finishMove(const Move& m, engine::Sprite* slash);
    void onSolved();
    void leave();
    void playEffect(const char* path) const;
    void showCursor();
    const LevelEntry& level() const;

    engine::CustomCommand command_;
    std::shared_ptr<PackSession> session_;
    BoardControl control_;
    // A stroke began while the board took moves and has not ended.
    bool tracking_ = false;
    // A generated puzzle or a code's board: its results go here, and the hint button shows the
    // solution.
    std::shared_ptr<PuzzleLevels> puzzle_;
    std::function<void()> nextPuzzle_;
    bool solutionShown_ = false;
    std::string code_;
    engine::LabelTTF* codeLabel_ = nullptr;
    // Set once the screen is being left, so a second tap of back or next pops nothing more.
    bool leaving_ = false;
    int touchStartCell_ = -1;
    BoardGeometry geometry_;
    float unit_ = 0;
    engine::Sprite* ballSprite_ = nullptr;
    // One entry per grid index: the sprite of the piece in that cell, null where there is none.
    // Changed with the grid when a move starts, while the sprite may still be travelling.
    std::vector<engine::Sprite*> pieceSprites_;
    engine::Vec2 touchStartPoint_;
    engine::LabelTTF* levelLabel_ = nullptr;
    engine::LabelTTF* movesLabel_ = nullptr;
    engine::LabelTTF* hintLabel_ = nullptr;
    engine::MenuItemImage* previousItem_ = nullptr;
    engine::MenuItemImage* nextItem_ = nullptr;
    engine::MenuItemImage* hintItem_ = nullptr;
    engine::Sprite* goldStars_[3] = {};
    engine::Sprite* greyStars_[3] = {};
    engine::Sprite* holeSprite_ = nullptr;
    // Plain reference: the board's scene holds the overlay.
    SolvedLayer* solvedOverlay_ = nullptr;
    EffectPlayer effectPlayer_;
    bool cursorShown_ = false;
    ShellNews::Subscription progressNews_;
    ShellNews::Subscription settingsNews_;
};
