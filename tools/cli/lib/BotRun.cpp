/*
 * Plays levels many times over with a tap-choosing strategy and reports how they went, level by
 * level. The command loads the level file, lists the pairs of level and play index, and runs them
 * either in this process or shared out over forked workers. Both ways go through the same play
 * function and hand each play on as a line of text, which is decoded again before the plays are
 * summed up into a table or JSON. The seeds of a play come from the options, its level and its
 * index, not from the worker that runs it.
 */
#include "tools/cli/lib/BotRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "game/level/LevelManager.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/lib/ReplayRun.h"

namespace {

// Accepts a decimal number only when the whole text is used up and it lies in lo..hi, both ends
// included. "12x" fails because end stops at the x. value may be overwritten even when the result
// is false, so callers use it only after success.
bool readInt(const std::string& text, long lo, long hi, long& value) {
    if (text.empty()) {
        return false;
    }
    // strtol reports overflow through errno alone and never clears it, so an old error left there
    // would make a good number fail.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0' && value >= lo && value <= hi;
}

// A newline ends a record between worker and parent, so a message with several lines would be cut
// after its first one. Each line break becomes a space.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// One play still to be run: the level number counts from 1, the index from 0 within that level.
struct Work {
    int level;
    int index;
};

// One line a play, as the workers send them: "level index result moves stars score raw
// frames", or "E message" when a level cannot be played.
std::string encode(const BotRun::Play& p) {
    // Eight 32-bit numbers take at most 11 characters each, with 7 spaces, a newline and the
    // closing zero: 97 in all, so 160 does not cut a line.
    char line[160];
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d\n", p.level, p.index, p.result,
                  p.movesLeft, p.stars, p.score, p.rawScore, p.frames);
    return line;
}

// True only when all eight numbers were read, in the order encode writes them. A new field has to
// be added to both functions and to the count of 8.
bool decode(const std::string& line, BotRun::Play& p) {
    return std::sscanf(line.c_str(), "%d %d %d %d %d %d %d %d", &p.level, &p.index, &p.result,
                       &p.movesLeft, &p.stars, &p.score, &p.rawScore, &p.frames) == 8;
}

// Runs `work` in this process, writing each play's line with `emit`.
template <typename Emit>
bool playAll(const std::string& fileName, const std::string& text, const BotRun::Options& options,
             const std::vector<Work>& work, Emit emit) {
    for (const Work& item : work) {
        BotRun::Play play;
        std::string error;
        // The first play that cannot be run ends the whole list: its message goes out as an E line
        // and the remaining items are skipped.
        if (!BotRun::playOnce(fileName, text, options, item.level, item.index, play, error)) {
            emit("E " + oneLine(error) + "\n");
            return false;
        }
        emit(encode(play));
    }
    return true;
}

// A write to a pipe may take only part of the data or be interrupted by a signal, so the loop goes
// on from the bytes already done. False means the write failed for another reason or made no
// progress.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Shares `work` out over `jobs` worker processes and collects their lines. False with
// `error` when a worker reported an error or died.
bool runWorkers(const std::string& fileName, const std::string& text,
                const BotRun::Options& options, const std::vector<Work>& work, int jobs,
                std::vector<BotRun::Play>& plays, std::string& error) {
    // The parent's view of one child: the read end of its pipe, the bytes received that do not yet
    // make a full line, and whether the pipe is still being read.
    struct Worker {
        pid_t pid;
        int fd;
        std::string pending;
        bool open;
    };
    std::vector<Worker> workers;
    // Flushes stdio before the forks, since a child gets a copy of whatever is still buffered and
    // could print it a second time.
    std::fflush(nullptr);
    for (int w = 0; w < jobs; ++w) {
        std::vector<Work> share;
        // Deals the work out like cards: with 7 items and 3 jobs, worker 0 gets items 0, 3 and 6,
        // worker 1 gets 1 and 4, worker 2 gets 2 and 5. The list is ordered by level, so the plays
        // of a slow level are spread over the workers instead of falling to one.
        for (size_t i = static_cast<size_t>(w); i < work.size(); i += static_cast<size_t>(jobs)) {
            share.push_back(work[i]);
        }
        if (share.empty()) {
            break;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            // Leaves the start-up loop but not the function: the workers already running are still
            // read and waited for below, and the error set here then makes the result false.
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            // The child inherits the read ends of the workers started before it. It has no use for
            // them, and they would otherwise stay open for as long as it runs.
            for (const Worker& other : workers) {
                close(other.fd);
            }
            const bool ok = playAll(fileName, text, options, share,
                                    [&](const std::string& line) { writeAll(fds[1], line); });
            close(fds[1]);
            // _exit leaves out the exit handlers and static destructors that the child inherited
            // from the parent, and the code that follows the fork is the parent's alone.
            _exit(ok ? 0 : 1);
        }
        // The parent must close its copy of the write end before the next fork. While any process
        // holds it open, read never reports the end of the data and the loop below would wait for
        // ever.
        close(fds[1]);
        workers.push_back({pid, fds[0], std::string(), true});
    }

    std::string reported;
    size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> waiting;
        // Closed workers are left out of the poll list, so positions in the two lists differ. With
        // workers 0 and 2 open, waiting[1] belongs to workers[2], and which[1] holds that 2.
        std::vector<size_t> which;
        for (size_t i = 0; i < workers.size(); ++i) {
            if (workers[i].open) {
                waiting.push_back({workers[i].fd, POLLIN, 0});
                which.push_back(i);
            }
        }
        if (poll(waiting.data(), waiting.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::string("waiting for the workers failed: ") + std::strerror(errno);
            break;
        }
        // Reads at most once per ready worker and round, so one busy worker cannot keep the others
        // from being read. A hang-up also sets revents, and the read then returns what is left or
        // 0.
        for (size_t k = 0; k < waiting.size(); ++k) {
            if (waiting[k].revents == 0) {
                continue;
            }
            Worker& worker = workers[which[k]];
            char buffer[8192];
            const ssize_t n = read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // Zero means that the child has closed its end, by finishing or by dying; waitpid
            // tells the two apart later. Closing here and counting down open is what ends the
            // outer loop.
            if (n <= 0) {
                close(worker.fd);
                worker.open = false;
                --open;
                continue;
            }
            // A read can end in the middle of a line, so bytes are gathered until a newline shows
            // up. If "3 0 1 7 2 4" arrives first and "50 430 900\n" next, the play is decoded
            // once, with score 450. A line that never gets its newline is dropped.
            worker.pending.append(buffer, static_cast<size_t>(n));
            size_t end = 0;
            while ((end = worker.pending.find('\n')) != std::string::npos) {
                const std::string line = worker.pending.substr(0, end);
                worker.pending.erase(0, end + 1);
                BotRun::Play play;
                if (line.rfind("E ", 0) == 0) {
                    // Keeps reading after an error, so the other workers can finish. If several
                    // workers report one, the last message read is the one shown.
                    reported = line.substr(2);
                } else if (decode(line, play)) {
                    plays.push_back(play);
                }
            }
        }
    }
    bool died = false;
    for (Worker& worker : workers) {
        // Still open only when poll failed and the loop was left early. Each child is waited for
        // in any case, so none remains as a zombie.
        if (worker.open) {
            close(worker.fd);
        }
        int status = 0;
        while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Only an end by signal counts as a death here. A worker that exits with 1 has met a play
        // error, which travels as an E line instead.
        if (!WIFEXITED(status)) {
            died = true;
        }
    }
    // A worker's own message is more exact than a failure to start or wait, so it replaces any
    // error set above.
    if (!reported.empty()) {
        error = reported;
        return false;
    }
    if (died && error.empty()) {
        error = "a worker process died before it finished its plays";
    }
    // Success is judged by error being empty, so the caller has to pass in an empty string.
    return error.empty();
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// Goes through the arguments once, filling options as it goes: a repeated option keeps its last
// value, and after a false result options may be partly filled. Values can follow as the next
// argument or after an equals sign.
bool BotRun::parse(const std::vector<std::string>& args, Options& options, std::string& error) {
    bool haveLevel = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool haveValue = false;
        // Only the first equals sign splits, so --levels=a=b.json gives the file name "a=b.json".
        const size_t equals = name.find('=');
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            haveValue = true;
        }
        if (name == "--help" || name == "-h" || name == "--all" || name == "--json") {
            if (haveValue) {
                error = name + " takes no value";
                return false;
            }
            options.help = options.help || name == "--help" || name == "-h";
            options.all = options.all || name == "--all";
            options.json = options.json || name == "--json";
            continue;
        }
        if (!haveValue) {
            if (i + 1 >= args.size()) {
                error = name.rfind("--", 0) == 0 ? name + " needs a value"
                                                 : "unexpected argument \"" + name + "\"";
                return false;
            }
            // Moves i on past the value, so that the loop does not read it again as an option.
            value = args[++i];
        }
        long number = 0;
        if (name == "--levels") {
            options.levelsFile = value;
        } else if (name == "--level") {
            if (!readInt(value, 1, INT_MAX, number)) {
                error = "--level \"" + value + "\" is not a level number (1 or more)";
                return false;
            }
            options.level = static_cast<int>(number);
            haveLevel = true;
        } else if (name == "--plays") {
            if (!readInt(value, 1, 1000000, number)) {
                error = "--plays \"" + value + "\" is not a number of plays (1 to 1000000)";
                return false;
            }
            options.plays = static_cast<int>(number);
        } else if (name == "--strategy") {
            if (!BotStrategy::parseKind(value, options.strategy)) {
                error = "--strategy \"" + value + "\" is not random, greedy or goals";
                return false;
            }
        } else if (name == "--seed") {
            if (!readInt(value, 0, UINT_MAX, number)) {
                error = "--seed \"" + value + "\" is not a number from 0 to " +
                        std::to_string(UINT_MAX);
                return false;
            }
            options.seed = static_cast<unsigned>(number);
        } else if (name == "--jobs") {
            if (!readInt(value, 1, 256, number)) {
                error = "--jobs \"" + value + "\" is not a number of workers (1 to 256)";
                return false;
            }
            options.jobs = static_cast<int>(number);
        } else if (name == "--max-seconds") {
            if (!readInt(value, 1, 86400, number)) {
                error =
                    "--max-seconds \"" + value + "\" is not a whole number of seconds (1 to 86400)";
                return false;
            }
            options.maxSeconds = static_cast<int>(number);
        } else {
            error = "unknown option \"" + name + "\"";
            return false;
        }
    }
    // Help is looked at after the loop, so it works without a level choice, while a bad option
    // beside it is still reported.
    if (options.help) {
        return true;
    }
    // The two are equal when both were given or neither was, the two cases to refuse; haveLevel
    // then tells which message fits.
    if (haveLevel == options.all) {
        error = haveLevel ? "give --level N or --all, not both" : "--level N or --all is required";
        return false;
    }
    return true;
}

std::string BotRun::usage() {
    return "usage: jellomere-cli bot --levels FILE [--level N | --all] [--plays K]\n"
           "           [--strategy random|greedy|goals] [--seed S] [--jobs J] [--json]\n"
           "           [--max-seconds T]\n"
           "  Plays each level K times (default 100) headless, as `replay` plays, play i with\n"
           "  the game seeded S + i (S default 1), on J worker processes (default: one per\n"
           "  core). random taps any group, greedy the largest, goals (the default) the one\n"
           "  that does most for the goals left: pieces a goal counts, obstacles next to the\n"
           "  group, specials. A play that has not ended after T seconds of game time\n"
           "  (default 600), or whose board waits with nothing to tap, did not end.\n"
           "  Prints per level: plays, win rate, median moves left on wins, stars 0/1/2/3,\n"
           "  mean score (shown and raw), plays that did not end; then the plays per second\n"
           "  of the whole run. --json prints one JSON object instead.\n"
           "  Exit status: 0 every level won at least once and every play ended; 1 a level\n"
           "  never won or a play that did not end; 2 bad command line; 3 the level file\n"
           "  cannot be read or has no level N.\n";
}

// Runs one play from start to end and fills play only on success. The strategy is built anew each
// time, so nothing it remembers carries over from one play to the next, and it outlives the
// chooser that refers to it.
bool BotRun::playOnce(const std::string& fileName, const std::string& text, const Options& options,
                      int level, int index, Play& play, std::string& error) {
    // The strategy's own draws differ per play but never touch the game's.
    const uint32_t strategySeed = options.seed * 2654435761u +
                                  static_cast<uint32_t>(level) * 40503u +
                                  static_cast<uint32_t>(index);
    BotStrategy strategy(options.strategy, strategySeed);
    const ReplayRun::Chooser chooser = [&strategy](const PlayHarness& harness,
                                                   ReplayOptions::Tap& tap) {
        return strategy.choose(harness, tap);
    };
    ReplayRun::Result result;
    // The game's seed leaves the level out: with --seed 1, play 4 is seeded 5 on every level. The
    // sum is unsigned and wraps round past the largest value.
    const unsigned seed = options.seed + static_cast<unsigned>(index);
    // The limit is passed as a count of game frames rather than time on the clock, so a slow
    // machine does not cut plays short.
    if (!ReplayRun::play(fileName, text, level, seed,
                         options.maxSeconds * ReplayOptions::kFramesPerSecond, chooser, result,
                         error)) {
        return false;
    }
    play.level = level;
    play.index = index;
    // 1 is won, 2 is lost and 0 stands for any other outcome, which the summary counts as not
    // ended.
    play.result = result.outcome == "won" ? 1 : result.outcome == "lost" ? 2 : 0;
    play.movesLeft = result.outcome == "won" ? result.movesLeftAtWin : result.movesLeft;
    play.stars = result.stars;
    play.score = result.score;
    play.rawScore = result.rawScore;
    play.frames = result.frames;
    return true;
}

// Picks one level's plays out of the full list. Their order does not matter, which is needed
// because workers deliver them interleaved. Stars and scores cover all plays of the level, lost
// ones too, while the median looks at wins only.
BotRun::LevelSummary BotRun::summarize(int level, const std::vector<Play>& plays) {
    LevelSummary s;
    s.level = level;
    std::vector<int> winMoves;
    double score = 0;
    double raw = 0;
    for (const Play& p : plays) {
        if (p.level != level) {
            continue;
        }
        ++s.plays;
        if (p.result == 1) {
            ++s.wins;
            winMoves.push_back(p.movesLeft);
        } else if (p.result == 0) {
            ++s.notEnded;
        }
        // Clamps the star count to 0..3 so that it cannot index outside the four counters.
        s.stars[std::min(3, std::max(0, p.stars))] += 1;
        score += p.score;
        raw += p.rawScore;
    }
    if (!winMoves.empty()) {
        std::sort(winMoves.begin(), winMoves.end());
        const size_t n = winMoves.size();
        // With an even number of wins the two middle values are averaged: 2, 5, 8, 9 gives 6.5.
        // Dividing by 2.0 keeps the half. Without a win the field keeps its starting value, and
        // both printers take a negative one to mean no median.
        s.medianMovesLeft = n % 2 ? winMoves[n / 2] : (winMoves[n / 2 - 1] + winMoves[n / 2]) / 2.0;
    }
    if (s.plays > 0) {
        s.meanScore = score / s.plays;
        s.meanRawScore = raw / s.plays;
    }
    return s;
}

void BotRun::printTable(const std::vector<LevelSummary>& levels, double seconds,
                        std::ostream& out) {
    char line[200];
    // The column widths here and in the row format below have to be changed together, or the
    // header no longer lines up.
    std::snprintf(line, sizeof line, "%-6s %6s %7s %11s %-17s %11s %11s %9s\n", "level", "plays",
                  "won", "moves_left", "stars 0/1/2/3", "mean_score", "mean_raw", "not_ended");
    out << line;
    int total = 0;
    for (const LevelSummary& s : levels) {
        total += s.plays;
        // 37 wins in 40 plays prints as 92.5%. A level without plays shows 0.0% instead of
        // dividing by zero.
        const std::string won = fixed(s.plays ? 100.0 * s.wins / s.plays : 0, 1) + "%";
        const std::string note = std::string(s.wins == 0 ? "  never won" : "") +
                                 (s.notEnded > 0 ? "  plays did not end" : "");
        const std::string median = s.medianMovesLeft < 0 ? "-" : fixed(s.medianMovesLeft, 1);
        const std::string stars = std::to_string(s.stars[0]) + "/" + std::to_string(s.stars[1]) +
                                  "/" + std::to_string(s.stars[2]) + "/" +
                                  std::to_string(s.stars[3]);
        std::snprintf(line, sizeof line, "%-6d %6d %7s %11s %-17s %11.0f %11.0f %9d%s\n", s.level,
                      s.plays, won.c_str(), median.c_str(), stars.c_str(), s.meanScore,
                      s.meanRawScore, s.notEnded, note.c_str());
        out << line;
    }
    out << total << " plays in " << fixed(seconds, 2)
        << " s: " << fixed(seconds > 0 ? total / seconds : 0, 1) << " plays per second\n";
}

// Gives the same figures as the table in a form for scripts: the win rate is a fraction, so 37 of
// 40 is 0.9250, and a missing median is null. The level items are built first because the total of
// plays is printed ahead of them.
void BotRun::printJson(const Options& options, const std::vector<LevelSummary>& levels,
                       double seconds, std::ostream& out) {
    int total = 0;
    std::string items;
    for (const LevelSummary& s : levels) {
        total += s.plays;
        items += std::string(items.empty() ? "" : ",") + "{\"level\":" + std::to_string(s.level) +
                 ",\"plays\":" + std::to_string(s.plays) + ",\"wins\":" + std::to_string(s.wins) +
                 ",\"win_rate\":" + fixed(s.plays ? double(s.wins) / s.plays : 0, 4) +
                 ",\"median_moves_left\":" +
                 (s.medianMovesLeft < 0 ? std::string("null") : fixed(s.medianMovesLeft, 1)) +
                 ",\"stars\":[" + std::to_string(s.stars[0]) + "," + std::to_string(s.stars[1]) +
                 "," + std::to_string(s.stars[2]) + "," + std::to_string(s.stars[3]) +
                 "],\"mean_score\":" + fixed(s.meanScore, 1) +
                 ",\"mean_raw_score\":" + fixed(s.meanRawScore, 1) +
                 ",\"not_ended\":" + std::to_string(s.notEnded) + "}";
    }
    out << "{\"strategy\":\"" << BotStrategy::nameOf(options.strategy)
        << "\",\"seed\":" << options.seed << ",\"plays\":" << total
        << ",\"seconds\":" << fixed(seconds, 3)
        << ",\"plays_per_second\":" << fixed(seconds > 0 ? total / seconds : 0, 1)
        << ",\"levels\":[" << items << "]}\n";
}

int BotRun::runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (!parse(args, options, error)) {
        err << "jellomere-cli bot: " << error << " (see jellomere-cli bot --help)\n";
        return CliCommand::kUsageError;
    }
    if (options.help) {
        out << usage();
        return 0;
    }
    std::string text;
    if (!ReplayRun::readFile(options.levelsFile, text)) {
        err << options.levelsFile << ": cannot read the file: " << std::strerror(errno) << "\n";
        return ReplayRun::kLevelError;
    }
    // Loaded here to find a bad file before any play starts and to count the levels; the plays
    // themselves are given the text.
    LevelManager levels;
    std::string why;
    if (!levels.loadFromString(text, &why) || levels.getLevelCount() == 0) {
        err << oneLine(options.levelsFile + ": no levels could be read" +
                       (why.empty() ? "" : " (" + why + ")"))
            << "\n";
        return ReplayRun::kLevelError;
    }
    // Only the upper end needs a test, as parse has already refused numbers below 1.
    if (!options.all && options.level > levels.getLevelCount()) {
        err << options.levelsFile << ": there is no level " << options.level << "; the file has "
            << levels.getLevelCount() << "\n";
        return ReplayRun::kLevelError;
    }
    std::vector<int> numbers;
    for (int n = options.all ? 1 : options.level;
         n <= (options.all ? levels.getLevelCount() : options.level); ++n) {
        numbers.push_back(n);
    }
    std::vector<Work> work;
    for (int n : numbers) {
        for (int i = 0; i < options.plays; ++i) {
            work.push_back({n, i});
        }
    }
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of 1.
    int jobs = options.jobs > 0
                   ? options.jobs
                   : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // No more workers than plays: 5 plays on 16 cores start 5, so each worker has something to do.
    jobs = std::min<int>(jobs, static_cast<int>(work.size()));

    // The plays run without art; their log of missing pictures is noise here.
    engine::LogSink previous = engine::setLogSink([](const std::string&) {});
    // Started after the log sink is replaced, which also comes before any fork, so the workers
    // inherit the silent sink.
    const auto start = std::chrono::steady_clock::now();
    std::vector<Play> plays;
    bool ok = true;
    if (jobs <= 1) {
        std::vector<std::string> lines;
        ok = playAll(options.levelsFile, text, options, work,
                     [&lines](const std::string& line) { lines.push_back(line); });
        for (const std::string& line : lines) {
            Play play;
            if (line.rfind("E ", 0) == 0) {
                // Cuts off the leading "E " and the final newline: "E bad\n" has 6 characters, and
                // 3 from position 2 give "bad".
                error = line.substr(2, line.size() - 3);
            } else if (decode(line, play)) {
                plays.push_back(play);
            }
        }
    } else {
        ok = runWorkers(options.levelsFile, text, options, work, jobs, plays, error);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Put back before the error return below, so the caller gets its own log sink again on both
    // ways out.
    engine::setLogSink(previous);
    if (!ok) {
        err << oneLine(error) << "\n";
        return ReplayRun::kLevelError;
    }

    std::vector<LevelSummary> summaries;
    bool fine = true;
    for (int n : numbers) {
        summaries.push_back(summarize(n, plays));
        const LevelSummary& s = summaries.back();
        // Comparing the number of plays makes the status 1 as well when a play's line never
        // arrived. A lost play alone does no harm as long as the level was won once.
        fine = fine && s.wins > 0 && s.notEnded == 0 && s.plays == options.plays;
    }
    if (options.json) {
        printJson(options, summaries, seconds, out);
    } else {
        printTable(summaries, seconds, out);
    }
    return fine ? 0 : 1;
}
