// Every language the catalogues hold, on every screen: each text drawn with real glyphs of the
// fonts the package depends on or recommends, inside the screen, clear of every other text of
// its screen, and the dialog's inside its box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemToggle.h"
#include "engine/platform/BitmapDC.h"
#include "engine/platform/Translator.h"
#include "game/puzzle/Catalogue.h"
#include "game/screens/ConfirmLayer.h"
#include "game/screens/HelpLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/PackLayer.h"
#include "game/screens/SettingsLayer.h"
#include "game/screens/SolvedLayer.h"
#include "game/screens/TopLayer.h"
#include "game/shell/ShellState.h"
#include "tests/game/screens/BoardFixture.h"

namespace {

using engine::Node;

// A text as the screen shows it: its words and the rectangle it covers in design units.
struct Shown {
    std::string text;
    engine::Rect box;
    bool inTree;  // false for a switch's choice that is not the one shown
};

// Every label under `node`; `place` is the switch a choice that is not shown would stand in.
void collect(Node* node, Node* place, std::vector<engine::Label*>& labels,
             std::vector<Node*>& places) {
    if (!node || (!place && !node->isVisible())) return;
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        labels.push_back(label);
        places.push_back(place);
    }
    if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(node)) {
        for (engine::MenuItem* choice : toggle->choices()) {
            if (choice->parent() != toggle) collect(choice, toggle, labels, places);
        }
    }
    for (Node* child : node->children())
        collect(child, place, labels, places);
}

engine::Rect worldBox(Node* node) {
    const engine::Size size = node->contentSize();
    const engine::Vec2 a = node->localToWorld(engine::Vec2(0, 0));
    const engine::Vec2 b = node->localToWorld(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

bool overlap(const engine::Rect& a, const engine::Rect& b, float slack) {
    return a.origin.x + a.size.width - slack > b.origin.x &&
           b.origin.x + b.size.width - slack > a.origin.x &&
           a.origin.y + a.size.height - slack > b.origin.y &&
           b.origin.y + b.size.height - slack > a.origin.y;
}

std::string where(const engine::Rect& r) {
    return "(" + std::to_string(int(r.origin.x)) + ", " + std::to_string(int(r.origin.y)) + ") " +
           std::to_string(int(r.size.width)) + " x " + std::to_string(int(r.size.height));
}

// Checks the texts under `root`; `inside`, when not empty, is the box they must keep to.
void expectTextsFit(Node* root, const std::string& screen, engine::Rect inside = engine::Rect()) {
    SCOPED_TRACE(screen);
    std::vector<engine::Label*> labels;
    std::vector<Node*> places;
    collect(root, nullptr, labels, places);
    const engine::Size area = engine::Director::instance()->viewableSize();
    if (inside.size.width <= 0) inside = engine::Rect(0, 0, area.width, area.height);
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        engine::Label* label = labels[i];
        if (label->text().empty()) continue;
        engine::TextBitmap bitmap;
        ASSERT_TRUE(engine::BitmapDC::instance().renderText(
            label->text(), label->faceName(), static_cast<int>(label->faceSize()), 0, 0,
            engine::BitmapDC::alignmentCode(engine::TextHAlignment::Center,
                                            engine::TextVAlignment::Top),
            bitmap))
            << label->text();
        EXPECT_EQ(engine::BitmapDC::instance().lastUnknownGlyphs(), 0)
            << "\"" << label->text() << "\" has characters no font draws";
        // A switch's other choices are measured where the shown one stands.
        engine::Rect box = worldBox(places[i] ? places[i] : label);
        if (places[i]) {
            const engine::Vec2 centre(box.origin.x + box.size.width / 2,
                                      box.origin.y + box.size.height / 2);
            const engine::Size size = label->contentSize();
            box = engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width,
                               size.height);
        }
        // The level list's other pages wait beside the screen, wholly outside it.
        if (!overlap(box, engine::Rect(0, 0, area.width, area.height), 0)) continue;
        constexpr float kSlack = 1;
        EXPECT_TRUE(box.origin.x >= inside.origin.x - kSlack &&
                    box.origin.x + box.size.width <= inside.origin.x + inside.size.width + kSlack)
            << "\"" << label->text() << "\" at " << where(box) << " runs out of " << where(inside);
        EXPECT_TRUE(box.origin.y >= inside.origin.y - kSlack &&
                    box.origin.y + box.size.height <= inside.origin.y + inside.size.height + kSlack)
            << "\"" << label->text() << "\" at " << where(box) << " runs out of " << where(inside);
        shown.push_back({label->text(), box, places[i] == nullptr});
    }
    // Texts may touch by the blank their line height leaves, not cover one another.
    constexpr float kLineSlack = 6;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            if (!shown[i].inTree || !shown[j].inTree) continue;
            EXPECT_FALSE(overlap(shown[i].box, shown[j].box, kLineSlack))
                << "\"" << shown[i].text << "\" at " << where(shown[i].box) << " covers \""
                << shown[j].text << "\" at " << where(shown[j].box);
        }
    }
}

class TextsFit : public boardtest::BoardTest {
protected:
    // Shows `layer` alone in a new scene above everything so far.
    Node* show(engine::Layer* layer) {
        EXPECT_NE(layer, nullptr);
        engine::Scene* scene = engine::Scene::create();
        if (layer) scene->attachChild(layer);
        harness.director()->stackScene(scene);
        harness.steps(3);
        return layer;
    }
};

TEST_F(TextsFit, EveryTextOfEveryLanguageFitsItsBoxOnEveryScreen) {
    const std::vector<std::string> languages = engine::Translator::languages();
    ASSERT_GE(languages.size(), 6u) << "English, Japanese and four more";
    const PackInfo* pack = Catalogue::findPack("Slash 5x5 Pack");
    ASSERT_NE(pack, nullptr);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        ShellState& shell = ShellState::instance();
        shell.setLanguage(language);
        ASSERT_EQ(shell.language(), language);
        for (bool challenge : {false, true}) {
            shell.challengeMode = challenge;
            expectTextsFit(show(TopLayer::create()), "title");
            expectTextsFit(show(PackLayer::create()), "pack list");
        }
        shell.choosePack(*pack);
        expectTextsFit(show(MainLayer::create(shell.session())), "level list");

        Node* settings = show(SettingsLayer::create());
        expectTextsFit(settings, "settings");
        EXPECT_TRUE(harness.saveFramebuffer("texts-settings-" + language + ".png"));
        ConfirmLayer* dialog = ConfirmLayer::create();
        ASSERT_NE(dialog, nullptr);
        settings->parent()->attachChild(dialog);
        harness.steps(2);
        const engine::Size area = harness.director()->viewableSize();
        const float side = area.width * 0.8f;
        expectTextsFit(dialog, "dialog",
                       engine::Rect((area.width - side) / 2, (area.height - side) / 2, side, side));

        HelpLayer* help = HelpLayer::openIn(harness.director()->runningScene());
        harness.steps(2);
        expectTextsFit(help, "help");
        EXPECT_TRUE(harness.saveFramebuffer("texts-help-" + language + ".png"));

        open("Slash 5x5 Pack", 0);
        ASSERT_NE(board, nullptr);
        expectTextsFit(board, "board");
        expectTextsFit(show(SolvedLayer::create()), "solved");
        EXPECT_TRUE(harness.saveFramebuffer("texts-solved-" + language + ".png"));
    }
    ShellState::instance().setLanguage("en");
}

}  // namespace
