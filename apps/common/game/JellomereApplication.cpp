#include "apps/common/game/JellomereApplication.h"

#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/board/Board.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/shell/GameLoadingScene.h"
#include "game/shell/GamePlayScene.h"

JellomereApplication::JellomereApplication(const AppOptions& options)
    : mRequestedLevel(options.level), mHasSeed(options.hasSeed), mSeed(options.seed) {}

int JellomereApplication::levelToOpen(int requested, int levelCount) {
    return requested > levelCount ? levelCount : requested;
}

void JellomereApplication::seedRandomDraws() {
    if (!mHasSeed) {
        GameApplication::seedRandomDraws();
        return;
    }
    // One seed gives the same boards on every run, for screenshots and bug reports.
    Math::seed(mSeed);
    engine::RandomEngine::getInstance().seed(mSeed);
}

engine::Scene* JellomereApplication::createFirstScene() {
    if (mRequestedLevel <= 0) {
        return GameApplication::createFirstScene();
    }
    LevelManager* levels = LevelManager::getInstance();
    const int count = levels->getLevelCount();
    const int number = levelToOpen(mRequestedLevel, count);
    if (number != mRequestedLevel) {
        engine::log("--level %d: %s has %d levels; playing level %d instead", mRequestedLevel,
                    LevelManager::kLevelFile, count, number);
    }
    if (number < 1 || !levels->setCurrentLevel(number)) {
        engine::log("--level %d: there is no level to play; starting at the title",
                    mRequestedLevel);
        return GameApplication::createFirstScene();
    }
    reportBoardOnceItPlays(number);
    return GameLoadingScene::createScene();
}

void JellomereApplication::reportBoardOnceItPlays(int number) {
    // Where the cells are: for whoever tests the picture, and to see at a glance which board a
    // run opened.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->scheduleUpdate(this, 0, false, [this, number, scheduler](float) {
        engine::Vec2 first;
        engine::Vec2 next;
        if (!cellCentre(0, 0, &first) || !cellCentre(1, 1, &next)) {
            return;
        }
        const Board* board = Board::getInstance();
        const Level* level = LevelManager::getInstance()->getCurrentLevel();
        engine::log(
            "level %d: %d x %d cells, %d moves; cell (0, 0) at (%.1f, %.1f), steps of "
            "(%.1f, %.1f) per column and row",
            number, board->mCols, board->mRows, level != nullptr ? level->mMovesLeft : 0, first.x,
            first.y, next.x - first.x, next.y - first.y);
        scheduler->unscheduleUpdate(this);
    });
}

int JellomereApplication::movesMade() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Level* level = LevelManager::getInstance()->getCurrentLevel();
    if (play == nullptr || level == nullptr) {
        return 0;
    }
    return level->mMoveCount - level->mMovesLeft;
}

bool JellomereApplication::cellCentre(int row, int col, engine::Vec2* design) const {
    Board* board = GamePlayScene::getInstance() != nullptr ? Board::getInstance() : nullptr;
    if (board == nullptr || row < 0 || col < 0 || row >= board->mRows || col >= board->mCols) {
        return false;
    }
    const engine::Vec2 centre = board->getCellPos(static_cast<float>(row), static_cast<float>(col));
    const engine::Node* space = board->mCandyLayer != nullptr ? board->mCandyLayer : board;
    *design = space->convertToWorldSpace(centre);
    return true;
}
