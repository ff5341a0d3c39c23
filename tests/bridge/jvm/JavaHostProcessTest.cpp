// The shared library as a Java host loads it: a separate `java` process loads
// libjellomere.so and asks for the top level from a Java thread before any game code has
// run. The answer comes from the settings file in the writable folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/StoreFormat.h"
#include "game/bridge/JavaPackage.h"
#include "game/bridge/StoredProgress.h"

namespace {

// "a/b/C" as java names a class on its command line: "a.b.C".
std::string javaClassName(std::string path) {
    for (char& c : path) {
        c = c == '/' ? '.' : c;
    }
    return path;
}

class JavaHostProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "jm-host-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(mDir, ignored);
    }

    void storeTopLevel(int top) {
        std::filesystem::create_directories(mDir + "/jellomere");
        engine::StoreFormat::Entries entries;
        entries["toplevel"] = engine::StoreValue::ofInt(top);
        std::ofstream(mDir + "/jellomere/" + bridge::kSettingsFileName, std::ios::binary)
            << engine::StoreFormat::encode(entries);
    }

    // Exit status of the host, which exits 0 only when getTopLevel answered `expected`.
    int runHost(int expected) {
        const std::string command = "LD_PRELOAD='" JM_JAVA_HOST_PRELOAD "' XDG_DATA_HOME='" + mDir +
                                    "' '" JM_JAVA_EXECUTABLE "' -cp '" JM_JAVA_TEST_CLASSES "' " +
                                    javaClassName(JM_JAVA_PACKAGE "/HostMain") +
                                    " '" JM_JNI_LIBRARY "' " + std::to_string(expected);
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string mDir;
};

TEST_F(JavaHostProcessTest, TopLevelBeforeTheGameStartedIsTheStoredOne) {
    storeTopLevel(7);
    EXPECT_EQ(runHost(7), 0);
    EXPECT_EQ(runHost(1), 1) << "the host's check must be able to fail";
}

TEST_F(JavaHostProcessTest, TopLevelWithoutStoredProgressIsTheFirstLevel) {
    EXPECT_EQ(runHost(1), 0);
}

}  // namespace
