/*
 * Runs the game under start options: a chosen level, seed, level file, dialog, booster, layout
 * preview or recording. createFirstScene() picks the way in, and watchPlays() then checks on each
 * frame whether a new play has appeared and hands it to onPlayStarted(), which applies the options
 * that need a live board. Recording spans both steps: startRecordedPlay() fixes the seed and
 * header, and attachRecorder() later adds the taps. A group of const queries reports scene, board
 * and button positions to outside callers without changing the game. The reload key reads the
 * levels again and restarts the play.
 */
#include "apps/common/game/JellomereApplication.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "game/board/Board.h"
#include "game/board/FallPathOverlay.h"
#include "game/dialogs/DailyRewardDialog.h"
#include "game/dialogs/DialogCatalogue.h"
#include "game/dialogs/GameWinDialog.h"
#include "game/dialogs/OpenLevelDialog.h"
#include "game/dialogs/Popup.h"
#include "game/hud/BoosterBar.h"
#include "game/hud/TargetBar.h"
#include "game/level/BoosterType.h"
#include "game/level/Cell.h"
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

// Only copies the options. Some of the copies are used up later: mRequestedDialog is emptied once
// the dialog has been asked for, and mRequestedLevel may be filled in by createFirstScene().
JellomereApplication::JellomereApplication(const AppOptions& options)
    : mRequestedLevel(options.level),
      mBooster(options.booster),
      mRequestedDialog(options.dialog),
      mHasSeed(options.hasSeed),
      mSeed(options.seed),
      mLevelsFile(options.levelsFile),
      mRecordPath(options.recordPath),
      mLayoutFile(options.layoutFile),
      mLayoutClip(options.layoutClip),
      mShowPaths(options.showPaths) {}

bool JellomereApplication::applicationDidFinishLaunching() {
    // The base launch has to run first, since mLaunchFailed is set while the first scene is being
    // made. Reading the flag afterwards turns a bad level file or layout into a failed start.
    return GameApplication::applicationDidFinishLaunching() && !mLaunchFailed;
}

// Limits from above only: with 120 levels, 500 becomes 120 and 3 stays 3. Zero and negative values
// pass through, and an empty level list gives 0, so the caller must still check for a number below
// 1.
int JellomereApplication::levelToOpen(int requested, int levelCount) {
    return requested > levelCount ? levelCount : requested;
}

// With a seed given, both generators must be seeded, because Math and RandomEngine keep separate
// states. Without one the choice is left to the base class.
void JellomereApplication::seedRandomDraws() {
    if (!mHasSeed) {
        GameApplication::seedRandomDraws();
        return;
    }
    // One seed gives the same boards on every run, for screenshots and bug reports.
    Math::seed(mSeed);
    engine::RandomEngine::getInstance().seed(mSeed);
}

// Reads at most once successfully: mLevelsRead is set at the end of readLevels(), so a failed read
// is tried again on the next call. createFirstScene() may already have done the work.
void JellomereApplication::readLevelFile() {
    if (!mLevelsRead) {
        readLevels();
    }
}

// Returns null together with mLaunchFailed when the start must stop. The order matters: levels are
// read before a number is checked against them, and a layout preview leaves before the reload key
// and the play watch are set up, as it has no play to serve.
engine::Scene* JellomereApplication::createFirstScene() {
    // The title does not show the levels: the shipped file may wait for its first frame. A
    // designer's file is read now, so that one that cannot be used stops the start.
    const bool levelsNow = !mLevelsFile.empty() || mRequestedLevel > 0 || !mRequestedDialog.empty();
    // Only a file named in the options can fail here; for the shipped one readLevels() returns
    // true even when it holds no level, and the check for a number below 1 further down deals with
    // that.
    if (levelsNow && !readLevels()) {
        mLaunchFailed = true;
        return nullptr;
    }
    if (!mLayoutFile.empty()) {
        return createLayoutScene();
    }
    listenForReload();
    watchPlays();
    // A dialog to review is shown over a play: of the level asked for, else the top level.
    if (mRequestedLevel <= 0 && !mRequestedDialog.empty()) {
        // The max() covers a stored top level of 0, which would otherwise count as no level asked
        // for.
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
    // The level must be made current before a scene is created, because the play is built from the
    // manager's current level. With no levels loaded, a request for 5 has become 0 here and ends
    // at the title.
    if (number < 1 || !levels->setCurrentLevel(number)) {
        engine::log("--level %d: there is no level to play; starting at the title",
                    mRequestedLevel);
        return GameApplication::createFirstScene();
    }
    // Left for onPlayStarted(), which reports the level and shows the requested dialog once the
    // board exists. On the ways out above it stays unset, so neither happens.
    mReportLevel = number;
    if (!mRecordPath.empty()) {
        // A recorded play opens directly, without the loading screen or the music started below.
        return startRecordedPlay(number);
    }
    // The music the map would have started on the way to the play.
    SoundManager::playBgMusic(SoundManager::sound_game_musicIn);
    return GameLoadingScene::createScene();
}

// Finds new plays by comparing the current play's address with the last one seen, once per frame.
// This catches a play however it was opened, from the map, the options or a reload.
void JellomereApplication::watchPlays() {
    // The director's scheduler holds the watch; the platforms tear the director down before
    // the application, and no frame runs in between.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->scheduleUpdate(this, 0, false, [this](float) {
        GamePlayScene* play = GamePlayScene::getInstance();
        // Plays never follow each other directly (the map and the loading screen lie between),
        // so a play that appears is a new one.
        if (play != mSeenPlay) {
            if (mSeenPlay == mRecordedPlay) {
                // The recorded play is over; a later one may come to stand at its address.
                mRecordedPlay = nullptr;
            }
            // Updated also when the play has gone, so that the null in between makes the next play
            // count as new even if it gets the same address.
            mSeenPlay = play;
            if (play != nullptr) {
                onPlayStarted(play);
            }
        }
        // Taking the extra-moves offer is no touch of the board's: the recording learns it here.
        if (mRecorderAttached && play != nullptr && play == mRecordedPlay &&
            play->getMovesBought() != mRecord.movesBought) {
            mRecord.movesBought = play->getMovesBought();
            writeRecording();
        }
    });
}

// Called once for each new play. The booster and the path overlay apply to every play, while the
// report is used up by the first play after mReportLevel was set.
void JellomereApplication::onPlayStarted(GamePlayScene* play) {
    if (mBooster > 0 && play->getBoosterBar() != nullptr) {
        // As a tap on its button would: a booster the player has none of offers itself for
        // sale instead.
        play->getBoosterBar()->onBoosterTapped(static_cast<BoosterType>(mBooster));
    }
    if (mShowPaths) {
        FallPathOverlay::attachTo(play->getBoard());
    }
    if (mReportLevel > 0) {
        onFirstPlay(mReportLevel);
        mReportLevel = 0;
    }
    // The recorder is attached once per run, so a second play is not recorded. If the play had no
    // board, attachRecorder() leaves the flag unset and the next play gets another try.
    if (mRecording && !mRecorderAttached) {
        attachRecorder(play);
    }
}

void JellomereApplication::showRequestedDialog() {
    if (mRequestedDialog.empty()) {
        return;
    }
    // The request is taken out of the member before use, so the dialog comes up once and not again
    // after a reload. clear() is needed because a moved-from string is not guaranteed to be empty.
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
        // The separator goes before each name but the first, so names a and b come out as "a, b".
        known += (known.empty() ? "" : ", ") + n;
    }
    engine::log("--dialog %s: no such dialog (one of %s)", name.c_str(), known.c_str());
}

// Logs the board's geometry and then shows the requested dialog. The dialog does not depend on the
// log line, so it also appears on a board too small to have a cell (1, 1).
void JellomereApplication::onFirstPlay(int number) {
    // Where the cells are: for whoever tests the picture, and to see at a glance which board a
    // run opened.
    engine::Vec2 first;
    engine::Vec2 next;
    // One diagonal neighbour gives both steps at once: centres at (100, 500) and (160, 440) are
    // logged as steps of (60.0, -60.0). Success also proves that there is a board, which the block
    // uses without a further check.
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

// Works from the level's own counters: 30 moves with 22 left gives 8. Returns 0 when there is no
// play, which looks the same as a play with no move made.
int JellomereApplication::movesMade() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Level* level = LevelManager::getInstance()->getCurrentLevel();
    if (play == nullptr || level == nullptr) {
        return 0;
    }
    return level->mMoveCount - level->mMovesLeft;
}

// Writes the cell's centre in world coordinates and returns true, or returns false and leaves
// design alone when there is no play or the cell is outside the board. The board is asked for only
// while a play exists.
bool JellomereApplication::cellCentre(int row, int col, engine::Vec2* design) const {
    Board* board = GamePlayScene::getInstance() != nullptr ? Board::getInstance() : nullptr;
    if (board == nullptr || row < 0 || col < 0 || row >= board->mRows || col >= board->mCols) {
        return false;
    }
    const engine::Vec2 centre = board->getCellPos(static_cast<float>(row), static_cast<float>(col));
    // Cell positions are relative to the layer that holds the pieces, so that layer does the
    // conversion; the board stands in when there is no such layer.
    const engine::Node* space = board->mCandyLayer != nullptr ? board->mCandyLayer : board;
    *design = space->convertToWorldSpace(centre);
    return true;
}

namespace {

// The first node of type T in the running scene, depth first.
template <typename T>
T* findInRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // While a fade is running the transition itself is the running scene. Finding nothing then
    // keeps callers from acting on a scene that is still coming or going.
    if (scene == nullptr || engine::refCast<engine::TransitionFade>(scene) != nullptr) {
        return nullptr;
    }
    T* found = nullptr;
    // The callback cannot end the walk, so later nodes are still visited; the null check is what
    // keeps the first match.
    scene->walkInDrawOrder([&found](engine::Node* node) {
        if (found == nullptr) {
            found = engine::refCast<T>(node);
        }
    });
    return found;
}

// Takes null, so callers can pass the result of a lookup by name straight in. For a visible node
// of 200 by 80 the local point (100, 40) is converted to world coordinates; on false, design is
// left as it was.
bool centreOf(const engine::Node* node, engine::Vec2* design) {
    if (node == nullptr || !node->isVisibleInTree()) {
        return false;
    }
    const engine::Size& size = node->getContentSize();
    *design = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    return true;
}

}  // namespace

// Returns -1 when there is no play or the cell is off the board, 0 for a cell without a piece, and
// otherwise the piece's type as a number.
int JellomereApplication::cellKind(int row, int col) const {
    Board* board = GamePlayScene::getInstance() != nullptr ? Board::getInstance() : nullptr;
    if (board == nullptr || row < 0 || col < 0 || row >= board->mRows || col >= board->mCols) {
        return -1;
    }
    const CandySprite* piece = board->mCells[row][col].mCandy;
    return piece != nullptr ? static_cast<int>(piece->mType) : 0;
}

// True only when a tap would meet a board at rest: no result yet, state idle, no explosion still
// counted, and the game neither paused nor ended. The board test comes first because it also
// guards the use of play.
bool JellomereApplication::isWaitingForTap() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Board* board = play != nullptr ? play->getBoard() : nullptr;
    return board != nullptr && play->getResult() == GamePlayScene::Result::None &&
           board->getState() == Board::StateIdle && board->mExplodingCount == 0 &&
           !GameState::_isPaused && !GameState::_isEnded;
}

// Returns 0 for no dialog, 1 for a win and 2 for any other result. A dialog without a parent is
// not on screen and counts as none.
int JellomereApplication::resultDialog() const {
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Popup* dialog = play != nullptr ? play->getResultDialog() : nullptr;
    if (dialog == nullptr || dialog->getParent() == nullptr) {
        return 0;
    }
    return engine::refCast<const GameWinDialog>(dialog) != nullptr ? 1 : 2;
}

// An empty name means that none of the four scenes was found, which is also the answer during a
// fade.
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

// Gives the point to press for a named control, and false when the control is absent, hidden or
// not ready. Dialogs that are closing are refused, so that a caller does not press a button on its
// way out.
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
    // The remaining names belong to the map, so without one they fail whatever the name is.
    const LevelSelectScene* map = findInRunningScene<LevelSelectScene>();
    if (map == nullptr) {
        return false;
    }
    if (name == "map.marker") {
        // The marker's position is converted through its parent, because getPosition() is given in
        // the parent's space. This reports the point where the marker is placed, not the middle of
        // its picture as centreOf() would.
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
    // atoi() gives 0 for text that is not a number. The index below then turns negative for any
    // segment with a first level above 0, so such a name matches nothing.
    const int n = std::atoi(name.c_str() + prefix.size());
    for (const auto& segment : map->mSegments) {
        // Index of the button within its segment: for a segment starting at level 21, level 25 is
        // button 4. Segments whose first level is not positive are passed over.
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

// Fills the level manager and keeps the source name and a digest of the text, which
// startRecordedPlay() copies into the recording. mLevelsRead is set only at the end, so a failed
// read leaves it false.
bool JellomereApplication::readLevels() {
    LevelManager* levels = LevelManager::getInstance();
    std::string text;
    if (mLevelsFile.empty()) {
        // Loads the manager, saying so when the file gives no level.
        GameApplication::readLevelFile();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        mLevelsSource = files.fullPathForFilename(LevelManager::kLevelFile);
        // The base class has already loaded the levels; the text is fetched again only for the
        // digest.
        text = files.getStringFromFile(LevelManager::kLevelFile);
    } else {
        // Cleared first, so that an error left over from an earlier call is not reported as the
        // reason for this one.
        errno = 0;
        if (!engine::readWholeFile(mLevelsFile, &text)) {
            engine::log("%s: cannot read the level file (--levels): %s", mLevelsFile.c_str(),
                        errno != 0 ? std::strerror(errno) : "read error");
            return false;
        }
        std::string error;
        // A file that parses but holds no levels is refused as well. In that case error may be
        // empty, which is why the message has a text of its own.
        if (!levels->loadFromString(text, &error) || levels->getLevelCount() == 0) {
            engine::log(
                "%s: no levels could be read (--levels): %s (run `jellomere-cli check` on "
                "it to see why)",
                mLevelsFile.c_str(), error.empty() ? "no levels" : error.c_str());
            return false;
        }
        mLevelsSource = mLevelsFile;
    }
    mLevelsDigest = PlayRecording::digestOf(text);
    mLevelsRead = true;
    engine::log("levels: %d read from %s", levels->getLevelCount(), mLevelsSource.c_str());
    return true;
}

// Needs readLevels() and setCurrentLevel() to have run, since it copies the level source and
// digest and plays the current level. It also sets mRecording, which lets onPlayStarted() attach
// the recorder.
engine::Scene* JellomereApplication::startRecordedPlay(int number) {
    const uint32_t seed = mHasSeed ? mSeed : static_cast<uint32_t>(std::random_device()());
    // Both generators are seeded again right before the scene is built, even when the seed was
    // given. Draws made earlier in the start then have no influence, and the seed stored in the
    // recording describes the play from its beginning.
    Math::seed(seed);
    engine::RandomEngine::getInstance().seed(seed);
    mRecord = PlayRecording();
    mRecord.levelsFile = mLevelsSource;
    mRecord.levelsDigest = mLevelsDigest;
    mRecord.level = number;
    mRecord.seed = seed;
    mRecording = true;
    engine::Scene* scene =
        GamePlayScene::createScene(LevelManager::getInstance()->getCurrentLevel());
    if (scene == nullptr) {
        engine::log("%s: level %d cannot be played (see the lines above)", mLevelsSource.c_str(),
                    number);
        mLaunchFailed = true;
    }
    return scene;
}

// Records touches through the board's observer: each one is added to mRecord and the whole
// recording is written again. Without a board nothing is marked as attached.
void JellomereApplication::attachRecorder(GamePlayScene* play) {
    Board* board = play->getBoard();
    if (board == nullptr) {
        return;
    }
    mRecorderAttached = true;
    mRecordedPlay = play;
    board->setTouchObserver([this, board](const Cell* cell) {
        const PlayRecording::Tap tap = PlayRecording::touchOn(*board, cell);
        mRecord.taps.push_back(tap);
        writeRecording();
#ifndef __EMSCRIPTEN__
        // What the play stood at when the tap came: the state the previous tap led to. (The
        // page has window.jellomere.recording() instead, and its console is slow.)
        const Level* level = LevelManager::getInstance()->getCurrentLevel();
        const TargetBar* bar = TargetBar::getCurrent();
        // The count is taken after the tap was added, so the first tap is logged as number 1.
        engine::log("recorded tap %d at frame %d: moves left %d, score %d before it",
                    static_cast<int>(mRecord.taps.size()), tap.frame,
                    level != nullptr ? level->mMovesLeft : 0, bar != nullptr ? bar->mScore : 0);
#endif
    });
    // Written once before any tap, so a play without taps leaves a recording too, and a path that
    // cannot be written shows up in the log at once.
    writeRecording();
    engine::log("recording level %d (seed %u) to %s", mRecord.level, mRecord.seed,
                mRecordPath.c_str());
}

void JellomereApplication::writeRecording() const {
    // Written whole after every tap: a play cut short still leaves its recording.
    if (!engine::writeWholeFile(mRecordPath, mRecord.toJson())) {
        engine::log("%s: cannot write the recording", mRecordPath.c_str());
    }
}

void JellomereApplication::listenForReload() {
    // Held by the dispatcher for the life of the director.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::RELOAD) {
            reload();
        }
    };
    // A fixed priority ties the listener to no node, so the key keeps working when scenes are
    // replaced.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys,
                                                                                             1);
}

// Reads the same source again, and swaps the levels only after a trial load has succeeded. If a
// play is running it is then restarted through the loading screen; otherwise only the levels and
// the layout cache are renewed.
void JellomereApplication::reload() {
    // F5 before the shipped file was first read: read it as the start would have.
    readLevelFile();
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
    const GamePlayScene* play = GamePlayScene::getInstance();
    const Level* playing = play != nullptr ? play->getLevel() : nullptr;
    // The number is copied out before the manager loads again, so nothing below depends on the old
    // level object.
    const int number = playing != nullptr ? playing->mLevelNumber : 0;
    // The result is not looked at because the same text has just loaded in probe.
    levels->loadFromString(text, &error);
    mLevelsDigest = PlayRecording::digestOf(text);
    engine::log("levels: %d read again from %s", levels->getLevelCount(), mLevelsSource.c_str());
    // Drops cached layouts too, so that edited layout files are read again by the scenes built
    // from here on.
    engine::LayoutReader::purgeCache();
    if (number <= 0) {
        return;
    }
    // The play starts again with the level as the file has it now, through the loading
    // screen as a play from the map does: two plays never stand side by side.
    const int again = std::min(number, levels->getLevelCount());
    // The file may have become shorter: when level 40 was being played and 35 are left, level 35
    // is opened.
    if (!levels->setCurrentLevel(again)) {
        return;
    }
    if (engine::Scene* loading = GameLoadingScene::createScene()) {
        // Makes onPlayStarted() report the new board, whose size and cell positions may have
        // changed with the file.
        mReportLevel = again;
        engine::Director::getInstance()->replaceScene(loading);
    }
}

// Shows one layout by itself in an otherwise empty scene. A layout that cannot be built stops the
// start, while a missing animation or an unknown clip is only logged.
engine::Scene* JellomereApplication::createLayoutScene() {
    engine::Node* node = engine::LayoutReader::createNode(mLayoutFile);
    if (node == nullptr) {
        engine::log("%s: cannot be shown as a layout (see the lines above)", mLayoutFile.c_str());
        mLaunchFailed = true;
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    // Where the file puts it: a dialog's root covers the design area from its corner.
    scene->addChild(node);
    if (engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(mLayoutFile)) {
        // The timeline is attached to the node it animates before a clip is chosen. With no clip
        // named, all frames are played in a loop; a name that play() does not accept leaves the
        // layout standing at frame 0.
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
    return scene;
}
