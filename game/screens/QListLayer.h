// The level list's sliding strip of level cells: numbers, stars and the last-played marker.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Layer.h"
#include "engine/renderer/CustomCommand.h"
#include "game/screens/LevelGrid.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine
class PackSession;

// Every page of a session's levels side by side, one visible width apart: a pale green square
// per page, a number per level (grey while locked) and a star picture per solved level, as the
// session (PackSession) says. The owning `MainLayer` slides it by moving it; the marker of the
// level played last follows the session's level whenever the strip is drawn.
class QListLayer : public engine::Layer {
public:
    static QListLayer* create(std::shared_ptr<PackSession> session);

    bool initialise() override;
    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;
    // Rasterises the numbers of levels [first, first + count) as the list shows them, into the
    // shared text pictures, so that opening a list later does not stall on them.
    static void prepareNumbers(int first, int count);
    // The level played last changes only on the board above this list, and the list is drawn
    // again when it is uncovered: the marker moves then, without a look on every frame.
    void enter() override;

    // Sets level j's number colour from its record character (grey when locked).
    void refreshLevelNumberColour(int j);
    // Replaces level j's star picture from its record character.
    void refreshLevelStar(int j);
    // Both, for every level of the pack.
    void refreshAllLevels();

    // Frames level j's cell as the keyboard's focus (LevelGrid::kNoLevel: no frame).
    void setFocusFrame(int j);

    // Centre of level j's cell in the strip.
    engine::Vec2 levelCellCentre(int j) const { return grid_.cellCentre(j); }
    // Level j's number label and star sprite (null when it has none); plain references.
    engine::LabelTTF* numberLabel(int j) const;
    engine::Sprite* starSprite(int j) const;

protected:
    explicit QListLayer(std::shared_ptr<PackSession> session);

private:
    engine::CustomCommand command_;
    std::shared_ptr<PackSession> session_;
    LevelGrid grid_;
    int pageCount_ = 0;
    int focusFrame_ = LevelGrid::kNoLevel;
    // One slot per level of the pack; plain references to children of this layer.
    std::vector<engine::Sprite*> starSprites_;
    std::vector<engine::LabelTTF*> numberLabels_;
};
