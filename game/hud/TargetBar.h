#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/level/Level.h"
#include "game/pieces/GoalTracker.h"

namespace engine {
class Node;
class ProgressTimer;
namespace ui {
class TextBMFont;
}
}  // namespace engine

class TargetNode;

// The panel at the top of the play: goals with their counts, moves left, the score bar with
// its three star marks and the pause button. It is also the running record of the play: the
// board adds to mScore, spends moves and counts goals down through it, and flying pieces aim
// at its goal icons.
//
// The record keeps working without its layout (a headless run, a missing asset): then only
// nothing is shown.
class TargetBar : public engine::Layer, public GoalTracker {
public:
    static constexpr const char* kLayoutFile = "TargetBar.csb";
    static constexpr const char* kStarEffectFile = "efx_done_star.csb";
    static constexpr const char* kScoreBarFrame = "images/plist/ui/ui_star_down1.png";
    // A star mark of the score bar before and after the score reaches it.
    static constexpr const char* kStarMarkEmptyFrame = "images/plist/ui/ui_star_small_empty.png";
    static constexpr const char* kStarMarkEarnedFrame = "images/plist/ui/ui_star_small.png";
    static constexpr float kGoalSpacing = 111;
    static constexpr int kStarMarkZOrder = 100;
    static constexpr int kStarEffectZOrder = 101;
    static constexpr float kStarEffectScale = 0.2f;

    // The current bar; a new one (autoreleased) when there is none. For the play scene,
    // which owns the bar of its play.
    static TargetBar* getInstance();
    // The current bar, or null: what rule code uses, so that scoring or counting with no
    // bar on screen never makes one.
    static TargetBar* getCurrent() { return _instance; }
    static TargetBar* create();

    // The new bar becomes the current one (and the current goal tracker of the pieces).
    TargetBar();
    ~TargetBar() override;

    // False when the panel layout cannot be used; the record of the play is set up all the
    // same, so the board's counting still works.
    bool initWithLevel(Level* level);

    // One item of goal i has been collected.
    void notifyTargetStateChanged(int i) override;
    // Goal i needs one item more.
    void notifyTargetIncreased(int i);
    // One move has been spent.
    void notifyMovesStateChanged();
    // Shows n moves left; the level's own counter is the caller's business.
    void resetMoves(int n);
    // Call after every change of mScore: reaches stars, caps the score, moves the bar.
    void updateScore();

    // Where pieces collected for goal i fly to, in this bar's coordinate space.
    engine::Vec2 getGoalIconPosition(int i) const;
    // Where the icon of goal i stands, given that the icons are spread over n goals.
    static float getGoalIconX(int i, int n);

    // ---- goals as the pieces see them ----------------------------------------------------
    int getGoalCount() const override { return mGoalCount; }
    int getGoalKind(int index) const override;
    int getGoalRemaining(int index) const override;
    engine::Vec2 getGoalIconWorldPosition(int index) const override;

    // ---- state (fields in the order of the bar's data model) ----------------------------
    Level* mLevel = nullptr;
    engine::Node* mPanel = nullptr;
    int mGoalCounts[Level::kMaxTargets] = {};
    TargetNode* mGoalNodes[Level::kMaxTargets] = {};
    engine::ui::TextBMFont* mMovesLabel = nullptr;
    engine::Node* mGoalBox = nullptr;
    engine::ProgressTimer* mProgressBar = nullptr;
    engine::Node* mStarMarks[Level::kStarCount] = {};
    int mMoves = 0;
    int mGoalCount = 0;
    engine::Vec2 mGoalOrigin;
    engine::Node* mPauseButton = nullptr;
    int mScore = 0;
    // Every point scored, past the 3-star score where mScore stops.
    int mRawScore = 0;
    int mStars = 0;

private:
    static TargetBar* _instance;

    bool isGoal(int i) const { return i >= 0 && i < mGoalCount; }
    bool buildPanel();
    void buildScoreBar();
    void placeStarMarks();
    void addGoalNodes();
    void showMoves();
    void playStarReached(int star);
    // Mark `star` (0 to 2) shows as earned or not.
    void showStarMark(int star, bool earned);
};
