// Start-up of the game: window (where it was left), design resolution, frame interval, first
// scene.
#include "game/app/AppDelegate.h"

#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/platform/BitmapDC.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"
#include "engine/platform/Navigation.h"
#include "engine/platform/WindowControls.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/TexelConverter.h"
#include "engine/storage/FileUtils.h"
#include "game/screens/BoardLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/PackLayer.h"
#include "game/screens/PuzzlePlay.h"
#include "game/screens/TopLayer.h"
#include "game/shell/GameWindow.h"
#include "game/shell/PackSession.h"
#include "game/shell/PlaceLink.h"
#include "game/shell/ShellState.h"
#include "game/shell/WindowPlacementStore.h"

namespace {

// Sets the window icon from images/icon.png. The icon is a nicety: without it the window manager
// shows its default, and a file that is not a usable picture only costs a log line.
void setIcon(engine::GLView* view) {
    const std::vector<unsigned char> png =
        engine::FileUtils::instance()->readBytes("images/icon.png");
    if (png.empty()) return;
    // The window manager wants straight (not premultiplied) RGBA.
    engine::DecodedImage decoded;
    std::vector<unsigned char> rgba;
    const bool usable =
        engine::ImageDecoder::decode(png.data(), static_cast<std::ptrdiff_t>(png.size()), decoded,
                                     nullptr, engine::ImageDecoder::Alpha::Straight) &&
        engine::TexelConverter::convert(decoded.pixels.get(),
                                        static_cast<std::size_t>(decoded.columns) * decoded.rows,
                                        decoded.layout, engine::TexelFormat::Rgba8888, rgba) &&
        view->window().setIcon(decoded.columns, decoded.rows, rgba);
    if (!usable) engine::log("images/icon.png is not a usable PNG picture; no window icon");
}

// Loads the title's fonts in the background at the sizes a window of `pixelsPerUnit` frame
// pixels per design unit shows them (the design sizes when that is not known).
void warmUpTitleFonts(float pixelsPerUnit) {
    const float textScale =
        pixelsPerUnit > 0 ? engine::Label::kTextPixelsPerWindowPixel * pixelsPerUnit : 1.0f;
    engine::BitmapDC::warmUpInBackground(
        TopLayer::fontsToWarm(GameWindow::kDesignWidth * textScale));
}

}  // namespace

AppDelegate::AppDelegate(std::string startCode, bool daily)
    : startCode_(std::move(startCode)), daily_(daily) {}

AppDelegate::~AppDelegate() {
    if (placementStore_) {
        // A placement still settling when the window closed.
        placementStore_->flush();
        placementStore_->release();
    }
}

bool AppDelegate::onLaunched() {
    engine::Director* director = engine::Director::instance();
    if (!director->view()) {
        // Opening the window loads the GL driver, which takes long enough to load the title's
        // fonts beside it, at the sizes the window will show them: those of the placement
        // chosen, fitted to the monitors, and never of what was stored before it was fitted.
        auto choose = [](const std::vector<engine::MonitorArea>& monitors) {
            const engine::WindowPlacement placement = WindowPlacementStore::choose(monitors);
            warmUpTitleFonts(WindowPlacementStore::pixelsPerUnit(placement, monitors));
            return placement;
        };
        engine::GLView* view =
            engine::GLView::createWindowed("Tobirando", choose, [](engine::GLView* opened) {
                setIcon(opened);
                if (engine::WindowControls* controls = opened->window().controls()) {
                    controls->setMinimumSize(
                        engine::Size(GameWindow::kMinimumWidth, GameWindow::kMinimumHeight));
                }
            });
        if (!view) {
            // The view has already said on standard error why there is no window.
            return false;
        }
        // A page's window is the browser's to place: there is nothing to keep.
        if (engine::WindowControls* controls = view->window().controls()) {
            placementStore_ = WindowPlacementStore::create();
            placementStore_->retain();
            WindowPlacementStore* store = placementStore_;
            controls->setPlacementListener([store](const engine::WindowPlacement& placement) {
                store->placementChanged(placement);
            });
        }
        director->setView(view);
    }
    director->view()->setDesignArea(GameWindow::kDesignWidth, GameWindow::kDesignHeight,
                                    engine::FitPolicy::Fit);
    director->setStatisticsShown(false);
    director->setFrameInterval(GameWindow::kFrameInterval);

    // The title screen is the bottom of the scene stack for the whole run.
    TopLayer* title = TopLayer::create();
    if (!title) return false;
    // A page opened on "index.html#CODE" starts on that board, as --play does on the desktop;
    // a link opened into the running page plays its board too. "#PACK/LEVEL" names a pack's
    // level instead (PlaceLink), opened once the title runs.
    const std::string fragment = startCode_.empty() ? engine::Clipboard::addressFragment() : "";
    const PlaceLink link = PlaceLink::parse(fragment, PackLayer::offeredPacks());
    const std::string code = !startCode_.empty() ? startCode_ : link.pack ? "" : fragment;
    title->setStart(code, daily_);
    engine::Clipboard::onAddressFragment([](const std::string& fragment) {
        // A pack's level is opened at the start only; a code opens its board at any time.
        if (!fragment.empty() && !PlaceLink::parse(fragment, PackLayer::offeredPacks()).pack)
            PuzzlePlay::playCode(fragment);
    });
    engine::Scene* scene = engine::Scene::create();
    scene->attachChild(title);
    director->startWithScene(scene);
    if (link.pack) openLinkedPlace(link);
    return true;
}

void AppDelegate::openLinkedPlace(const PlaceLink& link) {
    // The pack's level list over the pack list over the title, and the level's board over them
    // when it is open in Challenge Mode: going back walks down to the title as if the player had
    // come that way. A locked level leaves its list showing.
    ShellState& state = ShellState::instance();
    state.challengeMode = true;
    state.choosePack(*link.pack);
    const bool open = state.session()->open(link.level);
    auto stack = [](engine::Layer* layer) {
        if (!layer) return false;
        engine::Scene* scene = engine::Scene::create();
        scene->attachChild(layer);
        engine::Director::instance()->stackScene(scene);
        return true;
    };
    if (!stack(PackLayer::create()) || !stack(MainLayer::create(state.session()))) return;
    if (open) stack(BoardLayer::create(state.session()));
}

void AppDelegate::onEnterBackground() {
    engine::Director::instance()->stopLoop();
}

void AppDelegate::onEnterForeground() {
    engine::Director::instance()->startLoop();
}
