// Whole headless plays of today's 19 levels, in this process and one tool process per play.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tools/bench/AllocationCounter.h"
#include "tools/cli/lib/GreedyPlayer.h"
#include "tools/cli/lib/ReplayRun.h"

extern char** environ;

namespace {

const std::string kData = JM_BENCH_DATA;

const std::string& levelText() {
    static const std::string text = [] {
        std::ifstream in(kData + "/levels-19.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

// Plays `levels` in turn with the greedy player, one play per iteration, seeds 1, 2, 3, ...
void playLevels(benchmark::State& state, const std::vector<int>& levels) {
    engine::setLogSink([](const std::string&) {});
    const std::string& text = levelText();
    size_t next = 0;
    unsigned seed = 0;
    uint64_t allocated = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        const int level = levels[next];
        next = (next + 1) % levels.size();
        if (next == 0) {
            ++seed;
        }
        ReplayRun::Result result;
        std::string error;
        const uint64_t before = allocations::count();
        if (!ReplayRun::play("levels-19.json", text, level, 1 + seed % 3, 36000,
                             GreedyPlayer::chooser(), result, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        allocated += allocations::count() - before;
        turns += result.tapsApplied;
    }
    engine::setLogSink(nullptr);
    state.SetItemsProcessed(state.iterations());
    state.counters["plays_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_turn"] =
        turns == 0 ? 0 : static_cast<double>(allocated) / static_cast<double>(turns);
}

void BM_HeadlessPlaysAllLevels(benchmark::State& state) {
    std::vector<int> levels;
    for (int level = 1; level <= 19; ++level) {
        levels.push_back(level);
    }
    playLevels(state, levels);
}
BENCHMARK(BM_HeadlessPlaysAllLevels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HeadlessPlaysLevel10(benchmark::State& state) {
    playLevels(state, {10});
}
BENCHMARK(BM_HeadlessPlaysLevel10)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A fixed piece of work for instruction counts (callgrind), which the timed figures above
// cannot give since their number of plays depends on the speed: every level of the file
// with seeds 1, 2 and 3, once.
void BM_HeadlessPlays57Once(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    const std::string& text = levelText();
    int64_t plays = 0;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            for (int level = 1; level <= 19; ++level) {
                ReplayRun::Result result;
                std::string error;
                if (!ReplayRun::play("levels-19.json", text, level, seed, 36000,
                                     GreedyPlayer::chooser(), result, error)) {
                    state.SkipWithError(error.c_str());
                    engine::setLogSink(nullptr);
                    return;
                }
                ++plays;
            }
        }
    }
    engine::setLogSink(nullptr);
    state.counters["plays"] = static_cast<double>(plays);
}
BENCHMARK(BM_HeadlessPlays57Once)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs `tool` with `args`, its output thrown away; false when it failed.
bool runProgram(std::string tool, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(tool.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The tool the CLI figures start: this build's, or the one JM_BENCH_CLI names, so that two
// builds are timed in turns by one benchmark.
std::string toolToTime() {
    const char* other = std::getenv("JM_BENCH_CLI");
    return other != nullptr && *other != '\0' ? other : JM_CLI_PATH;
}

// The figures time a copy of the tool made once per bench process, never the file the
// linker just wrote: that file sits in the page cache in small pieces, and faulting its code
// in costs a process 10-15 % more here than a plain copy does (which is what an install
// makes). Copying whichever build is timed puts two builds on equal terms.
class ToolCopy {
public:
    ToolCopy() {
        char folder[] = "/tmp/jellomere-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            return;
        }
        mFolder = folder;
        std::error_code error;
        const std::string target = mFolder + "/jellomere-cli";
        if (std::filesystem::copy_file(toolToTime(), target, error)) {
            mPath = target;
        }
    }
    ~ToolCopy() {
        std::error_code error;
        if (!mFolder.empty()) {
            std::filesystem::remove_all(mFolder, error);
        }
    }
    ToolCopy(const ToolCopy&) = delete;
    ToolCopy& operator=(const ToolCopy&) = delete;

    // Empty when the copy could not be made.
    const std::string& path() const { return mPath; }

private:
    std::string mFolder;
    std::string mPath;
};

const std::string& timedTool() {
    static const ToolCopy copy;
    return copy.path();
}

// Runs the timed copy; sets the benchmark's error and returns false when it failed.
bool runTool(benchmark::State& state, const std::vector<std::string>& args) {
    if (timedTool().empty()) {
        state.SkipWithError(("cannot copy " + toolToTime() + " to /tmp").c_str());
        return false;
    }
    if (!runProgram(timedTool(), args)) {
        state.SkipWithError((toolToTime() + " " + args.front() + " failed").c_str());
        return false;
    }
    return true;
}

// The floor under BM_CliStart on this machine: starting a program that does nothing.
void BM_ProcessStartFloor(benchmark::State& state) {
    for (auto _ : state) {
        if (!runProgram("/bin/true", {})) {
            state.SkipWithError("/bin/true failed");
            break;
        }
    }
}
BENCHMARK(BM_ProcessStartFloor)->Unit(benchmark::kMillisecond);

// The floor under the CLI figures for a static program: the C library's own start-up
// (tunables, probing the processor) and the kernel's exec and exit, with nothing of ours.
void BM_StaticProcessStartFloor(benchmark::State& state) {
    for (auto _ : state) {
        if (!runProgram(JM_NOTHING_PATH, {})) {
            state.SkipWithError(JM_NOTHING_PATH " failed");
            break;
        }
    }
}
BENCHMARK(BM_StaticProcessStartFloor)->Unit(benchmark::kMillisecond);

// Process start and exit of the tool, doing nothing but printing its help.
void BM_CliStart(benchmark::State& state) {
    for (auto _ : state) {
        if (!runTool(state, {"help"})) {
            break;
        }
    }
}
BENCHMARK(BM_CliStart)->Unit(benchmark::kMillisecond);

// One `jellomere-cli replay` process for each of the 19 levels, with the recorded taps of
// seed 1: one iteration is all 19.
void BM_CliReplay19Levels(benchmark::State& state) {
    std::vector<std::vector<std::string>> runs;
    std::ifstream recorded(kData + "/replays-19.txt");
    for (std::string line; std::getline(recorded, line);) {
        if (line.find("\"seed\":1,") == std::string::npos) {
            continue;
        }
        const size_t level = line.find("\"level\":") + 8;
        const size_t taps = line.find(" taps=") + 6;
        runs.push_back({"replay", "--level", std::to_string(std::stoi(line.substr(level))),
                        "--levels", kData + "/levels-19.json", "--seed", "1", "--taps",
                        line.substr(taps)});
    }
    if (runs.size() != 19) {
        state.SkipWithError("tools/bench/data/replays-19.txt does not hold 19 plays of seed 1");
        return;
    }
    for (auto _ : state) {
        for (const auto& args : runs) {
            if (!runTool(state, args)) {
                return;
            }
        }
    }
}
BENCHMARK(BM_CliReplay19Levels)->Unit(benchmark::kMillisecond);

}  // namespace
