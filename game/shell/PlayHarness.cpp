#include "game/shell/PlayHarness.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/board/Board.h"
#include "game/dialogs/GameMove5Dialog.h"
#include "game/level/Level.h"
#include "game/shell/GameData.h"
#include "game/shell/GamePlayScene.h"
#include "game/shell/GameState.h"

PlayHarness* PlayHarness::_instance = nullptr;

engine::Scene* PlayHarness::createScene(Level* level) {
    engine::Scene* scene = GamePlayScene::createScene(level);
    GamePlayScene* play = GamePlayScene::getInstance();
    if (scene == nullptr || play == nullptr) {
        return nullptr;
    }
    auto* harness = new PlayHarness();
    if (!harness->initWithScene(play)) {
        delete harness;
        return nullptr;
    }
    harness->autorelease();
    play->addChild(harness);
    return scene;
}

PlayHarness::PlayHarness() {
    _instance = this;
}

PlayHarness::~PlayHarness() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool PlayHarness::initWithScene(GamePlayScene* scene) {
    if (!engine::Node::init() || scene == nullptr) {
        return false;
    }
    mScene = scene;
    // Counting quiet frames starts with the play; the harness must not be paused with the
    // scene, or it could not answer a dialog.
    scheduleUpdate();
    return true;
}

void PlayHarness::update(float dt) {
    (void)dt;
    answerMovesOffer();
    mQuietFrames = isQuiet() ? mQuietFrames + 1 : 0;
}

void PlayHarness::answerMovesOffer() {
    GameMove5Dialog* offer = GameMove5Dialog::_instance;
    // Answered once it has come in, as a player would.
    if (mMovesOffer == MovesOffer::Wait || offer == nullptr || offer->getParent() != mScene ||
        offer->isClosing() || offer->getNumberOfRunningActions() > 0) {
        return;
    }
    GameData* data = GameData::getInstance();
    if (mOffersToTake >= 0) {
        if (mScene->getMovesBought() < mOffersToTake && data != nullptr) {
            // The recorded player may have had more coins, or watched a video instead.
            if (data->mGold < GameData::kExtraMovesPrice) {
                data->addGold(GameData::kExtraMovesPrice - data->mGold);
            }
            offer->onCoinClicked();
        } else {
            offer->close();
        }
        return;
    }
    if (mMovesOffer == MovesOffer::BuyWithCoins && data != nullptr &&
        data->mGold >= GameData::kExtraMovesPrice) {
        offer->onCoinClicked();
    } else {
        offer->close();
    }
}

PlayHarness::Outcome PlayHarness::getOutcome() const {
    switch (mScene->getResult()) {
        case GamePlayScene::Result::Won:
            return Outcome::Won;
        case GamePlayScene::Result::Lost:
            return Outcome::Lost;
        default:
            return Outcome::Playing;
    }
}

bool PlayHarness::isResultShown() const {
    return mScene->isResultShown();
}

Board* PlayHarness::getBoard() const {
    return mScene->getBoard();
}

TargetBar* PlayHarness::getTargetBar() const {
    return mScene->getTargetBar();
}

Level* PlayHarness::getLevel() const {
    return mScene->getLevel();
}

engine::Node* PlayHarness::getLighteningLayer() const {
    return mScene->getLighteningLayer();
}

void PlayHarness::pauseGame() {
    mScene->pauseGame(false);
}

void PlayHarness::resumeGame() {
    mScene->resumeGame();
}

bool PlayHarness::isQuiet() const {
    const Level* level = getLevel();
    const Board* board = getBoard();
    // The board first: asked twice a frame, it is busy on most frames, and the goals are
    // dearer to ask than its state.
    if (board == nullptr || board->getState() != Board::StateIdle || board->mExplodingCount != 0 ||
        GameState::_isPaused || GameState::_isEnded) {
        return false;
    }
    // A won, failed or moveless level is ended by the board's next idle step, not by a tap.
    return !level->isSuccess() && !level->mFailed && level->mMovesLeft > 0;
}

bool PlayHarness::isWaitingForTap() const {
    // Quiet at the end of two frame steps in a row: the second step began on a quiet board,
    // so its end-of-level check has seen every flight landed and found the level going on.
    // The count first: asked on every frame, and it is short of two on most of them.
    return mQuietFrames >= 2 && getOutcome() == Outcome::Playing && isQuiet();
}

bool PlayHarness::tap(int row, int col) {
    Board* board = getBoard();
    if (board == nullptr) {
        return false;
    }
    const engine::Vec2 centre = board->getCellPos(static_cast<float>(row), static_cast<float>(col));
    engine::Node* space = board->mCandyLayer != nullptr ? board->mCandyLayer : board;
    return tapAt(space->convertToWorldSpace(centre));
}

bool PlayHarness::tapAt(const engine::Vec2& world) {
    const int movesBefore = getLevel()->mMovesLeft;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(0, world);
    events->dispatchTouchEnded(0, world);
    return getLevel()->mMovesLeft < movesBefore;
}

int PlayHarness::playUntilWaiting(int maxFrames) {
    engine::Director* director = engine::Director::getInstance();
    int frames = 0;
    while (frames < maxFrames && !isWaitingForTap() &&
           (getOutcome() == Outcome::Playing || !isResultShown())) {
        director->mainLoop(kFrameSeconds);
        ++frames;
    }
    return frames;
}
