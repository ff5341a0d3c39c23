#include "tools/cli/lib/ReplayRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/board/Board.h"
#include "game/hud/BoosterBar.h"
#include "game/hud/TargetBar.h"
#include "game/level/Cell.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/shell/GameData.h"
#include "game/shell/GamePlayScene.h"
#include "game/shell/GameState.h"
#include "game/shell/PlayHarness.h"
#include "game/shell/PlayRecording.h"
#include "tools/cli/CliCommand.h"

namespace {

// A fresh engine with nothing on the search paths: the play must not depend on which art
// happens to be built, so effects that come from layout files are simply not there.
void resetEngine() {
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::FileUtils::getInstance().setSearchPaths({});
}

// The runner ends a play itself once its outcome is in. Without art there is no result
// dialog to wait on, so the play scene would leave at once for a new level map, built and
// faded to for nothing; the way out is not taken (with art it waits for a button).
struct StayInPlay {
    StayInPlay() {
        GamePlayScene::setExitHandler([](GamePlayScene::Exit, float) {});
    }
    ~StayInPlay() { GamePlayScene::setExitHandler(nullptr); }
    StayInPlay(const StayInPlay&) = delete;
    StayInPlay& operator=(const StayInPlay&) = delete;
};

// Chooses the booster on the bar, giving the player one first when they have none, taps the
// cell, and reports whether the board applied it. A booster the board refused is put back,
// so that the next entry of the list is a tap of its own, as it reads.
bool tapWithBooster(PlayHarness& harness, BoosterBar& bar, const ReplayOptions::Tap& tap) {
    const auto type = static_cast<BoosterType>(tap.booster);
    if (GameData* data = GameData::getInstance()) {
        if (data->getBoosterCount(type) < 1) {
            data->plusBoosterCount(type, 1);
        }
    }
    bar.setAllUnChecked();
    bar.setBoosterState(type, true);
    Board* board = harness.getBoard();
    if (!board->mBoosterSelected) {
        return false;
    }
    harness.tap(tap.row, tap.col);
    const bool applied = !board->mBoosterSelected;
    if (!applied) {
        bar.setAllUnChecked();
        bar.setBoosterState(type, false);
    }
    return applied;
}

const char* outcomeName(PlayHarness::Outcome outcome) {
    switch (outcome) {
        case PlayHarness::Outcome::Won:
            return "won";
        case PlayHarness::Outcome::Lost:
            return "lost";
        default:
            return "unfinished";
    }
}

int shownScore(const PlayHarness& harness) {
    const TargetBar* bar = harness.getTargetBar();
    return bar != nullptr ? bar->mScore : 0;
}

// The board as it stands: piece kinds (-1 void), paper layers, locks.
void readBoard(const Board& board, int height, int width, ReplayRun::Result& result) {
    for (int r = 0; r < height; ++r) {
        std::vector<int> kinds;
        std::vector<int> paper;
        std::vector<int> locked;
        for (int c = 0; c < width; ++c) {
            const Cell& cell = board.mCells[r][c];
            kinds.push_back(cell.mIsVoid ? -1 : cell.mCandyType);
            paper.push_back(cell.mPaperLayers);
            locked.push_back(cell.mIsLocked ? 1 : 0);
        }
        result.board.push_back(kinds);
        result.paper.push_back(paper);
        result.locked.push_back(locked);
    }
}

// The outcome line, appended piece by piece into one buffer.
class JsonLine {
public:
    explicit JsonLine(size_t capacity) { mText.reserve(capacity); }

    JsonLine& raw(const char* text) {
        mText += text;
        return *this;
    }
    JsonLine& number(long long value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        mText.append(digits, end);
        return *this;
    }
    JsonLine& boolean(bool value) { return raw(value ? "true" : "false"); }
    JsonLine& grid(const std::vector<std::vector<int>>& rows) {
        mText += '[';
        for (size_t r = 0; r < rows.size(); ++r) {
            mText += r ? ",[" : "[";
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (c) {
                    mText += ',';
                }
                number(rows[r][c]);
            }
            mText += ']';
        }
        mText += ']';
        return *this;
    }
    JsonLine& goals(const std::vector<ReplayRun::Goal>& goals) {
        raw("[");
        for (size_t i = 0; i < goals.size(); ++i) {
            raw(i ? ",{\"kind\":" : "{\"kind\":").number(goals[i].kind);
            raw(",\"left\":").number(goals[i].left).raw("}");
        }
        return raw("]");
    }
    std::string take() { return std::move(mText); }

private:
    std::string mText;
};
}  // namespace

bool ReplayRun::readFile(const std::string& path, std::string& text) {
    // The descriptor's own reads, straight into the text: a stream would allocate a buffer
    // of its own and copy through it.
    const int file = ::open(path.c_str(), O_RDONLY);
    if (file < 0) {
        return false;
    }
    // In one piece when the file tells its size (a pipe tells none: the loop reads on to the
    // end either way). The byte to spare lets the read that finds the end fit without growing.
    struct stat info {};
    size_t chunk = 16384;
    if (fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        chunk = static_cast<size_t>(info.st_size) + 1;
    }
    size_t used = text.size();
    text.resize(used + chunk);
    bool ok = true;
    for (;;) {
        if (used == text.size()) {
            text.resize(used + chunk);
        }
        const ssize_t got = ::read(file, &text[used], text.size() - used);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        used += static_cast<size_t>(got);
    }
    text.resize(used);
    const int readError = errno;
    ::close(file);
    errno = readError;
    return ok;
}

ReplayRun::Chooser ReplayRun::fromList(const std::vector<ReplayOptions::Tap>& taps) {
    auto next = std::make_shared<size_t>(0);
    return [taps, next](const PlayHarness&, ReplayOptions::Tap& tap) {
        if (*next >= taps.size()) {
            return false;
        }
        tap = taps[(*next)++];
        return true;
    };
}

bool ReplayRun::play(const std::string& fileName, const std::string& levelText, int number,
                     unsigned seed, int maxFrames, const Chooser& chooser, Result& result,
                     std::string& error, const Player& player, AfterPlay after) {
    return playLevel(fileName, levelText, nullptr, number, seed, maxFrames, chooser, result, error,
                     player, after);
}

bool ReplayRun::playLevel(const std::string& fileName, const std::string& levelText,
                          std::string* take, int number, unsigned seed, int maxFrames,
                          const Chooser& chooser, Result& result, std::string& error,
                          const Player& player, AfterPlay after) {
    result = Result();
    resetEngine();
    const StayInPlay stay;
    // A new player every play: an empty store in memory, the coins asked for.
    engine::UserDefault::getInstance()->reset();
    GameData::destroyInstance();
    GameData* data = GameData::getInstance();
    data->mGold = player.coins;
    data->saveGold();
    LevelManager* levels = LevelManager::getInstance();
    std::string why;
    // A play reads its own level's record; the others are only checked.
    const bool read = take != nullptr ? levels->loadRecordsFromString(std::move(*take), &why)
                                      : levels->loadRecordsFromString(levelText, &why);
    if (!read || levels->getLevelCount() == 0) {
        error = fileName + ": no levels could be read" + (why.empty() ? "" : " (" + why + ")") +
                " (see `jellomere-cli check " + fileName + "`)";
        return false;
    }
    if (!levels->setCurrentLevel(number)) {
        error = fileName + ": there is no level " + std::to_string(number) + "; the file has " +
                std::to_string(levels->getLevelCount());
        return false;
    }

    Math::seed(seed);
    engine::RandomEngine::getInstance().seed(seed);
    engine::RefPtr<engine::Scene> scene(PlayHarness::createScene(levels->getCurrentLevel()));
    PlayHarness* harness = PlayHarness::getInstance();
    if (!scene || harness == nullptr) {
        error = fileName + ": level " + std::to_string(number) + " cannot be played";
        resetEngine();
        return false;
    }
    engine::RefPtr<PlayHarness> keep(harness);
    harness->setMovesOffer(player.buyMoves ? PlayHarness::MovesOffer::BuyWithCoins
                                           : PlayHarness::MovesOffer::TurnDown);
    harness->setOffersToTake(player.offersToTake);
    // The bar the booster taps choose on; without art it shows nothing.
    BoosterBar* boosters = harness->getScene()->getBoosterBar();
    engine::Director::getInstance()->runWithScene(scene.get());

    engine::Director* director = engine::Director::getInstance();
    const auto boardFrames = [&] {
        const Board* board = harness->getBoard();
        return board != nullptr ? board->getFrameSteps() : 0;
    };
    const auto stepToBoardFrame = [&](int frame) {
        while (boardFrames() < frame && result.frames < maxFrames &&
               harness->getOutcome() == PlayHarness::Outcome::Playing) {
            director->mainLoop(kFrameSeconds);
            ++result.frames;
        }
    };
    const auto settle = [&] {
        result.frames += harness->playUntilWaiting(maxFrames - result.frames);
    };
    // Neither waiting for a tap nor over: only the game-time bound stops a play there.
    const auto stuck = [&] {
        return harness->getOutcome() == PlayHarness::Outcome::Playing &&
               !harness->isWaitingForTap();
    };
    settle();
    int movesAfterLastTap = -1;
    // A recorded tap's moves and score are those the next touch (or the end) found: the
    // board need not have waited in between.
    bool recordedOpen = false;
    const auto closeRecordedTap = [&] {
        if (recordedOpen && !result.taps.empty()) {
            result.taps.back().movesLeft = harness->getLevel()->mMovesLeft;
            result.taps.back().score = shownScore(*harness);
        }
        recordedOpen = false;
    };
    // The chooser is asked while the level goes on; listed taps left over are reported by
    // playTaps.
    const auto timeUp = [&] { return result.frames >= maxFrames && stuck(); };
    while (chooser && harness->getOutcome() == PlayHarness::Outcome::Playing && !timeUp()) {
        ReplayOptions::Tap tap{0, 0};
        if (!chooser(*harness, tap)) {
            break;
        }
        if (tap.frame >= 0) {
            // A recorded touch: it came in after that many frame steps of the board,
            // whatever the board was doing then.
            stepToBoardFrame(tap.frame);
            closeRecordedTap();
        }
        const bool reached = tap.frame < 0 ? !stuck() : boardFrames() >= tap.frame;
        bool applied = false;
        if (reached && harness->getOutcome() == PlayHarness::Outcome::Playing) {
            if (tap.offBoard) {
                // Far from every cell and button: only the board takes it.
                applied = harness->tapAt(engine::Vec2(-10000.0f, -10000.0f));
            } else if (tap.booster != 0) {
                applied = boosters != nullptr && tapWithBooster(*harness, *boosters, tap);
            } else {
                applied = harness->tap(tap.row, tap.col);
            }
        }
        if (tap.booster != 0) {
            const int number = static_cast<int>(result.taps.size()) + 1;
            result.boosters.push_back({number, tap.booster, tap.row, tap.col, applied});
        }
        if (applied) {
            movesAfterLastTap = harness->getLevel()->mMovesLeft;
            ++result.tapsApplied;
        } else {
            ++result.tapsIgnored;
        }
        if (tap.frame < 0) {
            settle();
        }
        result.taps.push_back({tap.row, tap.col, tap.booster, applied,
                               harness->getLevel()->mMovesLeft, shownScore(*harness)});
        recordedOpen = tap.frame >= 0;
    }
    settle();
    closeRecordedTap();
    result.timedOut = timeUp();

    Level* level = harness->getLevel();
    result.outcome = outcomeName(harness->getOutcome());
    if (TargetBar* bar = harness->getTargetBar()) {
        result.score = bar->mScore;
        result.rawScore = bar->mRawScore;
        result.stars = bar->mStars;
    }
    if (Board* board = harness->getBoard()) {
        readBoard(*board, level->mHeight, level->mWidth, result);
    }
    result.movesLeft = level->mMovesLeft;
    if (result.outcome == "won") {
        result.movesLeftAtWin = movesAfterLastTap;
    }
    result.coins = data->mGold;
    result.movesBought = harness->getScene()->getMovesBought();
    result.starsBest = data->getLevelStar(number);
    for (int i = 0; i < level->mTargetCount && i < Level::kMaxTargets; ++i) {
        const int left = level->mTargetsLeft[i].count;
        result.goals.push_back({level->mTargetsLeft[i].kind, left > 0 ? left : 0});
    }
    // The play is over: halted, and torn down with the director. Pieces that left the board
    // are still kept by it for their last callbacks; it drops them when it goes.
    GameState::_isPaused = true;
    keep.reset();
    scene.reset();
    if (after == AfterPlay::TearDown) {
        resetEngine();
    }
    return true;
}

bool ReplayRun::playTaps(const std::string& fileName, const std::string& levelText, int number,
                         unsigned seed, int maxFrames, const std::vector<ReplayOptions::Tap>& taps,
                         Result& result, std::string& error, const Player& player,
                         AfterPlay after) {
    return playTapsOf(fileName, levelText, nullptr, number, seed, maxFrames, taps, result, error,
                      player, after);
}

bool ReplayRun::playTaps(const std::string& fileName, std::string&& levelText, int number,
                         unsigned seed, int maxFrames, const std::vector<ReplayOptions::Tap>& taps,
                         Result& result, std::string& error, const Player& player,
                         AfterPlay after) {
    return playTapsOf(fileName, levelText, &levelText, number, seed, maxFrames, taps, result, error,
                      player, after);
}

bool ReplayRun::playTapsOf(const std::string& fileName, const std::string& levelText,
                           std::string* take, int number, unsigned seed, int maxFrames,
                           const std::vector<ReplayOptions::Tap>& taps, Result& result,
                           std::string& error, const Player& player, AfterPlay after) {
    if (!playLevel(fileName, levelText, take, number, seed, maxFrames, fromList(taps), result,
                   error, player, after)) {
        return false;
    }
    // Taps after the end of the level (or past the time bound) touch nothing.
    for (size_t i = result.taps.size(); i < taps.size(); ++i) {
        const ReplayOptions::Tap& tap = taps[i];
        if (tap.booster != 0) {
            result.boosters.push_back(
                {static_cast<int>(i) + 1, tap.booster, tap.row, tap.col, false});
        }
        ++result.tapsIgnored;
        result.taps.push_back(
            {tap.row, tap.col, tap.booster, false, result.movesLeft, result.score});
    }
    return true;
}

std::string ReplayRun::toJson(int level, unsigned seed, const Result& result) {
    const char* state = result.outcome == "unfinished" ? "playing" : result.outcome.c_str();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.4f",
                  static_cast<double>(result.frames) / ReplayOptions::kFramesPerSecond);
    JsonLine json(1024 + 64 * result.taps.size() + 48 * result.board.size() * 9);
    json.raw("{\"level\":").number(level).raw(",\"seed\":").number(seed);
    json.raw(",\"result\":\"").raw(state).raw("\",\"moves_left\":").number(result.movesLeft);
    json.raw(",\"score\":").number(result.score).raw(",\"raw_score\":").number(result.rawScore);
    json.raw(",\"stars\":").number(result.stars).raw(",\"goals\":").goals(result.goals);
    json.raw(",\"board\":").grid(result.board).raw(",\"paper\":").grid(result.paper);
    json.raw(",\"locked\":").grid(result.locked).raw(",\"taps\":[");
    for (size_t i = 0; i < result.taps.size(); ++i) {
        const TapRecord& tap = result.taps[i];
        json.raw(i ? ",{\"at\":[" : "{\"at\":[").number(tap.row).raw(",").number(tap.col);
        json.raw("],\"applied\":").boolean(tap.applied);
        json.raw(",\"moves_left\":").number(tap.movesLeft).raw(",\"score\":").number(tap.score);
        if (tap.booster != 0) {
            json.raw(",\"booster\":").number(tap.booster);
        }
        json.raw("}");
    }
    json.raw("],\"frames\":").number(result.frames).raw(",\"game_seconds\":").raw(seconds);
    json.raw(",\"time_limit_reached\":").boolean(result.timedOut);
    json.raw(",\"moves_left_at_win\":").number(result.movesLeftAtWin);
    json.raw(",\"outcome\":\"").raw(result.outcome.c_str()).raw("\",\"goals_left\":");
    json.goals(result.goals).raw(",\"taps_applied\":").number(result.tapsApplied);
    json.raw(",\"taps_ignored\":").number(result.tapsIgnored);
    json.raw(",\"coins\":")
        .number(result.coins)
        .raw(",\"moves_bought\":")
        .number(result.movesBought);
    json.raw(",\"stars_best\":").number(result.starsBest).raw(",\"boosters\":[");
    for (size_t i = 0; i < result.boosters.size(); ++i) {
        const BoosterUse& use = result.boosters[i];
        json.raw(i ? ",{\"tap\":" : "{\"tap\":").number(use.tap);
        json.raw(",\"booster\":").number(use.booster).raw(",\"row\":").number(use.row);
        json.raw(",\"col\":").number(use.col).raw(",\"applied\":").boolean(use.applied).raw("}");
    }
    return json.raw("]}").take();
}

bool ReplayRun::fromRecording(ReplayOptions& options, std::ostream& err) {
    std::string text;
    if (!readFile(options.recordingFile, text)) {
        err << options.recordingFile << ": cannot read the file: " << std::strerror(errno) << "\n";
        return false;
    }
    PlayRecording recording;
    std::string error;
    if (!PlayRecording::parse(text, recording, error)) {
        err << options.recordingFile << ": not a recording: " << error << "\n";
        return false;
    }
    if (!options.levelsGiven) {
        options.levelsFile = recording.levelsFile;
    }
    options.levelsDigest = recording.levelsDigest;
    options.level = recording.level;
    options.seed = recording.seed;
    options.offersToTake = recording.movesBought;
    options.taps.clear();
    for (const PlayRecording::Tap& tap : recording.taps) {
        ReplayOptions::Tap entry{tap.row, tap.col};
        entry.frame = tap.frame;
        entry.offBoard = tap.offBoard;
        entry.booster = tap.booster;
        options.taps.push_back(entry);
    }
    return true;
}

std::string ReplayRun::usage() {
    return std::string(
               "usage: jellomere-cli replay --levels FILE --level N [--seed S] [--tap ROW,COL]...\n"
               "           [--taps \"r,c;b@r,c;...\"] [--max-seconds T] [--max-frames F]\n"
               "           [--coins N] [--buy-moves]\n"
               "       jellomere-cli replay --recording FILE [--levels FILE] [--max-seconds T]\n"
               "  Plays level N of FILE (default ") +
           ReplayOptions::kDefaultLevels +
           ") headless, seeded with S (default 1), at exactly\n"
           "  1/60 s of game time a frame, and prints the outcome as one line of JSON.\n"
           "  Before each tap it steps until the board waits for a tap or the level is over; a\n"
           "  tap on an ended level is listed as not applied. After the last tap it steps until\n"
           "  the board waits or the level is over. Rows and columns count from 0, row 0 at the\n"
           "  top. --tap may be repeated and mixed with --taps; a list may end with \";\".\n"
           "  --max-seconds bounds game time (default 600); past it the play stops and\n"
           "  \"time_limit_reached\" is true.\n"
           "  An entry b@r,c chooses booster b on the booster bar (1 single, 2 column, 3 row,\n"
           "  4 area, 5 cross; one is granted when the player has none) and taps (r, c) with\n"
           "  it; a booster the board refuses is put back.\n"
           "  The player starts with N coins (default 50). When the moves run out, five more\n"
           "  are offered for 25 coins: --buy-moves takes the offer whenever the coins suffice,\n"
           "  otherwise it is turned down.\n"
           "  --recording plays back a recording of the desktop or web app: its level, seed,\n"
           "  taps (with the boosters they struck with) at the frames they were made and the\n"
           "  extra-moves offers taken, checked against the level file's digest.\n"
           "  Output: level, seed, result (playing, won or lost), moves_left, score (as the\n"
           "  target bar shows it: it stops at the 3-star score), raw_score (every point),\n"
           "  stars, goals [{kind, left}], board (piece kinds, -1 void), paper, locked, taps\n"
           "  [{at, applied, moves_left, score}], frames, game_seconds, and the older\n"
           "  outcome, goals_left, taps_applied, taps_ignored, coins, moves_bought,\n"
           "  stars_best and boosters.\n"
           "  Exit status: 0 played; 2 bad command line; 3 the level file cannot be read or\n"
           "  holds no level N.\n";
}

int ReplayRun::runCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
    ReplayOptions options;
    std::string error;
    if (!options.parse(args, error)) {
        err << "jellomere-cli replay: " << error << " (see jellomere-cli replay --help)\n";
        return CliCommand::kUsageError;
    }
    if (options.help) {
        out << usage();
        return 0;
    }
    if (!options.recordingFile.empty() && !fromRecording(options, err)) {
        return kLevelError;
    }
    std::string text;
    if (!readFile(options.levelsFile, text)) {
        err << options.levelsFile << ": cannot read the file: " << std::strerror(errno) << "\n";
        return kLevelError;
    }
    if (!options.recordingFile.empty() && PlayRecording::digestOf(text) != options.levelsDigest) {
        err << options.recordingFile << ": recorded with a level file of digest "
            << options.levelsDigest << ", but " << options.levelsFile << " has "
            << PlayRecording::digestOf(text) << "; the replay would not be the same play\n";
        return kLevelError;
    }
    // The play runs without art, so the log fills with pictures and layouts it cannot
    // find; the one line that matters when the level cannot be played is the error.
    engine::LogSink previous = engine::setLogSink([](const std::string&) {});
    Result result;
    Player player;
    player.coins = options.coins;
    player.buyMoves = options.buyMoves;
    player.offersToTake = options.offersToTake;
    // The one play of this process: it exits next, and the level manager keeps the text.
    const bool played =
        playTaps(options.levelsFile, std::move(text), options.level, options.seed,
                 options.maxFrames, options.taps, result, error, player, AfterPlay::LeaveForExit);
    engine::setLogSink(previous);
    if (!played) {
        // One line, whatever the parser's reason holds.
        for (char& c : error) {
            if (c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        err << error << "\n";
        return kLevelError;
    }
    out << toJson(options.level, options.seed, result) << "\n";
    return 0;
}
