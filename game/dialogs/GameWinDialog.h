#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "game/dialogs/Popup.h"

class Level;

// The won level: the stars earned appear one after another over turning light and
// confetti. The play scene fills the level number and the coin reward and binds the
// buttons and the closing callbacks.
class GameWinDialog : public Popup {
    JM_REF_KIND(GameWinDialog, Popup);

public:
    static constexpr const char* kLayoutFormat = "%s.csb";
    static constexpr const char* kLayoutName = "GameWinDlg";
    // With bit 0 of the advertising choice set: the same with room for an advertisement.
    static constexpr const char* kNativeLayoutName = "GameWinNativeAdDlg";
    static constexpr const char* kDecorationFile = "dialog/Win.csb";
    static constexpr int kMaxStars = 3;
    static constexpr float kStarInterval = 0.5f;
    static constexpr float kStarStartScale = 2.0f;
    static constexpr float kStarGrowDuration = 0.3f;

    // `adsChoice` is the advertising choice of the play (NativeAdsNode::useNativeType); the
    // level must outlive the dialog. Autoreleased, or null.
    static GameWinDialog* createWithLevel(Level* level, int adsChoice);
    bool initWithLevel(Level* level, int adsChoice);

    // Places the star at `position`, hidden at twice its size; after `delay` seconds it
    // appears and shrinks to its size. `unused` has no effect.
    void showEffect(engine::Node* star, const engine::Vec2& position, float delay, float unused);

    // The layout file the choice leads to.
    static std::string layoutFileFor(int adsChoice);

    // Set by whoever shows advertisements: called with "nativeNode" once the dialog is in,
    // when the layout has one.
    std::function<void(engine::Node*)> mShowNativePanel;

    engine::Node* mBtnClose = nullptr;
    engine::Node* mBtnPlay = nullptr;
    engine::Node* mLblLevel = nullptr;
    engine::Node* mStar[kMaxStars] = {};
    engine::Node* mLblRewardCoin = nullptr;
    engine::Node* mNativeNode = nullptr;
    Level* mLevel = nullptr;  // not owned
    int mAdsChoice = 0;

private:
    void startLoops();

    engine::Node* mRoot = nullptr;
    std::string mLayoutFile;
};
