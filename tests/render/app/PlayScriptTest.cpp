// scripts/play --help prints the game's own options at once: no package check, no
// configure, no build. Stand-ins for the tools the script would otherwise run sit first on
// PATH and leave a mark when called.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "apps/common/CommandLine.h"

namespace {

// Collects the command's output and stores the raw wait status, to be taken apart with WIFEXITED
// and WEXITSTATUS; -1 means the command could not be started.
std::string run(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char buffer[4096];
    size_t n = 0;
    // Reads to the end before pclose(), which waits for the command: one blocked on a full pipe
    // would never finish.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    *status = pclose(pipe);
    return out;
}

TEST(PlayScript, HelpPrintsTheGamesOptionsWithoutInstallingOrBuilding) {
    const std::string bin = std::string(JM_TEST_SCRATCH_DIR) + "/play-help-bin";
    const std::string mark = std::string(JM_TEST_SCRATCH_DIR) + "/play-help-called";
    // A mark left by an earlier run would look like a tool called in this one.
    std::remove(mark.c_str());
    ASSERT_EQ(std::system(("mkdir -p '" + bin + "'").c_str()), 0);
    for (const char* tool : {"cmake", "apt-get", "dpkg-query", "ninja", "sudo", "npm"}) {
        const std::string path = bin + "/" + tool;
        // The unnamed stream closes at the end of the statement, so the script is complete on disk
        // before it can be run.
        std::ofstream(path) << "#!/bin/sh\necho " << tool << " >> '" << mark << "'\nexit 1\n";
        ASSERT_EQ(chmod(path.c_str(), 0755), 0);
    }
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        int status = 0;
        const std::string out =
            run("PATH='" + bin + "':/usr/bin:/bin '" JM_SOURCE_DIR "/scripts/play' --level 3 " +
                    option + " 2>&1",
                &status);
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), 0) << out;
        EXPECT_EQ(out, CommandLine::usage("jellomere"));
    }
    // If no tool ran there is no mark file, and reading the unopened stream gives the empty string
    // expected below.
    std::ifstream called(mark);
    std::string tools((std::istreambuf_iterator<char>(called)), std::istreambuf_iterator<char>());
    EXPECT_EQ(tools, "") << "scripts/play --help ran these";
}

}  // namespace
