/*
 * Checks how file names become full paths and how files are read and written through the one
 * shared FileUtils. A name is cleaned, refused if it climbs above the root, and then tried under
 * each search path in turn, with files held in memory taking precedence over the disk. The fixture
 * points the resource root at a temporary folder and resets the shared object around each test, so
 * that roots, search paths and memory files do not carry over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/core/platform/TempDir.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        files().reset();
        files().setResourceRoot(dir.path());
        dir.write("root.txt", "root");
        // The same name stands in two folders with different contents, so the text read tells
        // which folder was used. only.png exists in just one of them.
        dir.write("effect/star.png", "effect star");
        dir.write("dialog/star.png", "dialog star");
        dir.write("dialog/only.png", "dialog only");
        dir.write("images/plist/a.plist", "sheet");
    }
    void TearDown() override { files().reset(); }
    FileUtils& files() { return FileUtils::getInstance(); }

    TempDir dir;
};

TEST_F(FileUtilsTest, RelativeNamesResolveUnderTheResourceRootByDefault) {
    EXPECT_EQ(files().fullPathForFilename("root.txt"), dir / "root.txt");
    EXPECT_EQ(files().fullPathForFilename("images/plist/a.plist"), dir / "images/plist/a.plist");
    EXPECT_EQ(files().getStringFromFile("images/plist/a.plist"), "sheet");
    EXPECT_EQ(files().fullPathForFilename("star.png"), "") << "not without a search path";
}

// The folder is changed for the whole process, so it is put back before the test ends. The path
// found earlier must not depend on it.
TEST_F(FileUtilsTest, ARootRelativeToTheWorkingFolderGivesFullPathsThatResolveAgain) {
    // Loaders hand a full path back in (a sheet names its picture next to itself), so a full
    // path must stay valid on its own: a relative root is taken from the working folder.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    files().setResourceRoot("images");
    const std::string full = files().fullPathForFilename("plist/a.plist");
    EXPECT_EQ(full, dir / "images/plist/a.plist");
    EXPECT_EQ(files().getStringFromFile(full), "sheet");
    ASSERT_EQ(chdir(cwd), 0);
    // Still valid after the working folder changed.
    EXPECT_EQ(files().getStringFromFile(full), "sheet");
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    files().addSearchPath("effect");
    files().addSearchPath("dialog");
    EXPECT_EQ(files().getStringFromFile("star.png"), "effect star");
    EXPECT_EQ(files().getStringFromFile("only.png"), "dialog only");
    EXPECT_EQ(files().getStringFromFile("root.txt"), "root") << "the root stays first";

    files().addSearchPath("dialog/", true);  // already listed: no change
    // The empty entry stands for the root. Entries are stored with a slash at the end, which is
    // why "dialog" and "dialog/" count as the same path.
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"", "effect/", "dialog/"}));

    // Replaces the whole list, the root's entry included; it has to be added again before root.txt
    // can be found.
    files().setSearchPaths({"dialog", "effect"});
    EXPECT_EQ(files().getStringFromFile("star.png"), "dialog star");
    EXPECT_FALSE(files().isFileExist("root.txt")) << "the root was dropped from the list";

    files().addSearchPath("", true);
    EXPECT_TRUE(files().isFileExist("root.txt"));
}

// An absolute path is not joined to the resource root, whether it comes as a search path or as a
// name. A full name with no file behind it still resolves to an empty string.
TEST_F(FileUtilsTest, AbsoluteSearchPathsAndNamesAreUsedAsGiven) {
    TempDir other;
    other.write("x.txt", "other x");
    files().addSearchPath(other.path());
    EXPECT_EQ(files().getStringFromFile("x.txt"), "other x");
    EXPECT_EQ(files().fullPathForFilename(other / "x.txt"), other / "x.txt");
    EXPECT_EQ(files().getStringFromFile(other / "x.txt"), "other x");
    EXPECT_EQ(files().fullPathForFilename(other / "missing.txt"), "");
}

TEST_F(FileUtilsTest, FullPathFeedsBackIntoTheReaders) {
    // Callers resolve first and then read the full path.
    files().addSearchPath("effect");
    const std::string full = files().fullPathForFilename("star.png");
    EXPECT_EQ(files().getStringFromFile(full), "effect star");
    EXPECT_EQ(files().getStringFromFile(""), "");
}

struct NameCase {
    const char* name;
    const char* resolvesTo;  // relative to the resource root; "" = refused or missing
};

// Joins the fixture above with GoogleTest's parameter interface, so the cases start from the same
// folder tree.
class FileUtilsNameTest : public FileUtilsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FileUtilsNameTest, NamesAreCleanedAndMayNotClimbOut) {
    // "../root.txt" from this root would reach a real file.
    files().setResourceRoot(dir / "effect");
    // A search path may lead out of the root with "..", though a name may not. That is how
    // only.png is found in dialog.
    files().setSearchPaths({"", "../dialog"});
    const NameCase& c = GetParam();
    const std::string expected = *c.resolvesTo ? dir / c.resolvesTo : "";
    std::vector<std::string> logged;
    // The sink writes to a local vector, so the previous one must be put back before this test
    // returns.
    auto previous = engine::setLogSink([&](const std::string& l) { logged.push_back(l); });
    const std::string full = files().fullPathForFilename(c.name);
    engine::setLogSink(previous);
    EXPECT_EQ(full.empty(), expected.empty()) << c.name;
    if (!expected.empty()) {
        // Compares contents, not paths, because a path found through "../dialog" may be spelled
        // differently from the expected one.
        EXPECT_EQ(TempDir::read(full), TempDir::read(expected)) << c.name;
    }
}

// Names are cleaned as text: "sub/../star.png" works although there is no folder sub.
// "a/../../root.txt" goes down one and up two, so it ends above the root and is refused.
// "../effect/star.png" would come back to a real file, but is refused for climbing out on the way.
INSTANTIATE_TEST_SUITE_P(Names, FileUtilsNameTest,
                         ::testing::Values(NameCase{"star.png", "effect/star.png"},
                                           NameCase{"./star.png", "effect/star.png"},
                                           NameCase{"sub/../star.png", "effect/star.png"},
                                           NameCase{"only.png", "dialog/only.png"},
                                           NameCase{"..//star.png", ""},
                                           NameCase{"../root.txt", ""},
                                           NameCase{"a/../../root.txt", ""},
                                           NameCase{"../effect/star.png", ""}, NameCase{"..", ""},
                                           NameCase{".", ""}, NameCase{"", ""}));

TEST_F(FileUtilsTest, RefusedNameIsLoggedWithTheName) {
    std::vector<std::string> logged;
    auto previous = engine::setLogSink([&](const std::string& l) { logged.push_back(l); });
    EXPECT_EQ(files().fullPathForFilename("../etc/passwd"), "");
    // Restored ahead of the ASSERT, which returns at once on failure and would leave the sink
    // pointing at a dead vector.
    engine::setLogSink(previous);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], ::testing::HasSubstr("'../etc/passwd'"));
}

TEST_F(FileUtilsTest, NameWithANulByteIsRefused) {
    // The length is given because the string would otherwise stop at the NUL and become the valid
    // name root.txt: 8 characters, the NUL and 7 more make 16.
    const std::string name("root.txt\0../../x", 16);
    EXPECT_EQ(files().fullPathForFilename(name), "");
}

TEST_F(FileUtilsTest, FoldersAreNotFilesAndMissingFilesReadEmpty) {
    EXPECT_FALSE(files().isFileExist("images"));
    EXPECT_FALSE(files().isFileExist("images/plist/"));
    EXPECT_FALSE(files().isFileExist("nope.txt"));
    EXPECT_TRUE(files().getDataFromFile("nope.txt").empty());
}

// Uses every byte value twice, so a reader that stops at a NUL or converts line ends would return
// something other than these 512 bytes.
TEST_F(FileUtilsTest, ReadsAreBinarySafe) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    dir.write("all.bin", bytes + bytes);
    const std::vector<uint8_t> data = files().getDataFromFile("all.bin");
    ASSERT_EQ(data.size(), 512u);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[255], 255);
    EXPECT_EQ(files().getStringFromFile("all.bin"), bytes + bytes);
}

// A memory file is registered under its name relative to the root, and is then found through the
// search paths too. Its full path looks like one on disk, though no such file is there. Removing
// it uncovers the disk file of the same name.
TEST_F(FileUtilsTest, MemoryFilesAreFoundLikeFilesOnDiskAndShadowThem) {
    files().addSearchPath("effect");
    files().addMemoryFile("effect/new.png", "in memory");
    files().addMemoryFile("root.txt", "shadow");
    EXPECT_EQ(files().getStringFromFile("new.png"), "in memory");
    EXPECT_EQ(files().fullPathForFilename("new.png"), dir / "effect/new.png");
    EXPECT_EQ(files().getStringFromFile("root.txt"), "shadow");
    files().removeMemoryFile("root.txt");
    EXPECT_EQ(files().getStringFromFile("root.txt"), "root");
}

TEST_F(FileUtilsTest, WriteReplacesTheFileAndMakesItsFolders) {
    const std::string path = dir / "save/deep/file.txt";
    ASSERT_TRUE(files().writeStringToFile("first", path));
    EXPECT_EQ(TempDir::read(path), "first");
    ASSERT_TRUE(files().writeStringToFile("second, longer", path));
    EXPECT_EQ(TempDir::read(path), "second, longer");
    // Nothing that starts with the file's name and a dot may be left beside it after the two
    // writes.
    EXPECT_TRUE(TempDir::namesStartingWith(dir / "save/deep", "file.txt.").empty());
}

// Each failed write logs one line, the empty path included, and the first line has to name the
// path that failed.
TEST_F(FileUtilsTest, WriteIntoAnImpossiblePlaceFailsWithAMessage) {
    std::vector<std::string> logged;
    auto previous = engine::setLogSink([&](const std::string& l) { logged.push_back(l); });
    // A file stands where the folder would have to be.
    EXPECT_FALSE(files().writeStringToFile("x", dir / "root.txt/inner.txt"));
    EXPECT_FALSE(files().writeStringToFile("x", ""));
    engine::setLogSink(previous);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_THAT(logged[0], ::testing::HasSubstr("root.txt/inner.txt"));
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlash) {
    files().setWritablePath(dir / "w");
    EXPECT_EQ(files().getWritablePath(), dir / "w/");
}

}  // namespace
