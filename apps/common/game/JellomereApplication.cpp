#include "apps/common/game/JellomereApplication.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "game/board/Board.h"
#include "game/dialogs/DailyRewardDialog.h"
#include "game/dialogs/DialogCatalogue.h"
#include "game/dialogs/GameWinDialog.h"
#include "game/dialogs/OpenLevelDialog.h"
#include "game/dialogs/Popup.h"
#include "game/hud/BoosterBar.h"
#include "game/level/BoosterType.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/GameData.h"
#include "game/shell/GameLoadingScene.h"
#include "game/shell/GamePlayScene.h"
#include "game/shell/GameState.h"
#include "game/shell/LevelSelectScene.h"
#include "game/shell/SoundManager.h"
#include "game/shell/StartScene.h"

JellomereApplication::JellomereApplication(const AppOptions& options)
    : mRequestedLevel(options.level),
      mBooster(options.booster),
      mRequestedDialog(options.dialog),
      mHasSeed(options.hasSeed),
      mSeed(options.seed) {}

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
    watchPlays();
    // A dialog to review is shown over a play: of the level asked for, else the top level.
    if (mRequestedLevel <= 0 && !mRequestedDialog.empty()) {
        mRequestedLevel = std::max(1, GameData::getInstance()->mTopLevel);
    }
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
    mReportLevel = number;
    // The music the map would have started on the way to the play.
    SoundManager::playBgMusic(SoundManager::sound_game_musicIn);
    return GameLoadingScene::createScene();
}

void JellomereApplication::watchPlays() {
    // The director's scheduler holds the watch; the platforms tear the director down before
    // the application, and no frame runs in between.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->scheduleUpdate(this, 0, false, [this](float) {
        GamePlayScene* play = GamePlayScene::getInstance();
        // Plays never follow each other directly (the map and the loading screen lie between),
        // so a play that appears is a new one.
        if (play == nullptr) {
            mInPlay = false;
            return;
        }
        if (!mInPlay) {
            mInPlay = true;
            onPlayStarted(play);
        }
    });
}

void JellomereApplication::onPlayStarted(GamePlayScene* play) {
    if (mBooster > 0 && play->getBoosterBar() != nullptr) {
        // As a tap on its button would: a booster the player has none of offers itself for
        // sale instead.
        play->getBoosterBar()->onBoosterTapped(static_cast<BoosterType>(mBooster));
    }
    if (mReportLevel > 0) {
        onFirstPlay(mReportLevel);
        mReportLevel = 0;
    }
}

void JellomereApplication::showRequestedDialog() {
    if (mRequestedDialog.empty()) {
        return;
    }
    const std::string name = std::move(mRequestedDialog);
    mRequestedDialog.clear();
    GamePlayScene* play = GamePlayScene::getInstance();
    if (Popup* dialog =
            dialogcatalogue::make(name, LevelManager::getInstance()->getCurrentLevel())) {
        dialog->show(play, kDialogZOrder);
        return;
    }
    std::string known;
    for (const std::string& n : dialogcatalogue::names()) {
        known += (known.empty() ? "" : ", ") + n;
    }
    engine::log("--dialog %s: no such dialog (one of %s)", name.c_str(), known.c_str());
}

void JellomereApplication::onFirstPlay(int number) {
    // Where the cells are: for whoever tests the picture, and to see at a glance which board a
    // run opened.
    engine::Vec2 first;
    engine::Vec2 next;
    if (cellCentre(0, 0, &first) && cellCentre(1, 1, &next)) {
        const Board* board = Board::getInstance();
        const Level* level = LevelManager::getInstance()->getCurrentLevel();
        engine::log(
            "level %d: %d x %d cells, %d moves; cell (0, 0) at (%.1f, %.1f), steps of "
            "(%.1f, %.1f) per column and row",
            number, board->mCols, board->mRows, level != nullptr ? level->mMovesLeft : 0, first.x,
            first.y, next.x - first.x, next.y - first.y);
    }
    showRequestedDialog();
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

namespace {

// The first node of type T in the running scene, depth first.
template <typename T>
T* findInRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || dynamic_cast<engine::TransitionFade*>(scene) != nullptr) {
        return nullptr;
    }
    T* found = nullptr;
    scene->walkInDrawOrder([&found](engine::Node* node) {
        if (found == nullptr) {
            found = dynamic_cast<T*>(node);
        }
    });
    return found;
}

bool centreOf(const engine::Node* node, engine::Vec2* design) {
    if (node == nullptr || !node->isVisibleInTree()) {
        return false;
    }
    const engine::Size& size = node->getContentSize();
    *design = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    return true;
}

}  // namespace

int JellomereApplication::cellKind(int row, int col) const {
    Board* board = GamePlayScene::getInstance() != nullptr ? Board::getInstance() : nullptr;
    if (board == nullptr || row < 0 || col < 0 || row >= board->mRows || col >= board->mCols) {
        return -1;
    }
    const CandySprite* piece = board->mCells[row][col].mCandy;
    return piece != nullptr ? static_cast<int>(piece->mType) : 0;
}

bool JellomereApplication::isWaitingForTap() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Board* board = play != nullptr ? play->getBoard() : nullptr;
    return board != nullptr && play->getResult() == GamePlayScene::Result::None &&
           board->getState() == Board::StateIdle && board->mExplodingCount == 0 &&
           !GameState::_isPaused && !GameState::_isEnded;
}

int JellomereApplication::resultDialog() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Popup* dialog = play != nullptr ? play->getResultDialog() : nullptr;
    if (dialog == nullptr || dialog->getParent() == nullptr) {
        return 0;
    }
    return dynamic_cast<const GameWinDialog*>(dialog) != nullptr ? 1 : 2;
}

std::string JellomereApplication::sceneName() const {
    if (findInRunningScene<StartScene>() != nullptr) {
        return "title";
    }
    if (findInRunningScene<LevelSelectScene>() != nullptr) {
        return "map";
    }
    if (findInRunningScene<GameLoadingScene>() != nullptr) {
        return "loading";
    }
    if (findInRunningScene<GamePlayScene>() != nullptr) {
        return "play";
    }
    return std::string();
}

bool JellomereApplication::uiPoint(const std::string& name, engine::Vec2* design) const {
    if (name == "title.play") {
        const StartScene* title = findInRunningScene<StartScene>();
        // Until the bar is full the button is not bound yet.
        return title != nullptr && title->mLoaded && title->mRoot != nullptr &&
               centreOf(title->mRoot->getChildByName("btnplay"), design);
    }
    if (name == "preview.play") {
        const OpenLevelDialog* preview = findInRunningScene<OpenLevelDialog>();
        return preview != nullptr && !preview->isClosing() && preview->mRoot != nullptr &&
               centreOf(preview->mRoot->getChildByName("btn_play"), design);
    }
    if (name == "reward.close") {
        const DailyRewardDialog* reward = findInRunningScene<DailyRewardDialog>();
        return reward != nullptr && !reward->isClosing() &&
               centreOf(reward->findDescendantByName("btn_close"), design);
    }
    if (name == "win.next") {
        const GameWinDialog* win = findInRunningScene<GameWinDialog>();
        return win != nullptr && !win->isClosing() && centreOf(win->mBtnPlay, design);
    }
    const LevelSelectScene* map = findInRunningScene<LevelSelectScene>();
    if (map == nullptr) {
        return false;
    }
    if (name == "map.marker") {
        if (map->mTopLevelMark == nullptr || !map->mTopLevelMark->isVisibleInTree()) {
            return false;
        }
        *design =
            map->mTopLevelMark->getParent()->convertToWorldSpace(map->mTopLevelMark->getPosition());
        return true;
    }
    const std::string prefix = "map.level.";
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const int n = std::atoi(name.c_str() + prefix.size());
    for (const auto& segment : map->mSegments) {
        const int i = n - segment->mFirstLevel;
        if (segment->mFirstLevel > 0 && i >= 0 && i < segment->getButtonCount()) {
            const LevelButton* button = segment->getButton(i);
            return button->mButton != nullptr && button->mButton->isEnabled() &&
                   centreOf(button->mButton, design);
        }
    }
    return false;
}

int JellomereApplication::topLevel() const {
    return GameData::getInstance()->mTopLevel;
}

int JellomereApplication::coins() const {
    return GameData::getInstance()->mGold;
}
