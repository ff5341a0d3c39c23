#include "game/shell/PlayHarness.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/board/Board.h"
#include "game/hud/TargetBar.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/shell/GameState.h"

PlayHarness* PlayHarness::_instance = nullptr;

engine::Scene* PlayHarness::createScene(Level* level) {
    if (level == nullptr) {
        level = LevelManager::getInstance()->getCurrentLevel();
    }
    if (level == nullptr) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    auto* harness = new PlayHarness();
    if (scene == nullptr || !harness->initWithLevel(level)) {
        delete harness;
        return nullptr;
    }
    harness->autorelease();
    scene->addChild(harness);
    return scene;
}

PlayHarness::PlayHarness() {
    _instance = this;
    setCurrent(this);
}

PlayHarness::~PlayHarness() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool PlayHarness::initWithLevel(Level* level) {
    if (!engine::Layer::init() || level == nullptr) {
        return false;
    }
    // Nothing moves before the play starts.
    GameState::_isPaused = true;
    GameState::_isRestart = false;
    mLevel = level;
    mLevel->reset();
    mOutcome = Outcome::Playing;

    addBackground();

    Board* board = Board::create();
    if (board == nullptr || !board->initWithLevel(level)) {
        return false;
    }
    mBoard = board;
    addChild(mBoard, kZBoard);

    // A bar without its layout still keeps the record of the play.
    mTargetBar = TargetBar::create();
    if (mTargetBar != nullptr) {
        mTargetBar->initWithLevel(level);
        addChild(mTargetBar, kZTargetBar);
    }

    mLighteningLayer = engine::Layer::create();
    addChild(mLighteningLayer, kZLightening);
    return true;
}

void PlayHarness::addBackground() {
    // Covers the whole design area whatever the picture's proportions; a missing picture
    // leaves the plain clear colour behind the board.
    engine::Sprite* background = engine::Sprite::create(kBackgroundImage);
    if (background == nullptr) {
        return;
    }
    const engine::Size size = background->getContentSize();
    if (size.width > 0 && size.height > 0) {
        background->setScale(std::max(768.0f / size.width, 1356.0f / size.height));
    }
    background->setPosition(768.0f / 2, 1356.0f / 2);
    addChild(background, kZBackground);
}

void PlayHarness::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    startGame();
}

void PlayHarness::startGame() {
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
    scheduleUpdate();
}

void PlayHarness::pauseGame() {
    if (GameState::_isPaused) {
        return;
    }
    GameState::_isPaused = true;
    pause();
    if (mBoard != nullptr) {
        mBoard->pause();
    }
}

void PlayHarness::resumeGame() {
    if (!GameState::_isPaused) {
        return;
    }
    GameState::_isPaused = false;
    resume();
    if (mBoard != nullptr) {
        mBoard->resume();
    }
}

void PlayHarness::update(float dt) {
    (void)dt;
    if (!GameState::_isPaused && GameState::_isEnded && !GameState::_isBonusTime) {
        mOutcome = mLevel->isSuccess() ? Outcome::Won : Outcome::Lost;
        mQuietFrames = 0;
        pauseGame();
        return;
    }
    mQuietFrames = isQuiet() ? mQuietFrames + 1 : 0;
}

bool PlayHarness::isQuiet() const {
    // A won, failed or moveless level is ended by the board's next idle step, not by a tap.
    const bool goingOn = !mLevel->isSuccess() && !mLevel->mFailed && mLevel->mMovesLeft > 0;
    return goingOn && mBoard != nullptr && mBoard->getState() == Board::StateIdle &&
           mBoard->mExplodingCount == 0 && !GameState::_isPaused && !GameState::_isEnded;
}

void PlayHarness::setGameFailed() {
    mLevel->mFailed = true;
    GameState::_isEnded = true;
}

bool PlayHarness::isWaitingForTap() const {
    // Quiet at the end of two frame steps in a row: the second step began on a quiet board,
    // so its end-of-level check has seen every flight landed and found the level going on.
    return mOutcome == Outcome::Playing && mQuietFrames >= 2 && isQuiet();
}

bool PlayHarness::tap(int row, int col) {
    if (mBoard == nullptr) {
        return false;
    }
    const engine::Vec2 centre =
        mBoard->getCellPos(static_cast<float>(row), static_cast<float>(col));
    engine::Node* space = mBoard->mCandyLayer != nullptr ? mBoard->mCandyLayer : mBoard;
    return tapAt(space->convertToWorldSpace(centre));
}

bool PlayHarness::tapAt(const engine::Vec2& world) {
    const int movesBefore = mLevel->mMovesLeft;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(0, world);
    events->dispatchTouchEnded(0, world);
    return mLevel->mMovesLeft < movesBefore;
}

int PlayHarness::playUntilWaiting(int maxFrames) {
    engine::Director* director = engine::Director::getInstance();
    int frames = 0;
    while (frames < maxFrames && mOutcome == Outcome::Playing && !isWaitingForTap()) {
        director->mainLoop(kFrameSeconds);
        ++frames;
    }
    return frames;
}
