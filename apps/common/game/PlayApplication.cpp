/*
 * Launches the game and then keeps it going from play to play: the launch handler reads the
 * levels, seeds the random draws, loads art and sound and opens a level, and the exit handler
 * given to the play scene leads back into startLevel. Shared state is the level manager, the
 * current play scene and mLevel; startLevel makes a level current, builds its scene and then notes
 * its number. The probe methods read whatever play is current. Recording hooks into the same path,
 * seeding before the scene is built and listening to its board afterwards.
 */
#include "apps/common/game/PlayApplication.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WholeFile.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/board/Board.h"
#include "game/dialogs/DialogCatalogue.h"
#include "game/dialogs/GameWinDialog.h"
#include "game/dialogs/Popup.h"
#include "game/hud/BoosterBar.h"
#include "game/hud/TargetBar.h"
#include "game/level/Cell.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameData.h"
#include "game/shell/GameState.h"
#include "game/shell/SoundManager.h"

// The size comes from kSpriteSheetCount in the header. Raising the count without adding a path
// leaves a null pointer that loadResources would pass on; adding a path without raising it does
// not compile.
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

// Only copies the options. They are checked during the launch, so a bad level number, dialog name
// or file shows up there as a log line. mLevel stays 0 until a play has been built, which reload
// takes as nothing to reload.
PlayApplication::PlayApplication(const AppOptions& options)
    : mRequestedLevel(options.level),
      mBooster(options.booster),
      mRequestedDialog(options.dialog),
      mHasSeed(options.hasSeed),
      mSeed(options.seed),
      mLevelsFile(options.levelsFile),
      mRecordPath(options.recordPath),
      mLayoutFile(options.layoutFile),
      mLayoutClip(options.layoutClip) {}

PlayApplication::~PlayApplication() {
    // The handler installed at launch captures this, so it is taken out before the object goes; a
    // play left later would otherwise call into a destroyed application.
    GamePlayScene::setExitHandler(nullptr);
}

void PlayApplication::initGLContextAttrs(engine::GLContextAttrs& attrs) {
    attrs = engine::GLContextAttrs();
}

// Returning false ends the launch, and DesktopApp then exits with code 1. The levels are read
// first, since the first level is chosen from their count, and both the seeding and the loading
// come before the first scene is built.
bool PlayApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // DesktopApp reads this size back from the director after the launch and hands it to the
    // renderer.
    director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.0f / 60);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.addSearchPath("effect");
    files.addSearchPath("dialog");

    GameData::getInstance();
    SoundManager::readSettings();
    LevelManager* levels = LevelManager::getInstance();
    if (!readLevels()) {
        return false;
    }
    // This catches the shipped file: readLevels refuses a --levels file without levels itself, but
    // reads the shipped text only for its digest.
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
        // The engine draws from a generator of its own beside Math. Both need the seed, or
        // whatever is drawn from the other one could differ between runs.
        engine::RandomEngine::getInstance().seed(mSeed);
    } else {
        Math::randomize();
    }
    loadResources();
    // A layout view leaves the launch here, before the key listener, the exit handler and the
    // first level are set up, so the reload key does nothing in it.
    if (!mLayoutFile.empty()) {
        return showLayout();
    }
    // Held by the dispatcher for the life of the director.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::RELOAD) {
            reload();
        }
    };
    // A fixed priority ties the listener to no node, so it goes on working when one play scene
    // replaces another.
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    // Installed before the first startLevel, so that the first play already has a way out. The
    // result is read here, before onPlayLeft, because startLevel builds the next play and
    // getInstance then names that one.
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

// startLevel calls this for each play it builds, but the name is taken out of the member first, so
// just the first play gets the dialog and an unknown name is logged once.
void PlayApplication::showRequestedDialog(engine::Scene* scene) {
    if (mRequestedDialog.empty()) {
        return;
    }
    const std::string name = std::move(mRequestedDialog);
    // A moved-from string has unspecified content; clear() is what makes the empty() test above
    // hold for the next play.
    mRequestedDialog.clear();
    // The dialog is made for the current level, so setCurrentLevel must have run before.
    if (Popup* dialog =
            dialogcatalogue::make(name, LevelManager::getInstance()->getCurrentLevel())) {
        dialog->show(scene, kDialogZOrder);
        return;
    }
    std::string known;
    for (const std::string& n : dialogcatalogue::names()) {
        // The separator goes in only once something is there, giving "a, b, c" with no comma at
        // the start.
        known += (known.empty() ? "" : ", ") + n;
    }
    engine::log("--dialog %s: no such dialog (one of %s)", name.c_str(), known.c_str());
}

// A level asked for wins over the player's progress. With 50 levels, a request for 60 gives 50 and
// a log line; without a request, a top level of 0 gives 1 and one of 73 gives 50. levelCount must
// be at least 1, which the launch handler has checked by then.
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

// With 20 levels, a win on 7 leads to 8, a win on 20 to 1, and a loss on 7 to 7 again.
int PlayApplication::followingLevel(int number, bool won, int levelCount) {
    if (!won) {
        return number;
    }
    return number >= levelCount ? 1 : number + 1;
}

// The scene is built in full before the director is told to switch, so a failure returns false
// with the running scene and mLevel unchanged.
bool PlayApplication::startLevel(int number, float fadeSeconds) {
    LevelManager* levels = LevelManager::getInstance();
    if (!levels->setCurrentLevel(number)) {
        engine::log("%s: there is no level %d", LevelManager::kLevelFile, number);
        return false;
    }
    // mRecording is never cleared again, so only the first play is seeded for the recording. This
    // has to stand before createScene, where the board may already use up draws.
    if (!mRecordPath.empty() && !mRecording) {
        startRecording(number);
    }
    engine::Scene* scene = GamePlayScene::createScene(levels->getCurrentLevel());
    if (scene == nullptr) {
        engine::log("%s: level %d cannot be played (see the lines above)", LevelManager::kLevelFile,
                    number);
        return false;
    }
    showRequestedDialog(scene);
    // A play of the same level started after the first tap fails the last test, so its taps are
    // not mixed into the recording of the earlier play.
    if (mRecording && mRecord.level == number && mRecord.taps.empty()) {
        attachRecorder();
    }
    // Set only once the scene exists, because onPlayLeft and reload count from the level that
    // really opened.
    mLevel = number;
    // createScene has already made the new play the current one, so this reaches the new bar
    // although its scene is not running yet.
    BoosterBar* boosters = GamePlayScene::getInstance()->getBoosterBar();
    if (mBooster > 0 && boosters != nullptr) {
        // As a tap on its button would: a booster the player has none of offers itself for
        // sale instead.
        boosters->onBoosterTapped(static_cast<BoosterType>(mBooster));
    }

    // Where the cells are: for whoever tests the picture, and to see at a glance which
    // board a run opened.
    const Board* board = GamePlayScene::getInstance()->getBoard();
    // One diagonal pair gives both steps: centres at (100, 900) and (180, 820) would mean 80 per
    // column and -80 per row.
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
    // The first play has no scene to replace and starts the director. Later ones fade for as long
    // as the exit handler was told; a reload passes no time and switches at once.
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
    // onward takes the place of won: leaving level 7 of 20 through Home opens 8 after a win and 7
    // again after a loss.
    const int next = followingLevel(mLevel, onward, LevelManager::getInstance()->getLevelCount());
    if (!startLevel(next, fadeSeconds)) {
        engine::log("level %d: the play stays on the finished level", next);
    }
}

// Director and music stop together here and go on together in applicationWillEnterForeground; a
// change to one handler needs its match in the other.
void PlayApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    SoundManager::pauseBgMusic();
}

void PlayApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    SoundManager::resumeBgMusic();
}

// Counted back from what is left: 30 moves with 22 left gives 8. The answer is also 0 when there
// is no play, so 0 alone does not tell that from a play before its first move.
int PlayApplication::movesMade() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Level* level = play != nullptr ? play->getLevel() : nullptr;
    return level != nullptr ? level->mMoveCount - level->mMovesLeft : 0;
}

bool PlayApplication::cellCentre(int row, int col, engine::Vec2* design) const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    Board* board = play != nullptr ? play->getBoard() : nullptr;
    // Out of range or without a board, the caller's point is left untouched, so the return value
    // has to be tested before the point is used.
    if (board == nullptr || row < 0 || col < 0 || row >= board->mRows || col >= board->mCols) {
        return false;
    }
    const engine::Vec2 centre = board->getCellPos(static_cast<float>(row), static_cast<float>(col));
    // Converting from the candy layer, when there is one, counts in any offset that layer has
    // within the board.
    const engine::Node* space = board->mCandyLayer != nullptr ? board->mCandyLayer : board;
    *design = space->convertToWorldSpace(centre);
    return true;
}

// Answers -1 for no play or no such cell, 0 for a cell without a candy, and otherwise the candy's
// mType. The range test must come before mCells is indexed, row first.
int PlayApplication::cellKind(int row, int col) const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Board* board = play != nullptr ? play->getBoard() : nullptr;
    if (board == nullptr || row < 0 || col < 0 || row >= board->mRows || col >= board->mCols) {
        return -1;
    }
    const CandySprite* candy = board->mCells[row][col].mCandy;
    return candy != nullptr ? candy->mType : 0;
}

// An idle board is not enough: explosions still counted, a pause or an ended game also hold a tap
// back. The board test must stay first, since it also proves that play is not null.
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
    // A dialog without a parent is not in any scene, so it counts as no dialog, even though the
    // play still points to it.
    if (dialog == nullptr || dialog->getParent() == nullptr) {
        return 0;
    }
    // 1 is a win and 2 is a result dialog of another type; the type itself is the only thing
    // tested.
    return dynamic_cast<const GameWinDialog*>(dialog) != nullptr ? 1 : 2;
}

// A --levels file is loaded into the manager here. For the shipped one only its full path and text
// are fetched, the manager being expected to hold its levels already.
bool PlayApplication::readLevels() {
    LevelManager* levels = LevelManager::getInstance();
    std::string text;
    if (mLevelsFile.empty()) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        mLevelsSource = files.fullPathForFilename(LevelManager::kLevelFile);
        text = files.getStringFromFile(LevelManager::kLevelFile);
    } else {
        // Cleared first so that an error left by an earlier call is not reported as the reason; if
        // it is still 0 after a failed read, the log says "read error".
        errno = 0;
        if (!engine::readWholeFile(mLevelsFile, &text)) {
            engine::log("%s: cannot read the level file (--levels): %s", mLevelsFile.c_str(),
                        errno != 0 ? std::strerror(errno) : "read error");
            return false;
        }
        std::string error;
        if (!levels->loadFromString(text, &error) || levels->getLevelCount() == 0) {
            engine::log(
                "%s: no levels could be read (--levels): %s (run `jellomere-cli check` on "
                "it to see why)",
                mLevelsFile.c_str(), error.empty() ? "no levels" : error.c_str());
            return false;
        }
        mLevelsSource = mLevelsFile;
    }
    // Taken from the text as read, not from the parsed levels; startRecording copies it into the
    // recording.
    mLevelsDigest = PlayRecording::digestOf(text);
    engine::log("levels: %d read from %s", levels->getLevelCount(), mLevelsSource.c_str());
    return true;
}

// Without --seed a number is drawn here, because the state left by Math::randomize has none that
// could be written down. Even with --seed both generators are set again, as draws since the launch
// may have moved them on.
void PlayApplication::startRecording(int number) {
    // The draws of the recorded play start from a known seed, right before its scene is
    // made, as the replay seeds them.
    const uint32_t seed = mHasSeed ? mSeed : static_cast<uint32_t>(std::random_device()());
    Math::seed(seed);
    engine::RandomEngine::getInstance().seed(seed);
    // A fresh recording has no taps, which startLevel tests for before it attaches the recorder.
    mRecord = PlayRecording();
    mRecord.levelsFile = mLevelsSource;
    mRecord.levelsDigest = mLevelsDigest;
    mRecord.level = number;
    mRecord.seed = seed;
    mRecording = true;
}

void PlayApplication::attachRecorder() {
    GamePlayScene* play = GamePlayScene::getInstance();
    Board* board = play != nullptr ? play->getBoard() : nullptr;
    if (board == nullptr) {
        return;
    }
    board->setTouchObserver([this, board](const Cell* cell) {
        PlayRecording::Tap tap;
        // Time is counted in the board's own steps and not in seconds, so it does not depend on
        // how fast frames were drawn.
        tap.frame = board->getFrameSteps();
        // A tap beside the board is kept too, with row and column 0; offBoard has to be looked at
        // before the cell is taken as (0, 0).
        tap.offBoard = cell == nullptr;
        tap.row = cell != nullptr ? cell->mRow : 0;
        tap.col = cell != nullptr ? cell->mCol : 0;
        mRecord.taps.push_back(tap);
        writeRecording();
        // What the play stood at when the tap came: the state the previous tap led to.
        const Level* level = LevelManager::getInstance()->getCurrentLevel();
        const TargetBar* bar = TargetBar::getCurrent();
        engine::log("recorded tap %d at frame %d: moves left %d, score %d before it",
                    static_cast<int>(mRecord.taps.size()), tap.frame,
                    level != nullptr ? level->mMovesLeft : 0, bar != nullptr ? bar->mScore : 0);
    });
    // Written once before any tap, so a play left untouched still leaves its level and seed, and a
    // path that cannot be written is logged at once.
    writeRecording();
    engine::log("recording level %d (seed %u) to %s", mRecord.level, mRecord.seed,
                mRecordPath.c_str());
}

void PlayApplication::writeRecording() const {
    // Written whole after every tap: a play cut short still leaves its recording.
    if (!engine::writeWholeFile(mRecordPath, mRecord.toJson())) {
        engine::log("%s: cannot write the recording", mRecordPath.c_str());
    }
}

void PlayApplication::reload() {
    if (mLevel <= 0) {
        return;
    }
    std::string text;
    if (mLevelsFile.empty()) {
        text = engine::FileUtils::getInstance().getStringFromFile(LevelManager::kLevelFile);
    } else {
        engine::readWholeFile(mLevelsFile, &text);
    }
    // Tried on a manager of its own first: a file broken while being edited must not take
    // the levels being played away.
    LevelManager probe;
    std::string error;
    if (!probe.loadFromString(text, &error) || probe.getLevelCount() == 0) {
        engine::log("%s: %s; the levels stay as they were (F5 again once it is fixed)",
                    mLevelsSource.c_str(), error.empty() ? "no levels" : error.c_str());
        return;
    }
    LevelManager* levels = LevelManager::getInstance();
    // The same text has just loaded into the probe, so the result is not tested again.
    levels->loadFromString(text, &error);
    mLevelsDigest = PlayRecording::digestOf(text);
    engine::log("levels: %d read again from %s", levels->getLevelCount(), mLevelsSource.c_str());
    // Must come before startLevel builds the scene, or layouts still in the cache would be used
    // instead of the edited files.
    engine::LayoutReader::purgeCache();
    // When the edited file has become shorter, its last level opens: playing 12 with 10 levels
    // left gives 10.
    startLevel(std::min(mLevel, levels->getLevelCount()));
}

// Runs its own scene in place of a play, so the probe methods give their answers for no play.
bool PlayApplication::showLayout() {
    engine::Node* node = engine::LayoutReader::createNode(mLayoutFile);
    if (node == nullptr) {
        engine::log("%s: cannot be shown as a layout (see the lines above)", mLayoutFile.c_str());
        return false;
    }
    engine::Scene* scene = engine::Scene::create();
    // Where the file puts it: a dialog's root covers the design area from its corner.
    scene->addChild(node);
    // A file without animation gives null here, which is no failure: the layout is still shown,
    // standing still.
    if (engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(mLayoutFile)) {
        // Run first, so that the timeline has the node as its target when a frame or clip is
        // chosen below.
        node->runAction(timeline);
        if (mLayoutClip.empty()) {
            timeline->gotoFrameAndPlay(0, true);
        } else if (!timeline->play(mLayoutClip, true)) {
            engine::log("%s: no clip \"%s\"; showing its first frame", mLayoutFile.c_str(),
                        mLayoutClip.c_str());
            timeline->gotoFrameAndPause(0);
        }
        engine::log("layout %s: frames 0 to %d, playing %s", mLayoutFile.c_str(),
                    timeline->getDuration(),
                    mLayoutClip.empty() ? "all of them" : mLayoutClip.c_str());
    } else {
        engine::log("layout %s: no animation", mLayoutFile.c_str());
    }
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}
