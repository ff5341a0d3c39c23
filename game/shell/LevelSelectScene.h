#pragma once

#include <memory>
#include <vector>

#include "engine/ui/ScrollViewDelegate.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/shell/BgSegment.h"

namespace engine {
class EventListenerKeyboard;
class Scene;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine
class CandySprite;
class LevelManager;

// The level map: a vertical scroll of the start picture and four segment pictures that
// repeat upwards for ever, carrying one button per level. Levels up to the top level open
// their preview; the top one pulses and the marker piece stands on it. The map is built
// afresh from its layouts every time it is entered. Owned by its scene.
class LevelSelectScene : public pro::ScaledLayer, public engine::ui::ScrollViewDelegate {
    JM_REF_KIND(LevelSelectScene, pro::ScaledLayer);

public:
    static constexpr const char* kPicturesFile = "LevelSelectScene.csb";
    static constexpr const char* kTopBarFile = "LevelSelect.csb";
    static constexpr const char* kComingSoonPicture = "images/atlas3/cloud_comingsoon.png";
    static constexpr int kSegmentCount = 4;
    static constexpr int kPreviewZOrder = 1;
    static constexpr int kSettingZOrder = 1;
    static constexpr int kShopZOrder = 12;
    static constexpr int kRewardZOrder = 12;
    static constexpr float kMarkerWalk = 0.5f;
    static constexpr float kPreviewDelay = 0.3f;

    static engine::Scene* createScene();
    static LevelSelectScene* create();
    LevelSelectScene();
    ~LevelSelectScene() override;
    bool init() override;

    // Sizes the content for the shown block of levels, puts the cloud above it, scrolls to
    // the current level and relabels the segments.
    void refresh(bool force);
    // Scrolls (without animation) so that level n stands kLevelFromViewBottom above the
    // view's bottom, first moving the segments up by whole cycles when n is far up.
    void gotoLevel(int n);
    // The y of level n in the scroll content; `segment` (list position) and `x` when asked.
    float getOffsetForLevel(int n, int* segment = nullptr, float* x = nullptr) const;
    void updateCoin();
    void onSelectLevel(engine::Node* sender);
    void showSettingDialog();

    void scrollViewDidScroll(engine::ui::ScrollView* view) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    // The live map; the shop refreshes its coin label through it.
    static LevelSelectScene* _instance;
    // Set by the play scene when the player leaves a newly won top level.
    static bool _topLevelSuccesed;

    LevelManager* mLevelManager = nullptr;
    engine::ui::ScrollView* mScrollView = nullptr;
    // From bottom to top.
    std::vector<std::unique_ptr<BgSegment>> mSegments;
    engine::Sprite* mMapLock = nullptr;
    float mRecycleOffset = 0;
    float mCycleHeight = 0;
    int mCycleLevels = 0;
    float mStartHeight = 0;
    engine::Node* mUiNode = nullptr;
    engine::Node* mSettingButton = nullptr;
    CandySprite* mTopLevelMark = nullptr;
    engine::Node* mCoinLabel = nullptr;

private:
    int segmentPositionOfIndex(int index) const;
    // The current level's preview, after `delay` seconds.
    void showPreview(float delay);
    void offerDailyRewardOrRating();
    void onBackKey();

    engine::EventListenerKeyboard* mKeyListener = nullptr;  // held by the dispatcher
    bool mInScrollCallback = false;
};
