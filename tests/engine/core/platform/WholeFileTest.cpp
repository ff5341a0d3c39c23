/*
 * Round-trips files through writeWholeFile and readWholeFile in a temporary folder and checks the
 * output string after a success, after a failure and at the size limit. A test stops at once if
 * its folder could not be made.
 */
#include "engine/platform/WholeFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/core/platform/TempDir.h"

namespace {

using engine::readWholeFile;
using engine::writeWholeFile;

TEST(WholeFileTest, WrittenBytesReadBackWholeIncludingNulAndLongerThanOneBuffer) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string content(40000, 'x');
    // A NUL inside the content would cut it short if either side handled it as a C string.
    content[5] = '\0';
    content.back() = '\n';
    ASSERT_TRUE(writeWholeFile(dir / "a.bin", content));
    std::string read = "left over";
    ASSERT_TRUE(readWholeFile(dir / "a.bin", &read));
    EXPECT_EQ(read, content);
    // Writing again replaces, never appends.
    ASSERT_TRUE(writeWholeFile(dir / "a.bin", "short"));
    ASSERT_TRUE(readWholeFile(dir / "a.bin", &read));
    EXPECT_EQ(read, "short");
}

TEST(WholeFileTest, MissingFilesAndFoldersFailAndLeaveNothing) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string read = "left over";
    EXPECT_FALSE(readWholeFile(dir / "none.txt", &read));
    EXPECT_EQ(read, "");
    EXPECT_FALSE(writeWholeFile(dir / "no/such/folder.txt", "x"));
}

TEST(WholeFileTest, SizeLimitHoldsAtTheBoundary) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    dir.write("ten.txt", "0123456789");
    std::string read;
    EXPECT_TRUE(readWholeFile(dir / "ten.txt", &read, 10));
    EXPECT_EQ(read, "0123456789");
    // The limit is inclusive: ten bytes pass with 10 and fail with 9, and the failure empties the
    // string filled just before.
    EXPECT_FALSE(readWholeFile(dir / "ten.txt", &read, 9));
    EXPECT_EQ(read, "");
}

}  // namespace
