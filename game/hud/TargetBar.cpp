#include "game/hud/TargetBar.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/TextBMFont.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/hud/TargetNode.h"

TargetBar* TargetBar::_instance = nullptr;

namespace {

const char* const kStarMarkNames[Level::kStarCount] = {"mark_star1", "mark_star2", "mark_star3"};

// A missing panel part hides that part only; the line tells the layout's author which.
engine::Node* panelChild(engine::Node* panel, const char* name) {
    engine::Node* child = panel->getChildByName(name);
    if (child == nullptr) {
        engine::log("layout \"%s\": no node \"ui_table/%s\"", TargetBar::kLayoutFile, name);
    }
    return child;
}

}  // namespace

TargetBar* TargetBar::getInstance() {
    if (_instance == nullptr) {
        return create();
    }
    return _instance;
}

TargetBar* TargetBar::create() {
    auto* bar = new TargetBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

TargetBar::TargetBar() {
    _instance = this;
    GoalTracker::setCurrent(this);
}

TargetBar::~TargetBar() {
    if (_instance == this) {
        _instance = nullptr;
    }
    // GoalTracker's own destructor stops this bar being the current tracker.
}

bool TargetBar::initWithLevel(Level* level) {
    if (!Layer::init()) {
        return false;
    }
    mLevel = level;
    if (mPanel != nullptr) {
        mPanel->removeFromParent();
    }
    mPanel = nullptr;
    mGoalBox = nullptr;
    mMovesLabel = nullptr;
    mProgressBar = nullptr;
    mPauseButton = nullptr;
    std::fill(std::begin(mStarMarks), std::end(mStarMarks), nullptr);
    std::fill(std::begin(mGoalNodes), std::end(mGoalNodes), nullptr);
    mGoalOrigin = engine::Vec2::ZERO;

    const bool shown = buildPanel();
    mGoalCount = level != nullptr ? std::clamp(level->mTargetCount, 0, Level::kMaxTargets) : 0;
    if (shown) {
        buildScoreBar();
        placeStarMarks();
    }
    mScore = 0;
    mRawScore = 0;
    mStars = 0;
    for (int i = 0; i < Level::kMaxTargets; ++i) {
        mGoalCounts[i] = isGoal(i) ? level->mTargets[i].count : 0;
    }
    addGoalNodes();
    mMoves = level != nullptr ? level->mMoveCount : 0;
    showMoves();
    if (shown) {
        mPauseButton = panelChild(mPanel, "btn_pause");
    }
    return shown;
}

bool TargetBar::buildPanel() {
    engine::Node* root = engine::LayoutReader::createNode(kLayoutFile);
    if (root == nullptr) {
        return false;
    }
    engine::Node* panel = root->getChildByName("ui_table");
    if (panel == nullptr) {
        engine::log("layout \"%s\": no node \"ui_table\"", kLayoutFile);
        return false;
    }
    mPanel = panel;
    const engine::Size& size = panel->getContentSize();
    mGoalOrigin = panel->getPosition() - engine::Vec2(size.width / 2, size.height / 2);
    // The layout's root is only a carrier: keep the panel alive while it changes parent.
    panel->retain();
    panel->removeFromParentAndCleanup(false);
    addChild(panel);
    panel->release();
    pro::ScaledLayer::adjustNodeScale(panel, pro::ScaleFit);

    mGoalBox = panelChild(panel, "TargetBox");
    if (mGoalBox != nullptr) {
        mGoalOrigin += mGoalBox->getPosition();
        mGoalBox->removeAllChildren();
    }
    mMovesLabel = engine::refCast<engine::ui::TextBMFont>(panelChild(panel, "movesLabel"));
    return true;
}

void TargetBar::buildScoreBar() {
    engine::Node* placeholder = panelChild(mPanel, "scoreProgressBar");
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kScoreBarFrame);
    if (picture == nullptr) {
        // Keep a bar without a picture: the score still has somewhere to be shown.
        picture = engine::Sprite::create();
    }
    mProgressBar = engine::ProgressTimer::create(picture);
    if (mProgressBar == nullptr) {
        return;
    }
    mProgressBar->setType(engine::ProgressTimer::Type::BAR);
    mProgressBar->setMidpoint(engine::Vec2(0, 0));
    mProgressBar->setBarChangeRate(engine::Vec2(1, 0));
    mProgressBar->setPercentage(0);
    if (placeholder != nullptr) {
        placeholder->setVisible(false);
        mProgressBar->setPosition(placeholder->getPosition());
    }
    mPanel->addChild(mProgressBar);
}

void TargetBar::placeStarMarks() {
    for (int star = 0; star < Level::kStarCount; ++star) {
        mStarMarks[star] = panelChild(mPanel, kStarMarkNames[star]);
        if (mStarMarks[star] != nullptr) {
            mStarMarks[star]->setLocalZOrder(kStarMarkZOrder);
            showStarMark(star, false);
        }
    }
    if (mProgressBar == nullptr || mLevel == nullptr) {
        return;
    }
    const float x = mProgressBar->getPositionX();
    const float w = mProgressBar->getContentSize().width;
    const int top = mLevel->mScores[2];
    // Marks 1 and 2 sit where their share of the three-star score lies; a level without a
    // three-star score has no such place, so they stay where the layout put them.
    for (int star = 0; star < 2 && top > 0; ++star) {
        if (mStarMarks[star] != nullptr) {
            mStarMarks[star]->setPositionX(x - w / 2 + mLevel->mScores[star] * w / top);
        }
    }
    if (mStarMarks[2] != nullptr) {
        mStarMarks[2]->setPositionX(x + w / 2);
    }
}

float TargetBar::getGoalIconX(int i, int n) {
    return kGoalSpacing * i + (20 - kGoalSpacing * n) / 2 + 40;
}

void TargetBar::addGoalNodes() {
    for (int i = 0; i < mGoalCount; ++i) {
        if (mGoalBox == nullptr) {
            return;
        }
        TargetNode* node = TargetNode::create();
        if (node == nullptr) {
            continue;
        }
        node->mKind = static_cast<CandyAndTargetID>(mLevel->mTargets[i].kind);
        node->mCount = mLevel->mTargets[i].count;
        node->updateState();
        mGoalBox->addChild(node);
        node->setPosition(getGoalIconX(i, mGoalCount), 0);
        mGoalNodes[i] = node;
    }
}

engine::Vec2 TargetBar::getGoalIconPosition(int i) const {
    return convertToNodeSpace(getGoalIconWorldPosition(i));
}

int TargetBar::getGoalKind(int index) const {
    return isGoal(index) ? mLevel->mTargets[index].kind : CandyNone;
}

int TargetBar::getGoalRemaining(int index) const {
    return isGoal(index) ? mGoalCounts[index] : 0;
}

engine::Vec2 TargetBar::getGoalIconWorldPosition(int index) const {
    // Where the icon is drawn: the panel is scaled to the screen's shape, so the design
    // layout's numbers alone would miss it on a screen of another shape.
    if (isGoal(index) && mGoalNodes[index] != nullptr && mGoalNodes[index]->getParent()) {
        return mGoalNodes[index]->getParent()->convertToWorldSpace(
            mGoalNodes[index]->getPosition());
    }
    // Without an icon the piece still needs a destination: where the icon would stand.
    const engine::Vec2 inBox(getGoalIconX(index, mGoalCount), 0);
    if (mGoalBox != nullptr) {
        return mGoalBox->convertToWorldSpace(inBox);
    }
    return convertToWorldSpace(mGoalOrigin + inBox);
}

void TargetBar::notifyTargetStateChanged(int i) {
    if (!isGoal(i)) {
        return;
    }
    mLevel->mTargetsLeft[i].count -= 1;
    mGoalCounts[i] = std::max(0, mGoalCounts[i] - 1);
    if (mGoalNodes[i] != nullptr) {
        mGoalNodes[i]->setCount(mGoalCounts[i]);
    }
}

void TargetBar::notifyTargetIncreased(int i) {
    if (!isGoal(i)) {
        return;
    }
    mLevel->mTargetsLeft[i].count += 1;
    mGoalCounts[i] += 1;
    if (mGoalNodes[i] != nullptr) {
        mGoalNodes[i]->setCount(mGoalCounts[i]);
    }
}

void TargetBar::notifyMovesStateChanged() {
    if (mLevel != nullptr) {
        mLevel->mMovesLeft -= 1;
    }
    mMoves = std::max(0, mMoves - 1);
    showMoves();
}

void TargetBar::resetMoves(int n) {
    mMoves = n;
    showMoves();
}

void TargetBar::showMoves() {
    if (mMovesLabel != nullptr) {
        mMovesLabel->setString(std::to_string(mMoves));
    }
}

void TargetBar::updateScore() {
    if (mLevel == nullptr) {
        return;
    }
    const int* thresholds = mLevel->mScores;
    // Stars are reached in order; one big score change can pass several thresholds.
    while (mStars < Level::kStarCount && mScore >= thresholds[mStars]) {
        ++mStars;
        playStarReached(mStars);
        mLevel->mStars = mStars;
    }
    const int top = thresholds[2];
    if (mScore >= top) {
        mScore = top;
    }
    if (mProgressBar != nullptr) {
        // Wide arithmetic: thresholds come from the level file and may be large.
        const long long percent = top > 0 ? static_cast<long long>(mScore) * 100 / top : 0;
        mProgressBar->setPercentage(static_cast<float>(percent));
    }
}

void TargetBar::showStarMark(int star, bool earned) {
    // A mark reads as earned when it is lit: bright and full; the others stay empty.
    auto* sprite = engine::refCast<engine::Sprite>(mStarMarks[star]);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
        earned ? kStarMarkEarnedFrame : kStarMarkEmptyFrame);
    // Without the sheet the layout's own picture stays, as every other picture of the bar.
    if (sprite != nullptr && frame != nullptr) {
        sprite->setSpriteFrame(frame);
    }
}

void TargetBar::playStarReached(int star) {
    engine::Node* mark = mStarMarks[star - 1];
    if (mPanel == nullptr || mark == nullptr) {
        return;
    }
    showStarMark(star - 1, true);
    engine::Node* effect = engine::LayoutReader::createNode(kStarEffectFile);
    if (effect == nullptr) {
        return;
    }
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kStarEffectFile);
    if (timeline != nullptr) {
        effect->runAction(timeline);
        timeline->play("animation0", false);
    }
    mPanel->addChild(effect, kStarEffectZOrder);
    effect->setScale(kStarEffectScale);
    effect->setPosition(mark->getPosition());
}
