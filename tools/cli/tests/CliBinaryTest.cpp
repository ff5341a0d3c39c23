/*
 * Runs the built command-line tool through a shell and checks what a caller sees: exit status and
 * text. The local helper keeps stdout and drops stderr, the replay test opens its own pipe with
 * the two swapped, and the levels test merges both through runCliProcess. The statuses pinned here
 * are 0 for a clean run, 1 for problems found, 2 for bad arguments or an unreadable file, and 3
 * for a replay whose level file is refused.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/cli/tests/CliProcess.h"

namespace {

struct Result {
    int status;
    std::string out;
};

// Runs the built jellomere-cli with `args` (shell words), capturing stdout.
Result runCli(const std::string& args) {
    std::string command = std::string(JM_CLI_PATH) + " " + args + " 2>/dev/null";
    Result result{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, n);
    }
    int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, so it is decoded here; a shell that did not
    // exit normally gives -1, the same as a failed popen.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::string kData = JM_SOURCE_DIR "/tests/game/level/data/";

}  // namespace

TEST(CliBinaryTest, CheckExitStatuses) {
    Result clean = runCli("check " JM_SOURCE_DIR "/assets/level/levels.json");
    EXPECT_EQ(clean.status, 0);
    EXPECT_NE(clean.out.find("no problems"), std::string::npos) << clean.out;

    Result broken = runCli("check " + kData + "bad_size.json");
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("level 1: \"Height\" is 11, must be 1 to 10\n"), std::string::npos)
        << broken.out;

    Result loop = runCli("check " + kData + "bad_fall_path_loop.json");
    EXPECT_EQ(loop.status, 1);
    EXPECT_NE(loop.out.find("level 1: \"cells\" (row 1, column 0): the fall path starting here "
                            "is longer than 10 cells"),
              std::string::npos)
        << loop.out;

    EXPECT_EQ(runCli("check " + kData + "missing.json").status, 2);
    EXPECT_EQ(runCli("check").status, 2);
    EXPECT_EQ(runCli("check a.json b.json").status, 2);
    EXPECT_EQ(runCli("check --strict").status, 2);
}

TEST(CliBinaryTest, ALevelFileNestedTooDeepIsRefusedByCheckAndReplay) {
    // Valid JSON, 100,000 arrays deep inside the first level.
    const std::string path = ::testing::TempDir() + "/deep_levels.json";
    {
        std::ofstream file(path, std::ios::binary);
        file << "{\"levels\": [{\"Height\": " << std::string(100000, '[') << "1"
             << std::string(100000, ']') << "}]}";
    }
    // The first bracket of the run is at column 24, with three containers already open: the root
    // object, the levels array and the level object. The 126th bracket is therefore container 129,
    // at column 24 + 125 = 149.
    const std::string refused =
        path +
        ": line 1, column 149: nested deeper than 128 arrays and objects; the file is "
        "refused";
    Result check = runCli("check " + path);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out.rfind(refused + "\n", 0), 0u) << check.out;

    // The order of the redirections matters: stderr is pointed at the pipe first, then stdout
    // alone goes to /dev/null. The other way round both would be dropped.
    std::string command = std::string(JM_CLI_PATH) + " replay --level 1 --levels " + path +
                          " --taps \"\" 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string err;
    char buffer[4096];
    for (size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        err.append(buffer, n);
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_NE(err.find("column 149: nested deeper than 128"), std::string::npos) << err;
    std::remove(path.c_str());
}

TEST(CliBinaryTest, LevelsSaysAFileItCannotReadCannotBeRead) {
    // The second path is the data directory itself, which exists but has no text to read.
    for (const std::string& path : {kData + "missing.json", kData}) {
        const CliRun run = runCliProcess("levels " + path, "2>&1");
        EXPECT_EQ(run.status, 2) << path;
        EXPECT_EQ(run.out, path + ": cannot be read\n");
    }
}

TEST(CliBinaryTest, CommandLineErrors) {
    EXPECT_EQ(runCli("").status, 2);
    EXPECT_EQ(runCli("frobnicate").status, 2);
    Result help = runCli("help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("check [--strict] FILE"), std::string::npos) << help.out;
}
