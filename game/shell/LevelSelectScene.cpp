/*
 * Builds the scrolling level map, keeps its few pictures under the view by moving them from one
 * end to the other, and opens dialogs over it. init stacks the pictures and measures one cycle of
 * them; refresh then sizes the content and scrolls through gotoLevel. From there
 * scrollViewDidScroll does the recycling, with mRecycleOffset recording how far the stack has
 * moved. Level positions come from cycle arithmetic, not from where the pictures currently are.
 * Once the scene transition ends, the static flags left by the play decide between the walk to a
 * new level, a reopened preview and an offer.
 */
#include "game/shell/LevelSelectScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "game/bridge/GGBridge.h"
#include "game/dialogs/DailyRewardDialog.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/GameSettingDialog.h"
#include "game/dialogs/OpenLevelDialog.h"
#include "game/dialogs/RateDialog.h"
#include "game/dialogs/ShopDialog.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameData.h"
#include "game/shell/GameLoadingScene.h"
#include "game/shell/GameState.h"
#include "game/shell/MapConstants.h"
#include "game/shell/SoundManager.h"

LevelSelectScene* LevelSelectScene::_instance = nullptr;
bool LevelSelectScene::_topLevelSuccesed = false;

namespace {
constexpr int kCloudFadeTag = 0x4d4c;

// Takes a named child out of the layout, keeping it alive and its timelines running.
engine::Node* takeOut(engine::Node* layout, const std::string& name) {
    engine::Node* node = layout != nullptr ? layout->getChildByName(name) : nullptr;
    if (node != nullptr) {
        // Removal drops the parent's reference, which may be the last one. The extra reference
        // goes to the autorelease pool, so the node survives the move, but the caller must add it
        // to a new parent before the pool is drained.
        node->retain();
        node->autorelease();
        node->removeFromParentAndCleanup(false);
    }
    return node;
}
}  // namespace

engine::Scene* LevelSelectScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    LevelSelectScene* map = create();
    if (scene != nullptr && map != nullptr) {
        scene->addChild(map);
    }
    return scene;
}

LevelSelectScene* LevelSelectScene::create() {
    auto* map = new LevelSelectScene();
    // A map that fails init has not entered the autorelease pool yet, so it is deleted directly.
    // After autorelease that delete would free it twice.
    if (!map->init()) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

LevelSelectScene::LevelSelectScene() = default;

LevelSelectScene::~LevelSelectScene() {
    if (mScrollView != nullptr) {
        // The scroll view holds a plain pointer to its delegate and may outlive this object for a
        // moment, so the link is cut first.
        mScrollView->setDelegate(nullptr);
    }
    // A new map may already have registered itself before the old one is destroyed; only the map
    // still registered clears the pointer.
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool LevelSelectScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    initValues();
    _instance = this;
    mLevelManager = LevelManager::getInstance();

    mScrollView = engine::ui::ScrollView::create(engine::Size(map::kViewWidth, map::kViewHeight));
    if (mScrollView == nullptr) {
        return false;
    }
    mScrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    mScrollView->setDelegate(this);
    addChild(mScrollView);

    engine::Node* pictures = engine::LayoutReader::createNode(kPicturesFile);
    // The start picture lies below the repeating cycle and is not a segment, so it is never
    // recycled. Its scaled height is the y at which the first segment begins.
    if (engine::Node* start = takeOut(pictures, "bg_map_ep0")) {
        const float h0 = start->getContentSize().height * start->getScaleY();
        start->setPosition(map::kViewWidth / 2, h0 / 2);
        mScrollView->addChild(start);
        mStartHeight = h0;
    }
    float y = mStartHeight;
    int levels = 0;
    for (int i = 1; i <= kSegmentCount; ++i) {
        engine::Node* picture = takeOut(pictures, "bg_map_ep" + std::to_string(i));
        // A missing picture adds neither height nor levels, so the next one closes the gap and the
        // numbering runs on.
        if (picture == nullptr) {
            continue;
        }
        auto segment = std::make_unique<BgSegment>(i - 1, picture);
        segment->mFirstLevel = levels + 1;
        const float h = segment->getHeight();
        picture->setPosition(map::kViewWidth / 2, y + h / 2);
        mScrollView->addChild(picture);
        y += h;
        levels += segment->getButtonCount();
        mSegments.push_back(std::move(segment));
    }
    // These totals describe one full cycle of pictures and stay fixed after init.
    // getOffsetForLevel and the recycling both count in them.
    mCycleLevels = levels;
    mCycleHeight = y - mStartHeight;
    // Starting a third of a cycle below zero delays the first move until the view has climbed well
    // into the stack; scrollViewDidScroll compares against this value.
    mRecycleOffset = -mCycleHeight / 3;

    mMapLock = engine::refCast<engine::Sprite>(takeOut(pictures, "maplock"));
    if (mMapLock != nullptr) {
        mScrollView->addChild(mMapLock, map::kCloudZOrder);
    }

    SoundManager::playBgMusic(1);

    if (engine::Node* bar = engine::LayoutReader::createNode(kTopBarFile)) {
        mUiNode = takeOut(bar, "ui");
    }
    if (mUiNode != nullptr) {
        addChild(mUiNode);
        using namespace dialognodes;
        mSettingButton = find(mUiNode, {"setting_btn"});
        bindClick(mSettingButton, [this] {
            playClickSound();
            showSettingDialog();
        });
        mCoinLabel = find(mUiNode, {"coin_bar", "lbl_coin"});
        updateCoin();
        engine::Node* shopButton = find(mUiNode, {"coin_bar", "button"});
        bindClick(shopButton, [this] {
            if (ShopDialog* shop = ShopDialog::create()) {
                // Nothing polls the coin balance, so the shop reports a change through this
                // callback while it is open.
                shop->mOnCoinsChanged = [this] { updateCoin(); };
                shop->show(this, kShopZOrder);
            }
        });
        adjustNodeScale(mSettingButton, pro::ScaleFit);
        adjustNodeScale(shopButton, pro::ScaleFit);
    }

    scheduleUpdate();
    // Comes last because it needs the segments, the cycle totals and the cloud to be in place.
    refresh(false);
    return true;
}

void LevelSelectScene::update(float) {}

// Recycling rotates mSegments, so a picture's fixed mIndex and its place in the list differ after
// the first move. This searches for the current place and falls back to 0 when the index is
// absent.
int LevelSelectScene::segmentPositionOfIndex(int index) const {
    for (size_t i = 0; i < mSegments.size(); ++i) {
        if (mSegments[i]->mIndex == index) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Splits n into whole cycles and a rest, then walks the pictures for the rest. If a cycle had 80
// levels, level 165 would give q = 2 and r = 5: two cycle heights plus the fifth button. The
// pictures need not be standing there at the moment. Without segments it returns the start height
// and leaves both outputs untouched, so callers set defaults first.
float LevelSelectScene::getOffsetForLevel(int n, int* segment, float* x) const {
    const int count = static_cast<int>(mSegments.size());
    if (count == 0) {
        return mStartHeight;
    }
    const int q = mCycleLevels != 0 ? n / mCycleLevels : 0;
    int r = n - q * mCycleLevels;
    float y = static_cast<float>(q) * mCycleHeight;
    if (r == 0) {
        // The last level of a cycle stands on the last picture.
        const int pos = segmentPositionOfIndex(count - 1);
        if (segment != nullptr) {
            *segment = pos;
            const BgSegment& last = *mSegments[static_cast<size_t>(pos)];
            if (x != nullptr && last.getButtonCount() > 0) {
                const LevelButton* button = last.getButton(last.getButtonCount() - 1);
                *x = button->getMapX();
                y -= last.getHeight() - button->getMapY();
            }
        }
        return y + mStartHeight;
    }
    int pos = segmentPositionOfIndex(0);
    // A cycle without buttons has nowhere to put the level.
    for (int guard = 0;
         guard < count * 2 && r > mSegments[static_cast<size_t>(pos)]->getButtonCount(); ++guard) {
        const BgSegment& s = *mSegments[static_cast<size_t>(pos)];
        y += s.getHeight();
        r -= s.getButtonCount();
        pos = (pos + 1) % count;
    }
    const BgSegment& s = *mSegments[static_cast<size_t>(pos)];
    if (r >= 1 && r <= s.getButtonCount()) {
        const LevelButton* button = s.getButton(r - 1);
        y += button->getMapY();
        if (x != nullptr) {
            *x = button->getMapX();
        }
    }
    if (segment != nullptr) {
        *segment = pos;
    }
    return y + mStartHeight;
}

// The order matters: gotoLevel clamps against the content height, so the size is set before it,
// and it may renumber the segments, so they are relabelled after it.
void LevelSelectScene::refresh(bool force) {
    const int shown = std::min(mLevelManager->getLevelCount(), map::kLastLevel);
    const int top = GameData::getInstance()->mTopLevel;
    // Rounds the top level up to the end of its block: 20 stays 20, while 21 gives 40. The limit
    // below then cuts the last block short if needed.
    int last = ((top - 1) / map::kLevelBlock + 1) * map::kLevelBlock;
    last = std::min(last, shown);
    // True once the shown block ends fewer than 20 levels from the end of the map. With 1630
    // levels shown, the threshold is 1611, so a block ending at 1620 already switches the cloud's
    // picture.
    if (last >= shown - (map::kLevelBlock - 1) && mMapLock != nullptr) {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kComingSoonPicture);
        if (frame != nullptr) {
            mMapLock->setSpriteFrame(frame);
        } else {
            mMapLock->setTexture(kComingSoonPicture);
        }
    }
    const float height =
        std::floor(getOffsetForLevel(last) + mStartHeight) + map::kHeightAboveLastShown;
    mScrollView->setInnerContainerSize(engine::Size(map::kViewWidth, height));
    if (mMapLock != nullptr) {
        const float cloudHeight = mMapLock->getContentSize().height * mMapLock->getScaleY();
        // Puts the cloud's top edge 100 points above the content: for a content height of 3000 and
        // a cloud 600 high, the centre is at 2800 and the top at 3100.
        mMapLock->setPosition(map::kViewWidth / 2, height - cloudHeight / 2 + map::kCloudOverhang);
    }
    const Level* current = mLevelManager->getCurrentLevel();
    gotoLevel(current != nullptr ? current->mLevelNumber : top);
    for (auto& segment : mSegments) {
        segment->refresh(force);
    }
}

void LevelSelectScene::gotoLevel(int n) {
    const float height = mScrollView->getInnerContainerSize().height;
    float t = getOffsetForLevel(n) + mStartHeight - map::kLevelFromViewBottom;
    // The lower bound is applied last, so content shorter than the view gives 0 and not a negative
    // value.
    t = std::max(0.0f, std::min(t, height - map::kViewHeight));
    // Jumps whole cycles at once so that a far level does not need picture after picture recycled.
    // With a cycle height of 6000, an offset of -2000 and t = 15000, k is 2: pictures rise by
    // 12000, their first levels by two cycles, and the offset becomes -14000. The height test also
    // keeps an empty cycle out of the division.
    if (mCycleHeight > 0 && mRecycleOffset + t > mCycleHeight) {
        const int k = static_cast<int>((mRecycleOffset + t) / mCycleHeight);
        for (auto& segment : mSegments) {
            engine::Node* root = segment->mRoot.get();
            root->setPositionY(root->getPositionY() + static_cast<float>(k) * mCycleHeight);
            segment->mFirstLevel += k * mCycleLevels;
        }
        mRecycleOffset -= static_cast<float>(k) * mCycleHeight;
    }
    // The start height added to t above is taken off again here. Unclamped, a level at y = 2000
    // gives an offset of -1548, which leaves it 452 above the view's bottom. For a level lower
    // than 452 the value is positive, and the scroll callback pulls it back to 0.
    mScrollView->setContentOffset(engine::Vec2(0, mStartHeight - t), false);
}

void LevelSelectScene::scrollViewDidScroll(engine::ui::ScrollView* view) {
    if (view != mScrollView || mInScrollCallback) {
        return;
    }
    const float y = view->getContentOffset().y;
    if (y > 0) {
        // The map cannot be pulled below its start. The set calls back, with y at 0.
        view->setContentOffset(engine::Vec2(0, 0), false);
        return;
    }
    // Set only after the early return above, so that the nested call made by the correction to 0
    // is let through and does the recycling for it.
    mInScrollCallback = true;
    const float height = view->getInnerContainerSize().height;
    if (mMapLock != nullptr) {
        // Within the content the cloud is opaque. Once the view is pulled past the top it fades,
        // so the player can see behind it. The tag and opacity tests keep further scroll events
        // from restarting a fade that is running or done.
        if (-y <= height - view->getViewSize().height) {
            mMapLock->stopAllActions();
            mMapLock->setOpacity(255);
        } else if (mMapLock->getActionByTag(kCloudFadeTag) == nullptr &&
                   mMapLock->getOpacity() != map::kCloudFadedOpacity) {
            if (auto* fade = engine::FadeTo::create(map::kCloudFade, map::kCloudFadedOpacity)) {
                fade->setTag(kCloudFadeTag);
                mMapLock->runAction(fade);
            }
        }
    }

    // The content offset falls below zero as the view climbs, so d grows with the climb. With a
    // cycle height of 6000 and a start height of 500, the offset begins at -2000 and the limit is
    // 1500: the lowest picture moves up once the view has climbed 3500.
    float d = mRecycleOffset - y;
    const float limit = mCycleHeight / 3 - mStartHeight;
    // Loops because one fast scroll can pass several pictures. At least two segments are needed,
    // since the one taken out is placed against a neighbour that stays in the list.
    while (d > 0 && d >= limit && mSegments.size() > 1) {
        std::unique_ptr<BgSegment> lowest = std::move(mSegments.front());
        mSegments.erase(mSegments.begin());
        const BgSegment& top = *mSegments.back();
        const float h = lowest->getHeight();
        // Positions are picture centres, so two touching pictures lie half of each height apart.
        lowest->mRoot->setPositionY(top.mRoot->getPositionY() + top.getHeight() / 2 + h / 2);
        lowest->mFirstLevel = top.mFirstLevel == 0 ? 1 : top.mFirstLevel + top.getButtonCount();
        lowest->refresh(false);
        mSegments.push_back(std::move(lowest));
        d -= h;
        mRecycleOffset -= h;
    }
    // The mirror case for scrolling down. It stops when the lowest picture starts at level 1,
    // because only the start picture belongs below that one.
    while (d < 0 && -d >= limit && mSegments.size() > 1 && mSegments.front()->mFirstLevel != 1) {
        std::unique_ptr<BgSegment> top = std::move(mSegments.back());
        mSegments.pop_back();
        const BgSegment& lowest = *mSegments.front();
        const float h = top->getHeight();
        top->mRoot->setPositionY(lowest.mRoot->getPositionY() - lowest.getHeight() / 2 - h / 2);
        // Counts back from the picture above: if that one starts at level 61 and this one has 20
        // buttons, this one starts at 41.
        top->mFirstLevel = lowest.mFirstLevel - top->getButtonCount();
        top->refresh(false);
        mSegments.insert(mSegments.begin(), std::move(top));
        d += h;
        mRecycleOffset += h;
    }
    mInScrollCallback = false;
}

void LevelSelectScene::updateCoin() {
    dialognodes::setText(mCoinLabel, std::to_string(GameData::getInstance()->mGold));
}

// The level number travels in the sender's tag, which LevelButton sets for open levels. If the
// manager refuses the number, neither the click sound nor the preview follows.
void LevelSelectScene::onSelectLevel(engine::Node* sender) {
    if (sender == nullptr) {
        return;
    }
    const int n = sender->getTag();
    if (!mLevelManager->setCurrentLevel(n)) {
        return;
    }
    dialognodes::playClickSound();
    showPreview(0);
}

// Shows whatever level the manager holds as current, so callers that want another one must set it
// first. A delay of 0 also passes false for the dialog's delay flag.
void LevelSelectScene::showPreview(float delay) {
    Level* level = mLevelManager->getCurrentLevel();
    if (level == nullptr) {
        return;
    }
    OpenLevelDialog* preview = OpenLevelDialog::createWithLevel(level);
    if (preview == nullptr) {
        return;
    }
    preview->mMakeLoadingScene = [] { return GameLoadingScene::createScene(); };
    preview->show(this, kPreviewZOrder, nullptr, delay > 0, delay);
}

void LevelSelectScene::showSettingDialog() {
    if (GameSettingDialog* dialog = GameSettingDialog::create()) {
        dialog->show(this, kSettingZOrder);
    }
}

void LevelSelectScene::onEnter() {
    pro::ScaledLayer::onEnter();
    GGBridge::hideBanner();
}

void LevelSelectScene::onBackKey() {
    GGBridge::exitCP();
}

void LevelSelectScene::onEnterTransitionDidFinish() {
    pro::ScaledLayer::onEnterTransitionDidFinish();
    // onExit clears the pointer, so a map that is entered again registers a new listener, while a
    // repeated call without an exit does not add a second one.
    if (mKeyListener == nullptr) {
        mKeyListener = engine::EventListenerKeyboard::create();
        mKeyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
            if (key == engine::KeyCode::BACK) {
                onBackKey();
                event->stopPropagation();
            }
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(mKeyListener, this);
    }

    GameData* data = GameData::getInstance();
    const int top = data->mTopLevel;
    if (mTopLevelMark == nullptr) {
        mTopLevelMark =
            SpawnManager::getInstance()->spawnCandySprite(CandyMarkTopLevel, nullptr, 1);
        if (mTopLevelMark != nullptr) {
            float x = map::kViewWidth / 2;
            int segment = 0;
            const float y = getOffsetForLevel(top, &segment, &x);
            mTopLevelMark->setPosition(x, y);
            // The scroll view must take its own reference before the spawned one is released; in
            // the reverse order the marker could be destroyed before it is attached.
            mScrollView->addChild(mTopLevelMark);
            // The scroll content holds the marker; no board ever will.
            mTopLevelMark->release();
        }
    }

    // Exactly one of the three branches runs. A newly won level comes first and also clears the
    // restart flag, so an old request cannot reopen a preview on a later visit. Both flags are
    // static and outlive the map, which is why each is reset once used.
    if (_topLevelSuccesed) {
        GameState::_isRestart = false;
        mLevelManager->setCurrentLevel(top);
        dialognodes::playClickSound();
        if (mLevelManager->getCurrentLevel() != nullptr) {
            if (mTopLevelMark != nullptr) {
                float x = map::kViewWidth / 2;
                int segment = 0;
                // The marker is set back to the level before the top one and walks up in half a
                // second. The preview's delay is 0.3 seconds, so it is due before the walk ends.
                const float fromY = getOffsetForLevel(top - 1, &segment, &x);
                mTopLevelMark->setPosition(x, fromY);
                // Starts from the old x, so the marker walks straight up if the lookup finds no
                // button for the new level.
                float toX = x;
                const float toY = getOffsetForLevel(top, &segment, &toX);
                mTopLevelMark->runAction(
                    engine::MoveTo::create(kMarkerWalk, engine::Vec2(toX, toY)));
            }
            showPreview(kPreviewDelay);
        }
        _topLevelSuccesed = false;
    } else if (GameState::_isRestart) {
        GameState::_isRestart = false;
        dialognodes::playClickSound();
        showPreview(kPreviewDelay);
    } else {
        offerDailyRewardOrRating();
    }
}

void LevelSelectScene::offerDailyRewardOrRating() {
    GameData* data = GameData::getInstance();
    // The daily reward takes precedence, and the return below keeps the rating request from
    // appearing on the same visit.
    if (data->getTodayAvailableAds(GameData::kAdsDailyReward) > 0) {
        if (DailyRewardDialog* reward = DailyRewardDialog::create()) {
            reward->show(this, kRewardZOrder);
        }
        data->setTodayAdsClick(GameData::kAdsDailyReward);
        return;
    }
    const int top = data->mTopLevel;
    const int days = data->getLastRateAbsDays();
    // Needs a top level of at least 21 and a day count of at least 7, or at least 14 when
    // isRateClickOk holds. A count of 10 therefore asks only if it does not hold.
    if (top > 20 && days > 6 && (!data->isRateClickOk() || days > 13)) {
        if (RateDialog* rate = RateDialog::create()) {
            rate->show(this, kRewardZOrder);
        }
        data->setRateAbsDays();
    }
}

// The dispatcher owns the listener, so the pointer may dangle once it is removed. Setting it to
// null also lets the next entry register again.
void LevelSelectScene::onExit() {
    if (mKeyListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(mKeyListener);
        mKeyListener = nullptr;
    }
    pro::ScaledLayer::onExit();
}
