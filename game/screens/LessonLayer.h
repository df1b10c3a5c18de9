// The lesson screen: the three tiny boards of the rules, played, then a page on scoring.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Layer.h"
#include "engine/renderer/CustomCommand.h"
#include "game/puzzle/Lesson.h"
#include "game/screens/BoardGeometry.h"

namespace engine {
class LabelTTF;
class MenuItemFont;
class Sprite;
}  // namespace engine

// Plays the Lesson: each board with its rule above it and a line below that says what to try,
// what went wrong (the ball slid over the hole) or that it is done. A stroke pushes a piece as
// on the board; the keyboard moves a cursor (the arrows), pushes at once (Shift+arrow) or grabs
// a piece for the next arrow (Space, Enter); N or Enter on a won board go on, R restarts,
// Escape skips. "Skip", "Restart" and "Next" do the same for the mouse, "Next" drawn dim until
// the board is won and saying so when pressed early.
//
// Finished or skipped, the lesson is stored as seen and the screen leaves: to the screen that
// `whenDone` makes (the first level, in place of the lesson), or back to the screen beneath.
class LessonLayer : public engine::Layer {
public:
    // Makes the screen that follows the lesson; null goes back instead.
    using NextScreen = std::function<engine::Layer*()>;

    static LessonLayer* create(NextScreen whenDone = {});

    bool initialise() override;
    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;
    void keyPressed(engine::KeyCode key, engine::Event* event) override;
    void characterTyped(char32_t character, engine::Event* event) override;
    void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The buttons' actions.
    void goOn();
    void restart();
    void skip();

    const Lesson& lesson() const { return lesson_; }
    const BoardGeometry& geometry() const { return geometry_; }
    engine::LabelTTF* ruleLabel() const { return ruleLabel_; }
    engine::LabelTTF* statusLabel() const { return statusLabel_; }
    engine::MenuItemFont* nextItem() const { return nextItem_; }
    bool hasLeft() const { return left_; }

protected:
    explicit LessonLayer(NextScreen whenDone);

private:
    void showStep();
    void buildPieces();
    void removePieces();
    void refreshButtons();
    void setStatus(const char* text);
    void showMove(const Move& m);
    void finishMove(const Move& m);
    bool push(int cell, Direction d);
    void leave();
    void drawBoard() const;

    Lesson lesson_;
    NextScreen whenDone_;
    engine::CustomCommand command_;
    BoardGeometry geometry_;
    std::vector<engine::Sprite*> pieceSprites_;
    engine::Sprite* holeSprite_ = nullptr;
    engine::LabelTTF* titleLabel_ = nullptr;
    engine::LabelTTF* ruleLabel_ = nullptr;
    engine::LabelTTF* statusLabel_ = nullptr;
    engine::MenuItemFont* nextItem_ = nullptr;
    engine::MenuItemFont* restartItem_ = nullptr;
    bool tracking_ = false;
    engine::Vec2 touchStart_;
    int touchStartCell_ = -1;
    int cursorCell_ = 0;
    bool cursorShown_ = false;
    bool grabbing_ = false;
    bool left_ = false;
};
