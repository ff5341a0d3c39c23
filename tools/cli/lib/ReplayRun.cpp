#include "tools/cli/lib/ReplayRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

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
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/GameData.h"
#include "game/shell/GamePlayScene.h"
#include "game/shell/GameState.h"
#include "game/shell/PlayHarness.h"
#include "tools/cli/CliCommand.h"

namespace {

bool readWholeFile(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
    }
    const bool ok = std::ferror(file) == 0;
    const int readError = errno;
    std::fclose(file);
    errno = readError;
    return ok;
}

// A fresh engine with nothing on the search paths: the play must not depend on which art
// happens to be built, so effects that come from layout files are simply not there.
void resetEngine() {
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::FileUtils::getInstance().setSearchPaths({});
}

constexpr int kDrainFrames = static_cast<int>((CandySprite::kReleaseDelay + 0.5f) * 60);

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

}  // namespace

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
                     std::string& error, const Player& player) {
    result = Result();
    resetEngine();
    // A new player every play: an empty store in memory, the coins asked for.
    engine::UserDefault::getInstance()->reset();
    GameData::destroyInstance();
    GameData* data = GameData::getInstance();
    data->mGold = player.coins;
    data->saveGold();
    LevelManager* levels = LevelManager::getInstance();
    std::string why;
    if (!levels->loadFromString(levelText, &why) || levels->getLevelCount() == 0) {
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
    // The bar the booster taps choose on; without art it shows nothing.
    BoosterBar* boosters = harness->getScene()->getBoosterBar();
    engine::Director::getInstance()->runWithScene(scene.get());

    while (result.frames < maxFrames) {
        result.frames += harness->playUntilWaiting(maxFrames - result.frames);
        if (harness->getOutcome() != PlayHarness::Outcome::Playing || !harness->isWaitingForTap()) {
            break;
        }
        ReplayOptions::Tap tap{0, 0};
        if (!chooser || !chooser(*harness, tap)) {
            break;
        }
        bool applied = false;
        if (tap.booster != 0) {
            applied = boosters != nullptr && tapWithBooster(*harness, *boosters, tap);
            const int number = result.tapsApplied + result.tapsIgnored + 1;
            result.boosters.push_back({number, tap.booster, tap.row, tap.col, applied});
        } else {
            applied = harness->tap(tap.row, tap.col);
        }
        if (applied) {
            ++result.tapsApplied;
        } else {
            ++result.tapsIgnored;
        }
    }

    Level* level = harness->getLevel();
    result.outcome = outcomeName(harness->getOutcome());
    if (TargetBar* bar = harness->getTargetBar()) {
        result.score = bar->mScore;
        result.stars = bar->mStars;
    }
    result.movesLeft = level->mMovesLeft;
    result.coins = data->mGold;
    result.movesBought = harness->getScene()->getMovesBought();
    result.starsBest = data->getLevelStar(number);
    for (int i = 0; i < level->mTargetCount && i < Level::kMaxTargets; ++i) {
        const int left = level->mTargetsLeft[i].count;
        result.goals.push_back({level->mTargetsLeft[i].kind, left > 0 ? left : 0});
    }
    // Pieces that left the board drop their last reference two seconds later on a timer of
    // the director's; let those run, with the play halted, before the director goes.
    GameState::_isPaused = true;
    for (int i = 0; i < kDrainFrames; ++i) {
        engine::Director::getInstance()->mainLoop(kFrameSeconds);
    }
    keep.reset();
    scene.reset();
    resetEngine();
    return true;
}

std::string ReplayRun::toJson(int level, unsigned seed, const Result& result) {
    std::string goals = "[";
    for (size_t i = 0; i < result.goals.size(); ++i) {
        goals += (i ? ",{\"kind\":" : "{\"kind\":") + std::to_string(result.goals[i].kind) +
                 ",\"left\":" + std::to_string(result.goals[i].left) + "}";
    }
    goals += "]";
    std::string boosters = "[";
    for (size_t i = 0; i < result.boosters.size(); ++i) {
        const BoosterUse& use = result.boosters[i];
        boosters += (i ? ",{\"tap\":" : "{\"tap\":") + std::to_string(use.tap) +
                    ",\"booster\":" + std::to_string(use.booster) +
                    ",\"row\":" + std::to_string(use.row) + ",\"col\":" + std::to_string(use.col) +
                    ",\"applied\":" + (use.applied ? "true" : "false") + "}";
    }
    boosters += "]";
    return "{\"level\":" + std::to_string(level) + ",\"seed\":" + std::to_string(seed) +
           ",\"outcome\":\"" + result.outcome + "\",\"score\":" + std::to_string(result.score) +
           ",\"stars\":" + std::to_string(result.stars) +
           ",\"moves_left\":" + std::to_string(result.movesLeft) + ",\"goals_left\":" + goals +
           ",\"taps_applied\":" + std::to_string(result.tapsApplied) +
           ",\"taps_ignored\":" + std::to_string(result.tapsIgnored) +
           ",\"frames\":" + std::to_string(result.frames) + ",\"boosters\":" + boosters +
           ",\"coins\":" + std::to_string(result.coins) +
           ",\"moves_bought\":" + std::to_string(result.movesBought) +
           ",\"stars_best\":" + std::to_string(result.starsBest) + "}";
}

int ReplayRun::runCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
    ReplayOptions options;
    std::string error;
    if (!options.parse(args, error)) {
        err << "jellomere-cli replay: " << error << "\n"
            << "usage: jellomere-cli replay --level N [--levels FILE] [--seed S] --taps "
               "\"r,c;b@r,c;...\" [--max-frames F] [--coins N] [--buy-moves]\n"
               "  Plays level N of FILE (default "
            << ReplayOptions::kDefaultLevels
            << ") headless at 60 frames a second, giving the taps\n"
               "  (row and column from 0, row 0 at the top) whenever the board waits for one,\n"
               "  and prints the outcome as one line of JSON. The play runs without art and\n"
               "  sound files, so it does not depend on which assets are built.\n"
               "  An entry b@r,c chooses booster b on the booster bar (1 single, 2 column,\n"
               "  3 row, 4 area, 5 cross; one is granted when the player has none) and taps\n"
               "  (r, c) with it; a booster the board refuses is put back. \"boosters\" in the\n"
               "  output lists every such tap with \"applied\" true when the board used it.\n"
               "  The player starts with N coins (default 50). When the moves run out, five\n"
               "  more are offered for 25 coins: --buy-moves takes the offer whenever the\n"
               "  coins suffice, otherwise it is turned down. \"coins\" is the balance after\n"
               "  the result, \"moves_bought\" the offers taken, \"stars_best\" the level's\n"
               "  best stars afterwards.\n";
        return CliCommand::kUsageError;
    }
    std::string text;
    if (!readWholeFile(options.levelsFile, text)) {
        err << options.levelsFile << ": cannot read the file: " << std::strerror(errno) << "\n";
        return CliCommand::kUsageError;
    }
    // The play runs without art, so the log fills with pictures and layouts it cannot
    // find. It matters only when the level cannot be played: the board says why there.
    std::vector<std::string> log;
    engine::LogSink previous =
        engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    Result result;
    Player player;
    player.coins = options.coins;
    player.buyMoves = options.buyMoves;
    const bool played = play(options.levelsFile, text, options.level, options.seed,
                             options.maxFrames, fromList(options.taps), result, error, player);
    engine::setLogSink(previous);
    if (!played) {
        for (const std::string& line : log) {
            err << line << "\n";
        }
        err << error << "\n";
        return CliCommand::kUsageError;
    }
    out << toJson(options.level, options.seed, result) << "\n";
    return 0;
}
