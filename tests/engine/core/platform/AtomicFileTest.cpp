/*
 * Checks that writing a file replaces it whole. Two threads write texts of different lengths to
 * one path while a third keeps reading it, and each read that returns anything must match one of
 * the two texts exactly. The naming of the temporary files is checked separately, since writers to
 * the same path must not share one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "tests/engine/core/platform/TempDir.h"

using engine::AtomicFile;

namespace {

bool writeText(const std::string& path, const std::string& text, std::string* error) {
    return AtomicFile::write(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                             error);
}

TEST(AtomicFileTest, TwoWritersAtOnceNeverTearTheFileOrFail) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir / "settings.store";
    // Sizes far apart, so that one writer's bytes in the other's file would show.
    const std::string contents[2] = {std::string(20000, 'a'), std::string(3, 'b')};
    std::atomic<int> failures{0};
    std::atomic<bool> writing{true};
    // One list per writer, so the threads push without a lock; the lists are read only after both
    // have been joined.
    std::vector<std::string> errors[2];
    auto writer = [&](int which) {
        for (int i = 0; i < 300; ++i) {
            std::string error;
            if (!writeText(path, contents[which], &error)) {
                ++failures;
                errors[which].push_back(error);
            }
        }
    };
    int torn = 0;
    int reads = 0;
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    std::thread reader([&] {
        while (writing) {
            const std::string seen = TempDir::read(path);
            // An empty result is not counted, as the reader may look before the first write is
            // done. A torn file would be, say, three b's followed by the rest of the a's.
            if (!seen.empty() && seen != contents[0] && seen != contents[1]) {
                ++torn;
            }
            ++reads;
        }
    });
    first.join();
    second.join();
    // Must come before the reader is joined, as its loop has no other way out.
    writing = false;
    reader.join();
    // The message is built only when the check fails, and then at least one of the lists has an
    // entry for front() to return.
    EXPECT_EQ(failures, 0) << (errors[0].empty() ? errors[1].front() : errors[0].front());
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_TRUE(TempDir::namesStartingWith(dir.path(), "settings.store.").empty());
}

TEST(AtomicFileTest, EveryWriteHasItsOwnTemporaryName) {
    const std::string first = AtomicFile::tempPathFor("/x/s.store");
    const std::string second = AtomicFile::tempPathFor("/x/s.store");
    EXPECT_NE(first, second);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(first.rfind("/x/s.store.tmp-", 0), 0u) << first;
    EXPECT_TRUE(AtomicFile::isTempPathOf("/x/s.store", first));
    EXPECT_TRUE(AtomicFile::isTempPathOf("/x/s.store", second));
}

}  // namespace
