#include "apps/common/game/PlayApplication.h"

#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/board/Board.h"
#include "game/dialogs/DialogCatalogue.h"
#include "game/dialogs/GameWinDialog.h"
#include "game/dialogs/Popup.h"
#include "game/hud/BoosterBar.h"
#include "game/hud/TargetBar.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameData.h"
#include "game/shell/GameState.h"
#include "game/shell/SoundManager.h"

const char* const PlayApplication::kSpriteSheets[kSpriteSheetCount] = {
    "images/plist/10001.plist",
    "images/plist/img_game_common.plist",
    "images/plist/img_game_goal.plist",
    "images/plist/img_guide.plist",
    "images/plist/img_ig_boost.plist",
    "images/plist/img_ig_candy.plist",
    "images/plist/img_ig_candy_ani.plist",
    "images/plist/img_ig_candy2.plist",
    "images/plist/img_ig_tile.plist",
    "images/plist/img_ig_ui.plist",
    "images/plist/img_plist_efx.plist",
};

PlayApplication::PlayApplication(const AppOptions& options)
    : mRequestedLevel(options.level),
      mBooster(options.booster),
      mRequestedDialog(options.dialog),
      mHasSeed(options.hasSeed),
      mSeed(options.seed) {}

PlayApplication::~PlayApplication() {
    GamePlayScene::setExitHandler(nullptr);
}

void PlayApplication::initGLContextAttrs(engine::GLContextAttrs& attrs) {
    attrs = engine::GLContextAttrs();
}

bool PlayApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.0f / 60);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.addSearchPath("effect");
    files.addSearchPath("dialog");

    GameData::getInstance();
    SoundManager::readSettings();
    LevelManager* levels = LevelManager::getInstance();
    if (levels->getLevelCount() == 0) {
        engine::log(
            "%s: no levels could be read, so there is nothing to play (run "
            "`jellomere-cli check` on it to see why)",
            LevelManager::kLevelFile);
        return false;
    }
    SpawnManager::getInstance();
    if (mHasSeed) {
        // One seed gives the same boards on every run, for screenshots and bug reports.
        Math::seed(mSeed);
        engine::RandomEngine::getInstance().seed(mSeed);
    } else {
        Math::randomize();
    }
    loadResources();
    GamePlayScene::setExitHandler([this](GamePlayScene::Exit exit, float fadeSeconds) {
        const GamePlayScene* play = GamePlayScene::getInstance();
        const bool won = play != nullptr && play->getResult() == GamePlayScene::Result::Won;
        onPlayLeft(exit, won, fadeSeconds);
    });
    return startLevel(firstLevel(levels->getLevelCount()));
}

void PlayApplication::loadResources() {
    // Everything up front, so that no play stalls to load art or sound on first use. A
    // missing sheet is logged by the cache and leaves its pieces blank, not the game.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSpriteSheets) {
        frames.addSpriteFramesWithFile(sheet);
    }
    SoundManager::preloadSounds();
}

void PlayApplication::showRequestedDialog(engine::Scene* scene) {
    if (mRequestedDialog.empty()) {
        return;
    }
    const std::string name = std::move(mRequestedDialog);
    mRequestedDialog.clear();
    if (Popup* dialog =
            dialogcatalogue::make(name, LevelManager::getInstance()->getCurrentLevel())) {
        dialog->show(scene, kDialogZOrder);
        return;
    }
    std::string known;
    for (const std::string& n : dialogcatalogue::names()) {
        known += (known.empty() ? "" : ", ") + n;
    }
    engine::log("--dialog %s: no such dialog (one of %s)", name.c_str(), known.c_str());
}

int PlayApplication::firstLevel(int levelCount) const {
    if (mRequestedLevel > 0) {
        if (mRequestedLevel <= levelCount) {
            return mRequestedLevel;
        }
        engine::log("--level %d: %s has %d levels; playing level %d instead", mRequestedLevel,
                    LevelManager::kLevelFile, levelCount, levelCount);
        return levelCount;
    }
    const int top = GameData::getInstance()->mTopLevel;
    return top < 1 ? 1 : (top > levelCount ? levelCount : top);
}

int PlayApplication::followingLevel(int number, bool won, int levelCount) {
    if (!won) {
        return number;
    }
    return number >= levelCount ? 1 : number + 1;
}

bool PlayApplication::startLevel(int number, float fadeSeconds) {
    LevelManager* levels = LevelManager::getInstance();
    if (!levels->setCurrentLevel(number)) {
        engine::log("%s: there is no level %d", LevelManager::kLevelFile, number);
        return false;
    }
    engine::Scene* scene = GamePlayScene::createScene(levels->getCurrentLevel());
    if (scene == nullptr) {
        engine::log("%s: level %d cannot be played (see the lines above)", LevelManager::kLevelFile,
                    number);
        return false;
    }
    showRequestedDialog(scene);
    mLevel = number;
    BoosterBar* boosters = GamePlayScene::getInstance()->getBoosterBar();
    if (mBooster > 0 && boosters != nullptr) {
        // As a tap on its button would: a booster the player has none of offers itself for
        // sale instead.
        boosters->onBoosterTapped(static_cast<BoosterType>(mBooster));
    }

    // Where the cells are: for whoever tests the picture, and to see at a glance which
    // board a run opened.
    const Board* board = GamePlayScene::getInstance()->getBoard();
    engine::Vec2 first;
    engine::Vec2 next;
    cellCentre(0, 0, &first);
    cellCentre(1, 1, &next);
    engine::log(
        "level %d: %d x %d cells, %d moves; cell (0, 0) at (%.1f, %.1f), steps of "
        "(%.1f, %.1f) per column and row",
        number, board->mCols, board->mRows, levels->getCurrentLevel()->mMovesLeft, first.x, first.y,
        next.x - first.x, next.y - first.y);

    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else if (fadeSeconds > 0) {
        director->replaceSceneWithFade(scene, fadeSeconds);
    } else {
        director->replaceScene(scene);
    }
    SoundManager::playBgMusic(SoundManager::sound_game_musicIn);
    return true;
}

void PlayApplication::onPlayLeft(GamePlayScene::Exit exit, bool won, float fadeSeconds) {
    // Home goes on as the end of the level says; the play button of a win goes on; a
    // restart plays the same level again.
    const bool onward =
        exit == GamePlayScene::Exit::NextLevel || (exit == GamePlayScene::Exit::Home && won);
    const int next = followingLevel(mLevel, onward, LevelManager::getInstance()->getLevelCount());
    if (!startLevel(next, fadeSeconds)) {
        engine::log("level %d: the play stays on the finished level", next);
    }
}

void PlayApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    SoundManager::pauseBgMusic();
}

void PlayApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    SoundManager::resumeBgMusic();
}

int PlayApplication::movesMade() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Level* level = play != nullptr ? play->getLevel() : nullptr;
    return level != nullptr ? level->mMoveCount - level->mMovesLeft : 0;
}

bool PlayApplication::cellCentre(int row, int col, engine::Vec2* design) const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    Board* board = play != nullptr ? play->getBoard() : nullptr;
    if (board == nullptr || row < 0 || col < 0 || row >= board->mRows || col >= board->mCols) {
        return false;
    }
    const engine::Vec2 centre = board->getCellPos(static_cast<float>(row), static_cast<float>(col));
    const engine::Node* space = board->mCandyLayer != nullptr ? board->mCandyLayer : board;
    *design = space->convertToWorldSpace(centre);
    return true;
}

int PlayApplication::cellKind(int row, int col) const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Board* board = play != nullptr ? play->getBoard() : nullptr;
    if (board == nullptr || row < 0 || col < 0 || row >= board->mRows || col >= board->mCols) {
        return -1;
    }
    const CandySprite* candy = board->mCells[row][col].mCandy;
    return candy != nullptr ? candy->mType : 0;
}

bool PlayApplication::isWaitingForTap() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Board* board = play != nullptr ? play->getBoard() : nullptr;
    return board != nullptr && play->getResult() == GamePlayScene::Result::None &&
           board->getState() == Board::StateIdle && board->mExplodingCount == 0 &&
           !GameState::_isPaused && !GameState::_isEnded;
}

int PlayApplication::resultDialog() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Popup* dialog = play != nullptr ? play->getResultDialog() : nullptr;
    if (dialog == nullptr || dialog->getParent() == nullptr) {
        return 0;
    }
    return dynamic_cast<const GameWinDialog*>(dialog) != nullptr ? 1 : 2;
}
