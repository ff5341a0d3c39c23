/*
 * Runs the title from loading to the level map. A scheduled tick advances the bar, holds it just
 * short of full while files are missing, then stops itself and calls showUI once. That starts the
 * title animation and binds the play button, whose click fades to the map through replace. Each
 * visual part may be absent: without a layout or a play button the title moves on to the map by
 * itself.
 */
#include "game/shell/StartScene.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "game/bridge/GGBridge.h"
#include "game/dialogs/DialogNodes.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelSelectScene.h"

namespace {
constexpr const char* kTickKey = "StartScene.updateData";
}

engine::Scene* StartScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    StartScene* title = create();
    // When the title can't be made, the scene is still returned, just empty.
    if (scene != nullptr && title != nullptr) {
        scene->addChild(title);
    }
    return scene;
}

StartScene* StartScene::create() {
    auto* title = new StartScene();
    if (!title->init()) {
        // Deleted directly, as the object has not been handed to the autorelease pool yet.
        delete title;
        return nullptr;
    }
    title->autorelease();
    return title;
}

bool StartScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    initValues();
    mLoaded = false;
    // A missing layout doesn't fail init; the ticks then count in mProgress alone.
    mRoot = engine::LayoutReader::createNode(kLayoutFile);
    if (mRoot != nullptr) {
        addChild(mRoot);
        adjustNodeScale(mRoot, pro::ScaleNone);
        mLoadingBar = engine::refCast<engine::ui::LoadingBar>(
            dialognodes::find(mRoot, {"loadingBar", "title_loading_back"}));
    }
    if (mLoadingBar != nullptr) {
        mLoadingBar->setPercent(kFirstPercent);
    }
    // Scheduled under a key so that updateData can stop exactly this timer.
    schedule([this](float dt) { updateData(dt); }, kTick, kTickKey);
    return true;
}

void StartScene::updateData(float) {
    // Without a bar the title still leads on, at the pace of a full one.
    const float p = mLoadingBar != nullptr ? mLoadingBar->getPercent() : mProgress;
    // From 1 in steps of 3, 32 ticks reach 97. The next would make 100, so it falls through to the
    // file check, and the bar stays at 97 for as long as that check returns.
    if (p + kStep < 100) {
        if (mLoadingBar != nullptr) {
            mLoadingBar->setPercent(p + kStep);
        }
        mProgress = p + kStep;
        return;
    }
    // The bar is full only once every file has come: the map needs them.
    if (mLoaded || engine::FileUtils::getInstance().filesToCome()) {
        return;
    }
    if (mLoadingBar != nullptr) {
        // Hides the bar's parent, which takes the bar and its frame away together.
        if (engine::Node* parent = mLoadingBar->getParent()) {
            parent->setVisible(false);
        }
        mLoadingBar->setPercent(p + kStep);
    }
    mProgress = p + kStep;
    mLoaded = true;
    // Ends the ticks before showUI runs, so the button is bound and the animation started once.
    unschedule(kTickKey);
    // Strictly greater: a top level of 10 shows no ad, 11 does.
    if (GameData::getInstance()->mTopLevel > kInterstitialAfterLevel) {
        AdsControl::delayFullAds(0, 0);
    }
    showUI();
}

void StartScene::showUI() {
    engine::ActionTimeline* timeline =
        mRoot != nullptr ? engine::LayoutReader::createTimeline(kLayoutFile) : nullptr;
    engine::Node* play = mRoot != nullptr ? mRoot->getChildByName("btnplay") : nullptr;
    // With nothing to press, the title goes to the map at once instead of leaving the player
    // stuck.
    if (play == nullptr) {
        replace();
    } else {
        dialognodes::bindClick(play, [this] {
            // A second tap while the fade runs must not start another map.
            if (mReplaced) {
                return;
            }
            replace();
            runAction(engine::Sequence::create(
                engine::DelayTime::create(kPopWindowDelay),
                engine::CallFunc::create([] { GGBridge::showPopWindow(); })));
        });
        if (timeline != nullptr) {
            // Kept hidden, and so not offered, until the "stand" animation has ended. Without a
            // timeline nothing would show it again, so it then stays visible.
            play->setVisible(false);
        }
    }
    if (timeline != nullptr) {
        mRoot->runAction(timeline);
        // Set before "stand" is played, so its end can't be missed. The callback reveals the
        // button and moves on to the "playbtn" animation.
        timeline->setAnimationEndCallFunc("stand", [timeline, play] {
            if (play != nullptr) {
                play->setVisible(true);
            }
            timeline->play("playbtn", true);
        });
        timeline->play("stand", false);
    }
    // The skeleton is optional, so its file is looked for before loading.
    if (mRoot != nullptr && engine::FileUtils::getInstance().isFileExist(kSkeletonFile)) {
        auto* skeleton =
            engine::SkeletonAnimation::createWithFiles(kSkeletonFile, kSkeletonAtlas, 1.0f);
        if (skeleton != nullptr) {
            skeleton->setAnimation(0, kSkeletonAnimation, true);
            skeleton->setPosition(kSkeletonX, kSkeletonY);
            mRoot->addChild(skeleton);
            mSkeleton = skeleton;
            if (play != nullptr) {
                // The skeleton is added after the button and would cover it at an equal order, so
                // the button is raised one above.
                play->setLocalZOrder(skeleton->getLocalZOrder() + 1);
            }
        }
    }
}

void StartScene::replace() {
    engine::Director* director = engine::Director::getInstance();
    if (mReplaced) {
        return;
    }
    // Set before the map is built, so that a repeated call can't create a second one.
    mReplaced = true;
    if (engine::Scene* map = LevelSelectScene::createScene()) {
        director->replaceSceneWithFade(map, kFadeToMap);
    }
}
