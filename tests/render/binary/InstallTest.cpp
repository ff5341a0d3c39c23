// The game as a packager ships it: cmake --install into a prefix, the prefix moved
// elsewhere, and the moved game started. It must find its assets next to itself and show
// the same picture as the game in the build tree.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs the install, the move and both game starts as shell commands under one scratch folder, and
// the test stops at the first command that exits non-zero. From the install on, the commands share
// one log that is emptied each time, so its text must be read before the next command starts. The
// installed files are checked first, then two screenshots made with equal arguments are compared
// byte for byte.
std::string scratch(const std::string& name) {
    return std::string(JM_TEST_OUTPUT_DIR) + "/install/" + name;
}

// Runs a shell command; its output goes to `log`. The exit code, or -1.
int shell(const std::string& command, const std::string& log) {
    const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const std::string& path) {
    // A file that cannot be opened yields an empty string, not an error, so callers must check
    // existence separately where it matters.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

TEST(InstalledGame, MovedPrefixStartsAndShowsTheGame) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        GTEST_SKIP() << "needs a display: run under xvfb-run";
    }
    const std::string log = scratch("log.txt");
    // The log lives inside the folder being wiped, hence /dev/null here. A leftover "moved" folder
    // would make the later mv put the new prefix inside it instead of renaming it.
    ASSERT_EQ(shell("rm -rf '" + scratch("") + "' && mkdir -p '" + scratch("") + "'", "/dev/null"),
              0);
    ASSERT_EQ(shell("'" JM_CMAKE_COMMAND "' --install '" JM_BUILD_DIR "' --prefix '" +
                        scratch("first") + "'",
                    log),
              0)
        << slurp(log);
    ASSERT_EQ(shell("mv '" + scratch("first") + "' '" + scratch("moved") + "'", log), 0);

    const std::string prefix = scratch("moved");
    for (const char* file : {"bin/jellomere", "share/applications/jellomere.desktop",
                             "share/icons/hicolor/256x256/apps/jellomere.png",
                             "share/jellomere/assets/level/levels.json",
                             "share/jellomere/assets/images/plist/10001.plist",
                             "share/jellomere/assets/music/sound_game_musicIn.ogg"}) {
        EXPECT_TRUE(isFile(prefix + "/" + file)) << file;
    }
    const std::string entry = slurp(prefix + "/share/applications/jellomere.desktop");
    // The newlines on both sides demand the whole line: an absolute path after Exec= would fail,
    // as it would go stale once the prefix moves.
    EXPECT_NE(entry.find("\nExec=jellomere\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=jellomere\n"), std::string::npos) << entry;

    const std::string args = " --level 1 --seed 5 --frames 30 --screenshot ";
    const std::string installedShot = scratch("installed.png");
    const std::string buildShot = scratch("build-tree.png");
    ASSERT_EQ(shell("'" + prefix + "/bin/jellomere'" + args + "'" + installedShot + "'", log), 0)
        << slurp(log);
    EXPECT_EQ(slurp(log).find("no assets"), std::string::npos) << slurp(log);
    EXPECT_EQ(slurp(log).find("not found"), std::string::npos) << slurp(log);
    ASSERT_EQ(shell("'" JM_DESKTOP_BINARY "'" + args + "'" + buildShot + "'", log), 0)
        << slurp(log);
    // Two missing files would both read as empty and compare equal, so one of them must be known
    // to have content.
    ASSERT_TRUE(isFile(installedShot));
    // Comparing inside EXPECT_TRUE keeps the raw PNG bytes out of the failure message.
    EXPECT_TRUE(slurp(installedShot) == slurp(buildShot))
        << "the installed game shows another picture than the build tree's: " << installedShot;
}

}  // namespace
