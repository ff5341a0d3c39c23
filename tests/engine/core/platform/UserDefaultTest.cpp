/*
 * Drives the UserDefault singleton through setting, flushing and reloading, with its file in a
 * temporary folder. A new run of the game is imitated by restart(), which sets the same store path
 * again and so reloads from disk. Log lines are collected, so tests can tell a silent start from a
 * reported one. Interrupted writes come from a fault hook in AtomicFile, and damaged files are
 * written straight over the store. The store, the hook and the log sink are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/StoreFormat.h"
#include "engine/platform/UserDefault.h"
#include "tests/engine/core/platform/TempDir.h"

using engine::AtomicFile;
using engine::UserDefault;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

// The folder is a member, so it is created before SetUp and deleted after TearDown has reset the
// store.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        // The instance outlives a test, so values set by an earlier one would otherwise still be
        // there.
        store()->reset();
        // SetUp does not create the "store" folder; unless a test writes a file there, that is
        // left to the store. The path is only remembered here, and the store stays in memory until
        // restart() is called.
        path = dir / "store/UserDefault.jms";
        previousSink = engine::setLogSink([this](const std::string& l) { logged.push_back(l); });
    }
    void TearDown() override {
        // Cleared here too, because a failed ASSERT leaves the test before its own clean-up line.
        AtomicFile::setFaultHook(nullptr);
        // The sink holds a pointer to this fixture, so it has to be replaced before the fixture is
        // destroyed.
        engine::setLogSink(previousSink);
        store()->reset();
    }

    UserDefault* store() { return UserDefault::getInstance(); }
    // What the next run of the game would see.
    void restart() { store()->setStorePath(path); }
    // Temporary files beside the store.
    std::vector<std::string> temps() const {
        return TempDir::namesStartingWith(dir / "store", "UserDefault.jms.tmp");
    }

    TempDir dir;
    std::string path;
    // Collects since SetUp and is not emptied by restart(), so tests that care about one reload
    // clear it first.
    std::vector<std::string> logged;
    engine::LogSink previousSink;
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheirDefaults) {
    restart();
    EXPECT_EQ(store()->getIntegerForKey("toplevel", 1), 1);
    EXPECT_EQ(store()->getIntegerForKey("gold", 50), 50);
    EXPECT_TRUE(store()->getBoolForKey("bgMusicOn", true));
    EXPECT_FALSE(store()->getBoolForKey("rateok", false));
    EXPECT_TRUE(store()->getDataForKey("time_rate").empty());
    EXPECT_EQ(store()->getStringForKey("name", "none"), "none");
    EXPECT_EQ(store()->getFloatForKey("volume", 0.7f), 0.7f);
}

TEST_F(UserDefaultTest, MissingFileStartsEmptyQuietlyAndIsCreatedByTheFirstFlush) {
    restart();
    EXPECT_EQ(store()->size(), 0u);
    // A missing file is an ordinary first start, not damage, so nothing is logged.
    EXPECT_TRUE(logged.empty());
    // Loading alone creates no store file; the first flush does.
    EXPECT_FALSE(fs::exists(path));
    store()->setIntegerForKey("gold", 60);
    EXPECT_TRUE(store()->flush());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(temps().empty());
}

TEST_F(UserDefaultTest, ValuesSurviveAFlushAndARestart) {
    restart();
    int64_t now = 1718000000;
    std::vector<uint8_t> timeRate(8);
    // Copies the raw bytes of the number. The test compares them only as bytes, so the byte order
    // of the machine does not matter.
    std::memcpy(timeRate.data(), &now, 8);
    std::vector<uint8_t> everyByte;
    for (int i = 0; i < 256; ++i) {
        everyByte.push_back(static_cast<uint8_t>(i));
    }
    store()->setIntegerForKey("toplevel", 12);
    store()->setIntegerForKey("gold", 0);
    store()->setIntegerForKey("lowest", std::numeric_limits<int>::min());
    store()->setIntegerForKey("highest", std::numeric_limits<int>::max());
    store()->setBoolForKey("rateok", true);
    store()->setBoolForKey("bgMusicOn", false);
    store()->setDataForKey("time_rate", timeRate);
    store()->setDataForKey("blob", everyByte);
    // A null pointer with length 0 stores an empty value, which is different from having no key.
    store()->setDataForKey("nothing", nullptr, 0);
    store()->setFloatForKey("volume", 0.7f);
    store()->setStringForKey("a key with spaces", "text with\nnewline, % and \xc3\xa9");
    ASSERT_TRUE(store()->flush());

    // Drops the values in memory, so that what is read below can only have come from the file.
    store()->reset();
    restart();
    EXPECT_EQ(store()->getIntegerForKey("toplevel", 1), 12);
    EXPECT_EQ(store()->getIntegerForKey("gold", 50), 0) << "a stored 0 is not the default";
    EXPECT_EQ(store()->getIntegerForKey("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store()->getIntegerForKey("highest"), std::numeric_limits<int>::max());
    EXPECT_TRUE(store()->getBoolForKey("rateok", false));
    EXPECT_FALSE(store()->getBoolForKey("bgMusicOn", true));
    EXPECT_EQ(store()->getDataForKey("time_rate"), timeRate);
    EXPECT_EQ(store()->getDataForKey("blob"), everyByte);
    EXPECT_TRUE(store()->hasKey("nothing"));
    // The key exists, so its empty value is returned and the default {1, 2} is not.
    EXPECT_TRUE(store()->getDataForKey("nothing", {1, 2}).empty());
    // Compared exactly, because a float must come back unchanged and not merely close.
    EXPECT_EQ(store()->getFloatForKey("volume"), 0.7f);
    EXPECT_EQ(store()->getStringForKey("a key with spaces"), "text with\nnewline, % and \xc3\xa9");
    EXPECT_TRUE(logged.empty());
}

TEST_F(UserDefaultTest, DeletedKeyStaysDeletedAfterARestart) {
    restart();
    store()->setIntegerForKey("a", 1);
    store()->setIntegerForKey("b", 2);
    ASSERT_TRUE(store()->flush());
    store()->deleteValueForKey("a");
    // The second flush has to replace the file with one that lacks the key; if old entries were
    // kept, "a" would return on the restart.
    ASSERT_TRUE(store()->flush());
    restart();
    EXPECT_FALSE(store()->hasKey("a"));
    EXPECT_EQ(store()->getIntegerForKey("a", -1), -1);
    EXPECT_EQ(store()->getIntegerForKey("b"), 2);
}

TEST_F(UserDefaultTest, UnflushedChangesAreNotOnDisk) {
    restart();
    store()->setIntegerForKey("gold", 70);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("gold", 80);
    EXPECT_TRUE(store()->isDirty());
    // Setting the path again discards the unflushed 80 and reads the flushed 70; it does not save
    // first.
    restart();
    EXPECT_EQ(store()->getIntegerForKey("gold"), 70);
}

// One value stored under "k" and what each number getter should make of it. Where a type does not
// convert, the expected value is the default the test passes in: -99, or false for the boolean.
struct Conversion {
    const char* name;
    std::function<void(UserDefault*)> write;
    // Floats are cut towards zero, so -2.75 reads as -2. 1e20 does not fit in an int and gives the
    // default.
    int asInt;
    // A number other than zero is true, and that includes floats too large for an int. The text
    // "5" is not parsed, so it gives the default.
    bool asBool;
    float asFloat;
};

class UserDefaultConversionTest : public UserDefaultTest,
                                  public ::testing::WithParamInterface<Conversion> {};

TEST_P(UserDefaultConversionTest, NumbersReadAsOneAnotherAndOtherTypesGiveTheDefault) {
    const Conversion& c = GetParam();
    // No store path is set here, so the getters alone do the converting, with no file involved.
    c.write(store());
    EXPECT_EQ(store()->getIntegerForKey("k", -99), c.asInt) << c.name;
    EXPECT_EQ(store()->getBoolForKey("k", false), c.asBool) << c.name;
    EXPECT_EQ(store()->getFloatForKey("k", -99), c.asFloat) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Types, UserDefaultConversionTest,
    ::testing::Values(
        Conversion{"int", [](UserDefault* s) { s->setIntegerForKey("k", 7); }, 7, true, 7},
        Conversion{"zero", [](UserDefault* s) { s->setIntegerForKey("k", 0); }, 0, false, 0},
        Conversion{"true", [](UserDefault* s) { s->setBoolForKey("k", true); }, 1, true, 1},
        Conversion{"float", [](UserDefault* s) { s->setFloatForKey("k", -2.75f); }, -2, true,
                   -2.75f},
        Conversion{"huge float", [](UserDefault* s) { s->setFloatForKey("k", 1e20f); }, -99, true,
                   1e20f},
        Conversion{"text", [](UserDefault* s) { s->setStringForKey("k", "5"); }, -99, false, -99},
        Conversion{"data", [](UserDefault* s) { s->setDataForKey("k", {5}); }, -99, false, -99}),
    [](const ::testing::TestParamInfo<Conversion>& info) {
        // Test names allow no spaces, so "huge float" becomes huge_float. Another kind of
        // punctuation in a case name would need handling here as well.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// Not in the table: a NaN compares unequal to everything.
TEST_F(UserDefaultTest, NanFloatIsNoIntegerButReadsBackAsNan) {
    store()->setFloatForKey("k", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store()->getFloatForKey("k", 0)));
    EXPECT_EQ(store()->getIntegerForKey("k", -99), -99);
    // NaN is not equal to zero, so it counts as true although it has no integer value.
    EXPECT_TRUE(store()->getBoolForKey("k", false));
}

// No path has been set since the reset in SetUp. A flush then reports success, writes nothing and
// keeps the values in memory.
TEST_F(UserDefaultTest, MemoryOnlyStoreFlushesToNowhere) {
    store()->setIntegerForKey("gold", 5);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(store()->getIntegerForKey("gold"), 5);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// ---- interrupted flushes --------------------------------------------------------------

class UserDefaultFaultTest
    : public UserDefaultTest,
      public ::testing::WithParamInterface<std::tuple<AtomicFile::Step, AtomicFile::Fault>> {};

TEST_P(UserDefaultFaultTest, InterruptedFlushLeavesTheOldDataReadable) {
    const auto [step, fault] = GetParam();
    restart();
    store()->setIntegerForKey("toplevel", 5);
    store()->setIntegerForKey("gold", 120);
    ASSERT_TRUE(store()->flush());
    // Kept as raw bytes, so the comparison after the fault catches any change to the file, even
    // one that would still load.
    const std::string before = TempDir::read(path);

    store()->setIntegerForKey("toplevel", 6);
    store()->setIntegerForKey("gold", 10);
    for (int i = 0; i < 200; ++i) {  // a larger file, so that a torn write is partial
        store()->setIntegerForKey("score" + std::to_string(i), i * 1000);
    }
    // The init captures give the lambda its own copies, since C++17 does not let it capture
    // structured bindings directly. Only the chosen step fails; the others run normally.
    AtomicFile::setFaultHook([step = step, fault = fault](AtomicFile::Step s, const std::string&) {
        return s == step ? fault : AtomicFile::Fault::NONE;
    });
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(store()->isDirty()) << "the next flush must try again";
    AtomicFile::setFaultHook(nullptr);
    // The new text goes to a temporary file first and takes the store's name only at the rename,
    // so a fault at any of these four steps leaves the old file as it was.
    EXPECT_EQ(TempDir::read(path), before);

    // The next run reads the old values, without complaint and without losing the file.
    logged.clear();
    restart();
    EXPECT_EQ(store()->getIntegerForKey("toplevel"), 5);
    EXPECT_EQ(store()->getIntegerForKey("gold"), 120);
    EXPECT_FALSE(store()->hasKey("score0"));
    EXPECT_TRUE(logged.empty());
    // The surviving file is valid, so it must not be set aside as a damaged one.
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));

    // And a later flush goes through despite what the interrupted one left behind.
    store()->setIntegerForKey("toplevel", 7);
    EXPECT_TRUE(store()->flush());
    restart();
    EXPECT_EQ(store()->getIntegerForKey("toplevel"), 7);
    EXPECT_TRUE(temps().empty());
}

std::string faultCaseName(
    const ::testing::TestParamInfo<std::tuple<AtomicFile::Step, AtomicFile::Fault>>& info) {
    // Indexed by the numeric value of the step, so the order must match the enum in AtomicFile; a
    // new step in the middle would mislabel the tests or read past the end.
    static const char* const steps[] = {"open", "write", "sync", "rename", "syncDir"};
    return std::string(steps[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) == AtomicFile::Fault::FAIL ? "Fails" : "Crashes");
}

// Four steps with two faults each make eight cases. The folder sync is left out because its
// failure does not fail the flush; a test further down covers it.
INSTANTIATE_TEST_SUITE_P(
    Steps, UserDefaultFaultTest,
    ::testing::Combine(::testing::Values(AtomicFile::Step::OPEN, AtomicFile::Step::WRITE,
                                         AtomicFile::Step::SYNC, AtomicFile::Step::RENAME),
                       ::testing::Values(AtomicFile::Fault::FAIL, AtomicFile::Fault::CRASH)),
    faultCaseName);

TEST_F(UserDefaultTest, CrashedFlushLeavesATornTemporaryFileThatIsIgnored) {
    restart();
    store()->setIntegerForKey("gold", 1);
    ASSERT_TRUE(store()->flush());
    // A hundred more entries make the text long enough for the simulated crash to leave a partial
    // file.
    for (int i = 0; i < 100; ++i) {
        store()->setIntegerForKey("k" + std::to_string(i), i);
    }
    AtomicFile::setFaultHook([](AtomicFile::Step s, const std::string&) {
        return s == AtomicFile::Step::WRITE ? AtomicFile::Fault::CRASH : AtomicFile::Fault::NONE;
    });
    EXPECT_FALSE(store()->flush());
    AtomicFile::setFaultHook(nullptr);
    const std::vector<std::string> torn = temps();
    ASSERT_EQ(torn.size(), 1u) << "the crash is simulated after a partial write";
    EXPECT_GT(fs::file_size(dir / ("store/" + torn[0])), 0u);
    restart();
    EXPECT_EQ(store()->getIntegerForKey("gold"), 1);
    // Only "gold" is there, so nothing from the torn file was merged in.
    EXPECT_EQ(store()->size(), 1u);
    EXPECT_TRUE(temps().empty()) << "the next start removes what the killed writer left";
}

TEST_F(UserDefaultTest, StaleTemporaryFilesAreRemovedAtStartAndNothingElse) {
    struct Entry {
        const char* name;
        bool removed;
    };
    // The names removed are the bare ".tmp" and ".tmp-" followed by exactly two numbers. A single
    // number, a letter, a third number, another store's name and a set-aside file all stay, so the
    // clean-up must match the whole name and not just a prefix.
    const Entry entries[] = {
        {"UserDefault.jms.tmp", true},         {"UserDefault.jms.tmp-4242-1", true},
        {"UserDefault.jms.tmp-1-99999", true}, {"UserDefault.jms.tmp-1", false},
        {"UserDefault.jms.tmp-a-1", false},    {"UserDefault.jms.tmpx", false},
        {"UserDefault.jms.tmp-1-2-3", false},  {"Other.jms.tmp-1-1", false},
        {"UserDefault.jms.corrupt-1", false},
    };
    // The files are placed before restart(), because the clean-up happens when the path is set.
    for (const Entry& e : entries) {
        dir.write(std::string("store/") + e.name, "left over");
    }
    restart();
    for (const Entry& e : entries) {
        EXPECT_EQ(fs::exists(dir / (std::string("store/") + e.name)), !e.removed) << e.name;
    }
    // Removing leftovers is routine and is not logged.
    EXPECT_TRUE(logged.empty());
}

// What a second copy of the game started on the same store does, run in a child process
// while this one owns the store. Exit code 0 when every expectation held.
int secondCopy(const std::string& path) {
    // Failures are counted and returned instead of using EXPECT, because a failure recorded in the
    // child process would not reach the test result of the parent.
    std::vector<std::string> lines;
    // The sink refers to a local vector, so it must not be called after this function returns. The
    // caller ends the process at once.
    engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    UserDefault* store = UserDefault::getInstance();
    store->setStorePath(path);
    // Each failed check adds 1, so the total is at most 4 and fits in an exit status.
    int failures = 0;
    failures += store->getIntegerForKey("toplevel") != 4;  // it reads the progress
    failures += store->isWritable();
    store->setIntegerForKey("toplevel", 99);
    failures += store->flush();  // but does not write it
    // The size is tested first, so lines[0] is read only when there is exactly one line. That one
    // line also shows that the refused flush logged nothing more.
    failures += lines.size() != 1 ||
                lines[0] != "UserDefault: '" + path +
                                "' is in use by another running copy of the game; this copy "
                                "reads it but does not save progress";
    return failures;
}

TEST_F(UserDefaultTest, ASecondRunningCopyReadsTheStoreButNeverWritesIt) {
    restart();
    store()->setIntegerForKey("toplevel", 4);
    ASSERT_TRUE(store()->flush());
    // Written after restart(), so the owner's start-up clean-up has already passed. Its name has
    // the form that clean-up removes, which makes it a test of whether the child cleans up too.
    dir.write("store/UserDefault.jms.tmp-77-1", "another copy's write in flight");

    // The child starts with a copy of this process's memory, including the loaded store, and opens
    // the path again as a second process while the parent still owns it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it runs no destructors; a normal return would delete the
    // temporary folder under the parent.
    if (child == 0) {
        ::_exit(secondCopy(path));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells a normal exit from death by a signal, for which the exit status would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(temps(), std::vector<std::string>{"UserDefault.jms.tmp-77-1"})
        << "a copy that does not own the store leaves its temporary files alone";

    // The owner goes on writing, and once it has gone the next copy owns the store.
    store()->setIntegerForKey("toplevel", 5);
    EXPECT_TRUE(store()->flush());
    // Gives up ownership before the path is set again, as if the first copy had quit.
    store()->reset();
    restart();
    EXPECT_TRUE(store()->isWritable());
    // The parent's own 5, not the 99 that the child set in its memory.
    EXPECT_EQ(store()->getIntegerForKey("toplevel"), 5);
    // Now that this run owns the store, the leftover file that the child left alone is removed.
    EXPECT_TRUE(temps().empty());
}

TEST_F(UserDefaultTest, FailedFolderSyncStillCountsAsWritten) {
    restart();
    AtomicFile::setFaultHook([](AtomicFile::Step s, const std::string&) {
        // The folder sync comes after the rename, so the new file is already in place when this
        // step fails.
        return s == AtomicFile::Step::SYNC_DIR ? AtomicFile::Fault::FAIL : AtomicFile::Fault::NONE;
    });
    store()->setIntegerForKey("gold", 3);
    EXPECT_TRUE(store()->flush());
    AtomicFile::setFaultHook(nullptr);
    restart();
    EXPECT_EQ(store()->getIntegerForKey("gold"), 3);
}

// ---- damaged files --------------------------------------------------------------------

struct Damage {
    // Used unchanged as the test name, so it may hold only letters, digits and underscores.
    const char* name;
    // Receives the bytes of a valid file and returns what to put in its place; cases that replace
    // the whole content ignore the argument.
    std::function<std::string(const std::string&)> apply;
    const char* reason;
};

class UserDefaultDamageTest : public UserDefaultTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(UserDefaultDamageTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const Damage& d = GetParam();
    restart();
    store()->setIntegerForKey("toplevel", 9);
    store()->setIntegerForKey("gold", 300);
    ASSERT_TRUE(store()->flush());
    const std::string damaged = d.apply(TempDir::read(path));
    dir.write("store/UserDefault.jms", damaged);

    restart();
    EXPECT_EQ(store()->size(), 0u);
    EXPECT_EQ(store()->getIntegerForKey("toplevel", 1), 1);
    // The file is moved, not copied, which frees the path for the next flush.
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(fs::exists(path + ".corrupt-1"));
    EXPECT_EQ(TempDir::read(path + ".corrupt-1"), damaged) << "kept exactly as found";
    // One line must carry the path, the reason and the new name, so that the kept file can be
    // found.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr(path));
    EXPECT_THAT(logged[0], HasSubstr(d.reason));
    EXPECT_THAT(logged[0], HasSubstr(".corrupt-1"));

    // The game goes on and saves anew.
    store()->setIntegerForKey("toplevel", 2);
    EXPECT_TRUE(store()->flush());
    restart();
    EXPECT_EQ(store()->getIntegerForKey("toplevel"), 2);
}

// "truncated" cuts the final newline and the last six checksum digits, so no complete END line is
// left. "zeros" keeps the length and loses the content.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UserDefaultDamageTest,
    ::testing::Values(
        Damage{"empty", [](const std::string&) { return std::string(); }, "empty file"},
        Damage{"truncated", [](const std::string& s) { return s.substr(0, s.size() - 7); },
               "no end line"},
        Damage{"bit_flip",
               [](const std::string& s) {
                   std::string t = s;
                   // The header takes bytes 0 to 9 and "gold" sorts first, so byte 12 is its "l",
                   // which becomes "h". The line "gohd i 300" is still well formed, and only the
                   // checksum shows the damage.
                   t[12] ^= 0x04;
                   return t;
               },
               "checksum"},
        Damage{"foreign", [](const std::string&) { return std::string("<plist>\n"); },
               "not a store file"},
        Damage{"zeros", [](const std::string& s) { return std::string(s.size(), '\0'); },
               "not a store file"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(UserDefaultTest, EachDamagedFileGetsItsOwnNameAndNoneIsOverwritten) {
    dir.write("store/UserDefault.jms", "first bad");
    restart();
    dir.write("store/UserDefault.jms", "second bad");
    restart();
    // Number 4 is taken in advance. The third bad file still becomes number 3, so the lowest free
    // number is used, not one above the highest.
    dir.write("store/UserDefault.jms.corrupt-4", "unrelated");
    dir.write("store/UserDefault.jms", "third bad");
    restart();
    EXPECT_EQ(TempDir::read(path + ".corrupt-1"), "first bad");
    EXPECT_EQ(TempDir::read(path + ".corrupt-2"), "second bad");
    EXPECT_EQ(TempDir::read(path + ".corrupt-3"), "third bad");
    EXPECT_EQ(TempDir::read(path + ".corrupt-4"), "unrelated");
    // One line for each damaged file; the unrelated one causes none.
    EXPECT_EQ(logged.size(), 3u);
}

TEST_F(UserDefaultTest, AStoreThatCannotBeReadIsMovedAsideBeforeAnyFlush) {
    // A folder where the file should be opens but fails to read (EISDIR), as a file on a
    // failing disk would; what it holds must survive the next flush.
    dir.write("store/UserDefault.jms/progress", "maybe precious");
    restart();
    EXPECT_EQ(store()->size(), 0u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("'" + path + "' cannot be read (read error: "));
    EXPECT_THAT(logged[0], HasSubstr("kept as '" + path + ".corrupt-1'"));
    // The whole folder is renamed, so its content comes along untouched.
    EXPECT_EQ(TempDir::read(path + ".corrupt-1/progress"), "maybe precious");
    store()->setIntegerForKey("gold", 1);
    // Succeeds because the move freed the name; a file could not replace a folder that still has
    // something in it.
    EXPECT_TRUE(store()->flush());
    restart();
    EXPECT_EQ(store()->getIntegerForKey("gold"), 1);
    EXPECT_EQ(TempDir::read(path + ".corrupt-1/progress"), "maybe precious");
}

// Mutated store files through the whole load path: each either loads exactly what was
// written (when the mutation happened to change nothing) or is set aside intact.
TEST_F(UserDefaultTest, FuzzedFilesEitherLoadOrAreSetAside) {
    restart();
    store()->setIntegerForKey("toplevel", 40);
    store()->setBoolForKey("soundEffectsOn", false);
    store()->setDataForKey("time_rate", {1, 2, 3, 4, 5, 6, 7, 8});
    // The space and the percent sign put escaped text in the file, so the damage can hit an escape
    // as well.
    store()->setStringForKey("name", "a b%c");
    ASSERT_TRUE(store()->flush());
    const std::string good = TempDir::read(path);
    std::mt19937 rng(77);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    for (int iteration = 0; iteration < 200; ++iteration) {
        std::string bytes = good;
        if (pick(2) == 0) {
            // May write the byte that was there already, which leaves the file valid.
            bytes[pick(bytes.size())] = static_cast<char>(pick(256));
        } else {
            // The new length runs from 0 to the full size, so this can produce an empty file or
            // change nothing.
            bytes.resize(pick(bytes.size() + 1));
        }
        // Clears the files set aside earlier, so that this iteration's damaged file is again
        // number 1.
        fs::remove_all(dir / "store");
        dir.write("store/UserDefault.jms", bytes);
        logged.clear();
        restart();
        if (bytes == good) {
            EXPECT_EQ(store()->getIntegerForKey("toplevel"), 40);
            EXPECT_EQ(store()->getStringForKey("name"), "a b%c");
            EXPECT_TRUE(logged.empty());
        } else {
            // A damaged file must load nothing at all; keeping the entries before the damage would
            // be a failure.
            EXPECT_EQ(store()->size(), 0u) << "iteration " << iteration;
            EXPECT_EQ(TempDir::read(path + ".corrupt-1"), bytes) << "iteration " << iteration;
            EXPECT_EQ(logged.size(), 1u) << "iteration " << iteration;
        }
    }
}

}  // namespace
