/*
 * Builds one scene that puts sprites, text, shaders, a bar and scroll views on screen, and turns
 * taps on a board of pieces into colour flips and a stored count. create() runs initWithSeed(),
 * which installs the assets and reads the old count first, then adds the parts and hooks up input
 * last. From then on onBoardTouch() makes the changes: it maps a tap to an index shared by mPieces
 * and mBlue, flips that piece, saves the new count and updates the label.
 */
#include "apps/common/demo/DemoScene.h"

#include <string>

#include "apps/common/demo/DemoAssets.h"
#include "apps/common/demo/DemoLayout.h"
#include "engine/base/RandomEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace demo {

using engine::Color4B;
using engine::Vec2;

// Returns an autoreleased scene, so a caller that wants to keep it must retain it or hand it to an
// owner. Until autorelease() the scene belongs to this function alone, which is why a failed init
// deletes it directly.
DemoScene* DemoScene::create(uint32_t seed) {
    auto* scene = new DemoScene();
    if (!scene->initWithSeed(seed)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Fails only when the base scene or the assets fail. The parts added after that check what they
// create and leave out what could not be made, so the demo still opens with the rest.
bool DemoScene::initWithSeed(uint32_t seed) {
    // The assets must be in place before any part is built, because the sprites and the bar are
    // looked up by frame name.
    if (!Scene::init() || !installDemoAssets()) {
        return false;
    }
    // Taps are counted across runs, which shows the store working on each platform.
    mTaps = engine::UserDefault::getInstance()->getIntegerForKey(kTapsKey, 0);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Z-order -1 keeps the background behind the parts added later with the default order.
    if (auto* bg = engine::LayerColor::create(Color4B(kBackground, 255), win.width, win.height)) {
        addChild(bg, -1);
    }
    addTopRow();
    addBoard(seed);
    addBar();
    addScrollViews();
    // Relies on mTaps having been read above, since the label starts out with the stored count.
    addCounter();
    listenForInput();
    return true;
}

void DemoScene::addTopRow() {
    if (auto* layer = engine::LayerColor::create(Color4B(kColorLayerColor, 255),
                                                 kColorLayer.size.width, kColorLayer.size.height)) {
        layer->setPosition(kColorLayer.origin);
        addChild(layer);
    }
    if (auto* big = engine::Sprite::createWithSpriteFrameName(kGreenFrame)) {
        big->setPosition(kBigPieceCentre);
        big->setScale(kBigPieceScale);
        addChild(big);
    }
    if (auto* swapped = engine::Sprite::createWithSpriteFrameName(kBlueFrame)) {
        auto* state = engine::GLProgramState::createWithSources(
            engine::ShaderSources::POSITION_TEXTURE_COLOR_VERT, kSwapFragmentShader, "demo-swap");
        // Without a program state the piece is still added and keeps the shader it was created
        // with.
        if (state) {
            state->setUniformFloat("u_gain", 1.0f);
            swapped->setGLProgramState(state);
        }
        swapped->setPosition(kShaderPieceCentre);
        swapped->setScale(kSmallPieceScale);
        addChild(swapped);
    }
    if (auto* broken = engine::Sprite::createWithSpriteFrameName(kBlueFrame)) {
        broken->setGLProgramState(engine::GLProgramState::createWithSources(
            engine::ShaderSources::POSITION_TEXTURE_COLOR_VERT, kBrokenFragmentShader,
            "demo-broken"));
        broken->setPosition(kBrokenShaderPieceCentre);
        broken->setScale(kSmallPieceScale);
        addChild(broken);
    }
    if (auto* title = engine::ui::Text::create("Jellomere engine demo", "", kTitleFontSize)) {
        title->setPosition(kTitleCentre);
        addChild(title);
    }
}

void DemoScene::addBoard(uint32_t seed) {
    engine::Node* board = engine::Node::create();
    if (!board) {
        return;
    }
    addChild(board);
    // A generator of its own makes the pattern depend on the seed alone, whatever is drawn from
    // other generators.
    engine::RandomEngine random(seed);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const bool blue = random.randomInt(0, 1) == 1;
            engine::Sprite* piece =
                engine::Sprite::createWithSpriteFrameName(blue ? kBlueFrame : kGreenFrame);
            if (!piece) {
                continue;
            }
            piece->setPosition(cellCentre(column, row));
            // Fits a piece to its cell: a piece 100 wide in a cell of 50 would be scaled by 0.5.
            piece->setScale(kCell / kPieceSize);
            board->addChild(piece);
            // Both lists grow together, so one index reaches a piece and its colour. The row by
            // row order is what onBoardTouch() relies on when it computes that index.
            mPieces.push_back(piece);
            mBlue.push_back(blue);
        }
    }
}

void DemoScene::addBar() {
    // PLIST has the bar look kBarFrame up among the loaded sprite frames rather than open an image
    // of that name.
    auto* bar =
        engine::ui::LoadingBar::create(kBarFrame, engine::ui::TextureResType::PLIST, kBarPercent);
    if (!bar) {
        return;
    }
    bar->setPosition(kBarCentre);
    bar->setScale(kBarScaleX, kBarScaleY);
    addChild(bar);
}

void DemoScene::addScrollViews() {
    auto* outer = engine::ui::ScrollView::create(kOuterView.size);
    if (!outer) {
        return;
    }
    outer->setPosition(kOuterView.origin);
    // The content is exactly as wide as the view, which leaves nothing to scroll sideways.
    outer->setInnerContainerSize(engine::Size(kOuterView.size.width, kOuterContentHeight));
    if (auto* fill = engine::LayerColor::create(Color4B(kMagenta, 255), kOuterView.size.width,
                                                kOuterContentHeight)) {
        outer->addChild(fill);
    }
    if (auto* inner = engine::ui::ScrollView::create(kInnerViewSize)) {
        inner->setPosition(kInnerViewOrigin);
        inner->setInnerContainerSize(engine::Size(kInnerViewSize.width, 300));
        if (auto* fill =
                engine::LayerColor::create(Color4B(kCyan, 255), kInnerViewSize.width, 300)) {
            inner->addChild(fill);
        }
        inner->setContentOffset(Vec2(0, 0));
        outer->addChild(inner);
    }
    // Bottom of the content at the bottom of the view, so the inner view sits where the
    // layout says.
    outer->setContentOffset(Vec2(0, 0));
    addChild(outer);
}

void DemoScene::addCounter() {
    // May be null; onBoardTouch() then still counts and saves taps, and only the display is left
    // out.
    mCounter = engine::Label::createWithBMFont(kDigitsFont, std::to_string(mTaps));
    if (!mCounter) {
        return;
    }
    mCounter->setPosition(kCounterCentre);
    mCounter->setScale(kCounterScale);
    addChild(mCounter);
}

void DemoScene::listenForInput() {
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onBoardTouch(t); };
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Binding the listener to this scene ties its life to the scene's, which the captured this
    // depends on.
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
        // Back on the first scene leaves the game, as it does on a phone.
        // Ending the scene from inside its own listener would pull the listener away
        // under the dispatcher, so it happens at the start of the next frame.
        if (key == engine::KeyCode::BACK) {
            engine::Director::getInstance()->getScheduler()->runOnMainThread(
                [] { engine::Director::getInstance()->end(); });
        }
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

// Returns true only when a piece was flipped, so a tap outside the board is not claimed.
bool DemoScene::onBoardTouch(engine::Touch* touch) {
    const Vec2 p = touch->getLocation();
    const float x = p.x - kBoardOrigin.x;
    const float y = p.y - kBoardOrigin.y;
    // Negative offsets must be turned away before the casts below: a cast truncates towards zero,
    // so -0.5 would otherwise land in column 0.
    if (x < 0 || y < 0 || x >= kColumns * kCell || y >= kRows * kCell) {
        return false;
    }
    const int column = static_cast<int>(x / kCell);
    // y grows upwards while rows are counted from the top, so the row is turned round. With 9 rows
    // and cells of 60, y = 130 lies in band 2 from the bottom, and 9 - 1 - 2 gives row 6.
    const int row = kRows - 1 - static_cast<int>(y / kCell);
    const size_t index = static_cast<size_t>(row * kColumns + column);
    if (index >= mPieces.size()) {
        return false;
    }
    mBlue[index] = !mBlue[index];
    mPieces[index]->setSpriteFrame(mBlue[index] ? kBlueFrame : kGreenFrame);
    ++mTaps;
    engine::UserDefault::getInstance()->setIntegerForKey(kTapsKey, mTaps);
    // Flushed on each counted tap, so the count does not depend on the app being closed in an
    // orderly way.
    engine::UserDefault::getInstance()->flush();
    if (mCounter) {
        mCounter->setString(std::to_string(mTaps));
    }
    return true;
}

}  // namespace demo
