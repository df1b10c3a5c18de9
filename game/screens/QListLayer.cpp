// The level list's sliding strip of level cells: numbers, stars and the last-played marker.
#include "game/screens/QListLayer.h"

#include <algorithm>
#include <string>

#include "engine/base/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Sprite.h"
#include "game/screens/RecordMarks.h"
#include "game/shell/PackSession.h"

namespace {

// Builds one star and one number per level at the cell centres LevelGrid gives, and paints the
// pages, marker and focus frame beneath them itself. initialise sizes the two slot lists first,
// then fills them through the same refresh methods that later update single levels or the whole
// pack. The session decides colours, stars and the marked level; the slots only remember which
// child belongs to which level, with null for none.
constexpr int kStarOrder = 1;
// Star and number share the cell's centre, so the number needs the higher order to stay readable
// over the star.
constexpr int kNumberOrder = 2;

// Grey enough to read on the pale page (3.5 : 1), still far from the open levels' black.
const engine::Color3B kLockedNumber(128, 128, 128);
const engine::Color3B kOpenNumber(0, 0, 0);
const engine::Color4F kPageColour(0.8f, 1.0f, 0.8f, 1.0f);
const engine::Color4F kMarkerColour(0.75f, 0.75f, 1.0f, 1.0f);
// The keyboard's focus: a deep blue frame just inside the cell, clear of the pale marker.
const engine::Color4F kFocusColour(0.1f, 0.25f, 0.8f, 1.0f);
// Of the cell's width: the frame's inset from the cell's edge and its thickness.
constexpr float kFocusInset = 0.03f;
constexpr float kFocusThickness = 0.05f;

float numberFontSize() {
    // Scales with the visible width: 400 units give size 20, 800 give 40.
    return engine::Director::instance()->viewableSize().width * 20 / 400;
}

// Shared by initialise and prepareNumbers, so that the text, font and size prepared ahead are the
// ones the list later asks for. Levels count from 0 but read from 1: j = 0 shows "1".
engine::LabelTTF* numberLabelFor(int j) {
    return engine::LabelTTF::create(std::to_string(j + 1), "Arial", numberFontSize(),
                                    engine::Size(), engine::TextHAlignment::Center,
                                    engine::TextVAlignment::Top);
}

}  // namespace

QListLayer::QListLayer(std::shared_ptr<PackSession> session) : session_(std::move(session)) {}

QListLayer* QListLayer::create(std::shared_ptr<PackSession> session) {
    return initialisedOrNothing(new QListLayer(std::move(session)));
}

bool QListLayer::initialise() {
    // The session is used without a check from here on, so a strip without one must fail here.
    if (!Layer::initialise() || !session_) return false;
    engine::Director* director = engine::Director::instance();
    const engine::Size visible = director->viewableSize();
    grid_ = LevelGrid::forVisibleArea(director->viewableOrigin(), visible);

    const int levels = session_->levelCount();
    pageCount_ = LevelGrid::pageCount(levels);
    // Both lists get their full length before the loop, because refreshLevelStar ignores an index
    // outside them.
    starSprites_.assign(static_cast<size_t>(levels), nullptr);
    numberLabels_.assign(static_cast<size_t>(levels), nullptr);

    // Cells are filled only as far as the record reaches: with 30 levels and a record of 25, slots
    // 25 to 29 stay null.
    const int shown = std::min(levels, static_cast<int>(session_->record().size()));
    for (int j = 0; j < shown; ++j) {
        refreshLevelStar(j);
        engine::LabelTTF* number = numberLabelFor(j);
        if (!number) continue;
        number->setPosition(grid_.cellCentre(j));
        attachChild(number, kNumberOrder);
        // Stored before the colour is set, since refreshLevelNumberColour finds the label through
        // this slot and does nothing while it is null.
        numberLabels_[j] = number;
        refreshLevelNumberColour(j);
    }
    return true;
}

void QListLayer::prepareNumbers(int first, int count) {
    for (int j = first; j < first + count; ++j) {
        // Asking a label its size rasterises its text; the picture stays shared in the cache.
        if (engine::LabelTTF* number = numberLabelFor(j)) (void)number->contentSize();
    }
}

void QListLayer::enter() {
    Layer::enter();
    markChanged();
}

engine::LabelTTF* QListLayer::numberLabel(int j) const {
    return j >= 0 && j < static_cast<int>(numberLabels_.size()) ? numberLabels_[j] : nullptr;
}

engine::Sprite* QListLayer::starSprite(int j) const {
    return j >= 0 && j < static_cast<int>(starSprites_.size()) ? starSprites_[j] : nullptr;
}

void QListLayer::refreshLevelNumberColour(int j) {
    engine::LabelTTF* number = numberLabel(j);
    if (!number) return;
    number->setColor(session_->isOpen(j) ? kOpenNumber : kLockedNumber);
}

void QListLayer::refreshLevelStar(int j) {
    if (j < 0 || j >= static_cast<int>(starSprites_.size())) return;
    // The old star goes first and its slot is cleared, so each early return below leaves null
    // rather than a pointer to a removed child.
    if (starSprites_[j]) {
        detachChild(starSprites_[j], true);
        starSprites_[j] = nullptr;
    }
    const char* picture = RecordMarks::starImageFor(session_->shownStars(j));
    if (!picture) return;
    // A missing picture leaves the cell without a star; the number still shows.
    engine::Sprite* star = engine::Sprite::createFromFile(std::string("images/") + picture);
    if (!star) return;
    star->setPosition(grid_.cellCentre(j));
    // Pictures are sized for a page 400 units wide; a page of 800 doubles them.
    star->setScale(grid_.pageWidth() / 400);
    attachChild(star, kStarOrder);
    starSprites_[j] = star;
}

void QListLayer::setFocusFrame(int j) {
    // An unchanged focus asks for no redraw.
    if (j == focusFrame_) return;
    focusFrame_ = j;
    markChanged();
}

void QListLayer::refreshAllLevels() {
    for (int j = 0; j < static_cast<int>(numberLabels_.size()); ++j) {
        refreshLevelNumberColour(j);
        refreshLevelStar(j);
    }
}

void QListLayer::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                          std::uint32_t) {
    command_.prepare(globalOrder(), transform);
    // Read now, so the marker follows a level change made while this list lay beneath.
    const engine::Vec2 marker = grid_.cellCentre(session_->levelIndex());
    // The drawing function captures copies, not the layer, so it works with the values of this
    // call whenever it runs.
    const LevelGrid grid = grid_;
    const int pages = pageCount_;
    const int focus = focusFrame_;
    command_.drawFunc = [grid, pages, marker, focus] {
        const engine::Vec2 corner(grid.size().width, grid.size().height);
        for (int i = 0; i < pages; ++i) {
            const engine::Vec2 shift(i * grid.pageWidth(), 0);
            engine::Primitives::fillRect(grid.origin() + shift, grid.origin() + corner + shift,
                                         kPageColour);
        }
        // A third of the cell each way from the centre: the marker covers two thirds of its width
        // and height.
        const engine::Vec2 half(grid.cellSize().width / 3, grid.cellSize().height / 3);
        engine::Primitives::fillRect(marker - half, marker + half, kMarkerColour);
        if (focus == LevelGrid::kNoLevel) return;
        const engine::Vec2 c = grid.cellCentre(focus);
        // Taken from the width for both directions, so the gap is equal on all sides. In a cell
        // 100 wide and high, the inset is 3, the frame reaches 47 from the centre and is 5 thick.
        const float inset = grid.cellSize().width * kFocusInset;
        const engine::Vec2 reach(grid.cellSize().width / 2 - inset,
                                 grid.cellSize().height / 2 - inset);
        engine::Primitives::fillFrame(c - reach, c + reach, grid.cellSize().width * kFocusThickness,
                                      kFocusColour);
    };
    renderer->submit(&command_);
}
