#include "game/shell/GamePlayScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RandomEngine.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/board/Board.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/NativeAdsNode.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/GameLoseDialog.h"
#include "game/dialogs/GameMove5Dialog.h"
#include "game/dialogs/GamePauseDialog.h"
#include "game/dialogs/GameWinDialog.h"
#include "game/hud/BoosterBar.h"
#include "game/hud/TargetBar.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameData.h"
#include "game/shell/GameState.h"
#include "game/shell/LevelSelectScene.h"
#include "game/shell/SoundManager.h"

GamePlayScene* GamePlayScene::_instance = nullptr;
engine::Node* GamePlayScene::_lighteningLayer = nullptr;
GamePlayScene::ExitHandler GamePlayScene::_exitHandler;

namespace {

float random01() {
    return engine::RandomEngine::getInstance().random01();
}

std::string levelTitle(int number) {
    char text[32];
    std::snprintf(text, sizeof text, "Level %d", number);
    return text;
}

}  // namespace

engine::Scene* GamePlayScene::createScene(Level* level) {
    if (level == nullptr) {
        level = LevelManager::getInstance()->getCurrentLevel();
    }
    if (level == nullptr) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    auto* play = new GamePlayScene();
    if (scene == nullptr || !play->initWithLevel(level)) {
        delete play;
        return nullptr;
    }
    play->autorelease();
    scene->addChild(play);
    return scene;
}

void GamePlayScene::setExitHandler(ExitHandler handler) {
    _exitHandler = std::move(handler);
}

GamePlayScene::GamePlayScene() {
    _instance = this;
    setCurrent(this);
}

GamePlayScene::~GamePlayScene() {
    mPauseDialog.reset();
    mResultDialog.reset();
    if (_instance == this) {
        _instance = nullptr;
    }
    // The next play's layer, made before this scene went, stays.
    if (_lighteningLayer != nullptr &&
        (_lighteningLayer->getParent() == this || _lighteningLayer->getParent() == nullptr)) {
        _lighteningLayer = nullptr;
    }
    // Pictures only this play used (its board's tiles, the dialogs) can go now.
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool GamePlayScene::initWithLevel(Level* level) {
    if (!engine::Layer::init() || level == nullptr) {
        return false;
    }
    initValues();
    // Nothing moves before startGame.
    GameState::_isPaused = true;
    mGameData = GameData::getInstance();
    mSpawnManager = SpawnManager::getInstance();
    mLevelManager = LevelManager::getInstance();
    mLevel = level;
    mLevel->reset();

    createChilds();
    if (mBoard == nullptr) {
        return false;
    }
    GGBridge::sendUMEvent(mLevel->mLevelNumber, GGBridge::kLevelStarted);
    return true;
}

void GamePlayScene::createChilds() {
    GameState::_isRestart = false;
    addBackground();

    // Buttons keep their shape on any screen. Without its layout the bar still hands
    // boosters to the board.
    mBoosterBar = BoosterBar::create();
    if (mBoosterBar != nullptr) {
        mBoosterBar->initWithLevel(mLevel);
        addChildLayout(mBoosterBar, pro::ScaleFit, mBoosterBar->getPosition(), pro::AnchorNoneV,
                       pro::AnchorNoneH, kZBoosterBar);
    }

    Board* board = Board::create();
    if (board == nullptr || !board->initWithLevel(mLevel)) {
        return;
    }
    mBoard = board;
    // The board keeps its shape on any screen: square cells stay square.
    addChildLayout(mBoard, pro::ScaleFit, mBoard->getPosition(), pro::AnchorNoneV, pro::AnchorNoneH,
                   kZBoard);

    // A bar without its layout still keeps the record of the play.
    mTargetBar = TargetBar::create();
    if (mTargetBar != nullptr) {
        mTargetBar->initWithLevel(mLevel);
        addChild(mTargetBar, kZTargetBar);
    }

    _lighteningLayer = engine::Layer::create();
    addChild(_lighteningLayer, kZLightening);

    mResultClock = engine::Node::create();
    addChild(mResultClock);

    bindPauseButton();
}

void GamePlayScene::addBackground() {
    // Covers the whole design area whatever the picture's proportions; a missing picture
    // leaves the plain clear colour behind the board.
    engine::Sprite* background = engine::Sprite::create(kBackgroundImage);
    if (background == nullptr) {
        return;
    }
    const engine::Size size = background->getContentSize();
    if (size.width > 0 && size.height > 0) {
        background->setScale(std::max(kDesignWidth / size.width, kDesignHeight / size.height));
    }
    background->setPosition(kDesignWidth / 2, kDesignHeight / 2);
    addChild(background, kZBackground);
}

void GamePlayScene::bindPauseButton() {
    mPauseButton = mTargetBar != nullptr ? mTargetBar->mPauseButton : nullptr;
    dialognodes::bindClick(mPauseButton, [this] {
        dialognodes::playClickSound();
        if (!GameState::_isPaused) {
            pauseGame(true);
        }
    });
}

void GamePlayScene::onEnterTransitionDidFinish() {
    pro::ScaledLayer::onEnterTransitionDidFinish();
    if (mKeyListener == nullptr) {
        mKeyListener = engine::EventListenerKeyboard::create();
        mKeyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
            onKeyReleased(key, event);
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(mKeyListener, this);
    }
    startGame();
    GGBridge::showBanner();
}

void GamePlayScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (event != nullptr) {
        event->stopPropagation();
    }
    // Backends report Escape and Backspace as Back. Once the level is over the result
    // dialog has the last word: resuming then would start the result a second time.
    if (key != engine::KeyCode::BACK || mResult != Result::None || mExit != Exit::None) {
        return;
    }
    if (!GameState::_isPaused) {
        pauseGame(true);
    } else {
        resumeGame();
    }
}

void GamePlayScene::startGame() {
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
    scheduleUpdate();
}

void GamePlayScene::pauseGame(bool showDialog) {
    if (GameState::_isPaused) {
        return;
    }
    // The pause dialog is still on its way out: it cannot come in again yet, and a pause
    // without it would leave the player no button to go on with.
    if (showDialog && mPauseDialog && mPauseDialog->getParent() != nullptr) {
        return;
    }
    GameState::_isPaused = true;
    pause();
    if (mBoard != nullptr) {
        mBoard->pause();
    }
    SoundManager::pauseBgMusic();
    if (showDialog) {
        showPauseDlg();
    }
}

void GamePlayScene::resumeGame() {
    if (!GameState::_isPaused) {
        return;
    }
    GameState::_isPaused = false;
    resume();
    if (mBoard != nullptr) {
        mBoard->resume();
    }
    SoundManager::resumeBgMusic();
}

void GamePlayScene::showPauseDlg() {
    if (!mPauseDialog) {
        mPauseDialog = GamePauseDialog::create();
        GamePauseDialog* dialog = mPauseDialog.get();
        if (dialog == nullptr) {
            return;
        }
        using dialognodes::bindClick;
        using dialognodes::playClickSound;
        bindClick(dialog->mBtnClose, [this, dialog] {
            playClickSound();
            dialog->close();
            resumeGame();
        });
        bindClick(dialog->mBtnHome, [this, dialog] {
            playClickSound();
            dialog->close();
            endGame();
        });
        bindClick(dialog->mBtnReplay, [this, dialog] {
            playClickSound();
            dialog->close();
            restartGame();
        });
        dialog->mOnResume = [this] { resumeGame(); };
    }
    if (mPauseDialog->getParent() != nullptr) {
        return;
    }
    showPopup(mPauseDialog.get());
}

void GamePlayScene::showPopup(Popup* dialog) {
    if (dialog == nullptr) {
        return;
    }
    SoundManager::playEffectSound(SoundManager::sound_game_window);
    dialog->show(this, kZDialog);
}

void GamePlayScene::update(float dt) {
    (void)dt;
    if (!GameState::_isPaused && GameState::_isEnded && !GameState::_isBonusTime) {
        pauseGame(false);
        showResultDlg();
    }
}

// ---- out of moves ------------------------------------------------------------------------

void GamePlayScene::setGameFailed() {
    GameState::_isPaused = true;
    if (!mLevel->mFailed) {
        GameMove5Dialog* offer = GameMove5Dialog::createWithLevel(mLevel);
        if (offer != nullptr) {
            ++mMovesOffers;
            // The dialog is alive while its closing sequence runs this.
            offer->mOnClose = [this, offer] { onMovesOfferClosed(offer->mBought); };
            offer->show(this, kZDialog);
            return;
        }
        // An offer that cannot be shown cannot be taken: the level ends as if turned down,
        // rather than waiting for a dialog that never comes.
        mLevel->mFailed = true;
    }
    GameState::_isPaused = false;
    GameState::_isEnded = true;
}

void GamePlayScene::onMovesOfferClosed(bool bought) {
    if (bought) {
        ++mMovesBought;
        mLevel->mMovesLeft += kExtraMoves;
        mLevel->mFailed = false;
        if (mTargetBar != nullptr) {
            mTargetBar->resetMoves(mLevel->mMovesLeft);
        }
    } else {
        mLevel->mFailed = true;
        GameState::_isEnded = true;
    }
    GameState::_isPaused = false;
}

// ---- the result --------------------------------------------------------------------------

void GamePlayScene::showResultDlg() {
    const int level = mLevel->mLevelNumber;
    const bool won = mLevel->isSuccess();
    mResult = won ? Result::Won : Result::Lost;
    const int adsChoice = NativeAdsNode::useNativeType(level, won);
    if (level <= kEarlyInterstitialLastLevel && (adsChoice & NativeAdsNode::kInterstitial) != 0) {
        AdsControl::delayFullAds(0, 0);
    }
    GGBridge::sendUMEvent(level, won ? GGBridge::kLevelWon : GGBridge::kLevelLost);
    // The scene itself is paused now; its clock child is not.
    mResultClock->runAction(engine::Sequence::create(
        engine::DelayTime::create(kResultDelay), engine::CallFunc::create([this, won, adsChoice] {
            if (won) {
                showWonResult(adsChoice);
            } else {
                showLostResult();
            }
            mResultShown = true;
        })));
}

void GamePlayScene::showLostResult() {
    using namespace dialognodes;
    const int level = mLevel->mLevelNumber;
    GameLoseDialog* dialog = GameLoseDialog::create();
    if (dialog != nullptr) {
        mResultDialog = engine::RefPtr<Popup>(dialog);
        showPopup(dialog);
        // Closed with the Back key.
        dialog->mOnClose = [this] { endGame(); };
        bindClick(dialog->mBtnClose, [this, dialog] {
            dismissAtOnce(dialog);
            endGame();
        });
        bindClick(dialog->mBtnReplay, [this, dialog] {
            playClickSound();
            dismissAtOnce(dialog);
            restartGame();
        });
        setText(dialog->mLblLevel, levelTitle(level));
    }
    SoundManager::playEffectSound(SoundManager::sound_game_lose);
    if (level > kEarlyInterstitialLastLevel) {
        AdsControl::delayFullAds(0.5f + 0.2f * random01(), 0);
    }
    if (dialog == nullptr) {
        // No dialog to close: leave as its close button would, rather than stay halted.
        endGame();
    }
}

void GamePlayScene::dismissAtOnce(Popup* dialog) {
    // Gone from the screen now; taken off the scene before the next frame, since the button
    // whose click runs this lives inside it.
    dialog->setVisible(false);
    engine::RefPtr<Popup> keep(dialog);
    engine::Director::getInstance()->getScheduler()->runOnMainThread(
        [keep] { keep->removeFromParent(); });
}

void GamePlayScene::showWonResult(int adsChoice) {
    using namespace dialognodes;
    const int level = mLevel->mLevelNumber;
    GameWinDialog* dialog = GameWinDialog::createWithLevel(mLevel, adsChoice);
    if (dialog != nullptr) {
        mResultDialog = engine::RefPtr<Popup>(dialog);
        showPopup(dialog);
    }

    // The progress is recorded whether or not the dialog could be shown.
    const int stars = mTargetBar != nullptr ? mTargetBar->mStars : mLevel->mStars;
    const int score = mTargetBar != nullptr ? mTargetBar->mScore : 0;
    mStarReward = GameData::getWinReward(stars, mGameData->getLevelStar(level));
    if (mStarReward > 0) {
        mGameData->addGold(mStarReward);
    }
    // The play's final score, so that the best score kept per level means something.
    mGameData->onLevelPass(level, score, stars);

    if (dialog != nullptr) {
        setText(dialog->mLblRewardCoin, "+" + std::to_string(std::max(mStarReward, 0)));
        setText(dialog->mLblLevel, levelTitle(level));
        const bool nativePanel = (adsChoice & NativeAdsNode::kNativePanel) != 0;
        dialog->mOnClose = [nativePanel] {
            playClickSound();
            if (nativePanel) {
                NativeAdsNode::hideNative();
                GGBridge::showBanner();
            }
        };
        // Runs after mOnClose, which has done the rest already.
        dialog->mOnBackKeyClose = [this] { endGame(); };
        bindClick(dialog->mBtnClose, [this, dialog] {
            playClickSound();
            dialog->close();
            endGame();
        });
        bindClick(dialog->mBtnPlay, [this, dialog] {
            playClickSound();
            dialog->close();
            startNextLevel();
        });
        revealNextButton(
            dialog->mBtnPlay, stars,
            level > kEarlyInterstitialLastLevel && (adsChoice & NativeAdsNode::kInterstitial) != 0);
    }
    SoundManager::playEffectSound(SoundManager::sound_game_win);
    if (dialog == nullptr) {
        // No dialog to go on from: on to the next level, as its play button would.
        startNextLevel();
    }
}

void GamePlayScene::revealNextButton(engine::Node* button, int stars, bool interstitial) {
    if (button == nullptr) {
        return;
    }
    button->setScale(0);
    // After the stars have come in, one by one.
    const float delay = 0.5f * static_cast<float>(stars - 1) + 0.1f + 0.2f * random01();
    auto* grow = engine::EaseElasticOut::create(engine::ScaleTo::create(0.6f, 1.0f), 0.3f);
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(std::max(delay, 0.0f)), grow, engine::CallFunc::create([button] {
            button->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.8f, 1.2f), engine::ScaleTo::create(0.8f, 1.0f))));
        })));
    // Requested as the reveal starts; the Java part waits out the delay.
    if (interstitial) {
        AdsControl::delayFullAds(0.3f + 0.2f * random01(), 0);
    }
}

// ---- leaving -----------------------------------------------------------------------------

void GamePlayScene::restartGame() {
    GameState::_isRestart = true;
    pauseGame(false);
    leave(Exit::Restart, kRestartFade);
}

void GamePlayScene::endGame() {
    LevelSelectScene::_topLevelSuccesed = false;
    pauseGame(false);
    GameState::_isRestart = false;
    leave(Exit::Home, kLeaveFade);
}

void GamePlayScene::startNextLevel() {
    pauseGame(false);
    LevelSelectScene::_topLevelSuccesed = mLevel->mLevelNumber == mGameData->mTopLevel - 1;
    leave(Exit::NextLevel, kLeaveFade);
}

void GamePlayScene::leave(Exit exit, float fadeSeconds) {
    // The first way out taken counts: a second button pressed during the fade changes
    // nothing.
    if (mExit != Exit::None) {
        return;
    }
    mExit = exit;
    if (_exitHandler) {
        _exitHandler(exit, fadeSeconds);
    }
}
