/*
 * Checks how command-line words become AppOptions and which warnings come of bad ones. Good input
 * must leave the warning list empty; bad input must add exactly one warning and leave the options
 * around it working. The bad cases are a table run through one parameterised test, except for an
 * option that lacks its value, which needs a test of its own.
 */
#include "apps/common/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Takes the arguments by value so that tests can pass a braced list. The warnings pointer may be
// null, as in the help test.
AppOptions parse(std::vector<std::string> args, std::vector<std::string>* warnings) {
    return CommandLine::parse(args, warnings);
}

// Mixes "--name value" with "--name=value" in one line, so a value taken from the wrong word would
// shift all that follows. The seed is the largest 32-bit unsigned number, which a signed int could
// not hold.
TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    std::vector<std::string> warnings;
    const AppOptions o = parse({"--assets", "/tmp/a", "--level=12", "--seed", "4294967295",
                                "--screenshot=shot.png", "--frames", "30", "--demo", "--ads",
                                "simulate", "--dialog=ShopDialog", "--booster=5", "--show-paths"},
                               &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.level, 12);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.screenshotPath, "shot.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_TRUE(o.demo);
    EXPECT_TRUE(o.simulateAds);
    EXPECT_EQ(o.dialog, "ShopDialog");
    EXPECT_EQ(o.booster, 5);
    EXPECT_TRUE(o.showPaths);
    EXPECT_FALSE(o.help);
}

// Each line gives the option twice, in opposite orders, so neither mode can win by anything but
// coming last.
TEST(CommandLine, AdsModeOffAndTheLastOneCounts) {
    std::vector<std::string> warnings;
    EXPECT_FALSE(parse({"--ads=simulate", "--ads", "off"}, &warnings).simulateAds);
    EXPECT_TRUE(parse({"--ads=off", "--ads=simulate"}, &warnings).simulateAds);
    EXPECT_TRUE(warnings.empty());
}

// Level 0 and booster 0 lie outside what the options accept, so they can stand for "not given". A
// seed has no such spare value, hence the separate hasSeed.
TEST(CommandLine, DefaultsWithoutArguments) {
    std::vector<std::string> warnings;
    const AppOptions o = parse({}, &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(o.level, 0);
    EXPECT_FALSE(o.demo);
    EXPECT_FALSE(o.hasSeed);
    EXPECT_TRUE(o.screenshotPath.empty());
    EXPECT_EQ(o.frames, 1);
    EXPECT_FALSE(o.simulateAds);
    EXPECT_EQ(o.booster, 0);
    EXPECT_FALSE(o.showPaths);
}

TEST(CommandLine, HelpInEitherForm) {
    EXPECT_TRUE(parse({"--help"}, nullptr).help);
    EXPECT_TRUE(parse({"-h"}, nullptr).help);
}

// Each bad argument is named with its position and ignored; the rest still counts.
struct BadCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> args;
    // A part of the warning, not the whole of it; several cases leave out the position.
    std::string expectedWarning;
};

class CommandLineBadInput : public ::testing::TestWithParam<BadCase> {};

// Level and frames must still have their defaults, so a refused value leaves nothing behind:
// "12abc" does not become level 12.
TEST_P(CommandLineBadInput, IsReportedAndIgnored) {
    std::vector<std::string> args = GetParam().args;
    args.push_back("--seed=7");  // a good option after the bad one is still read
    std::vector<std::string> warnings;
    const AppOptions o = CommandLine::parse(args, &warnings);
    // Stops the test here if there is no warning, as the next line reads the first one.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(GetParam().expectedWarning));
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.frames, 1);
}

// Number cases sit just past a limit where there is one: 100001 for levels, 4294967296 (2 to the
// power of 32) for seeds, 0 and 6 for boosters 1 to 5. The function at the end names each test
// after its case, as in Cases/CommandLineBadInput.IsReportedAndIgnored/level_zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBadInput,
    ::testing::Values(
        BadCase{"unknown_option", {"--levl=3"}, "argument 1 '--levl=3': unknown option"},
        BadCase{"level_zero", {"--level", "0"}, "argument 1 '--level': '0' is not a level"},
        BadCase{"level_negative", {"--level", "-4"}, "'-4' is not a level number"},
        BadCase{"level_trailing_text", {"--level", "12abc"}, "'12abc' is not a level number"},
        BadCase{"level_too_big", {"--level", "100001"}, "'100001' is not a level number"},
        BadCase{"level_empty", {"--level="}, "'' is not a level number"},
        BadCase{"seed_too_big", {"--seed", "4294967296"}, "is not a seed"},
        BadCase{"frames_zero",
                {"--screenshot", "s.png", "--frames", "0"},
                "'0' is not a frame count (1 to 100000), using 1"},
        BadCase{"frames_without_screenshot",
                {"--frames", "5"},
                "--frames only counts with --screenshot"},
        BadCase{"booster_zero", {"--booster", "0"}, "'0' is not a booster (1 to 5), ignored"},
        BadCase{"booster_six", {"--booster=6"}, "'6' is not a booster (1 to 5), ignored"},
        BadCase{"assets_empty", {"--assets="}, "empty folder name"},
        BadCase{"ads_unknown_mode",
                {"--ads", "on"},
                "argument 1 '--ads': 'on' is not an ads mode (simulate or off), ignored"},
        BadCase{"dialog_empty", {"--dialog="}, "empty dialog name"},
        BadCase{"demo_with_value", {"--demo=no"}, "argument 1 '--demo=no': --demo takes no value"},
        BadCase{"show_paths_with_value",
                {"--show-paths=no"},
                "argument 1 '--show-paths=no': --show-paths takes no value, showing the paths"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Not in the table above, because the "--seed=7" added there would follow the option and it would
// no longer be last. Positions start at 1 and values count too: "--seed" is 1, "3" is 2 and
// "--level" is 3.
TEST(CommandLine, MissingValueAtTheEndIsNamed) {
    std::vector<std::string> warnings;
    const AppOptions o = parse({"--seed", "3", "--level"}, &warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("argument 3 '--level': needs a value"));
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.seed, 3u);
}

// The list is kept by hand, so a new option has to be added here to be covered.
TEST(CommandLine, UsageNamesEveryOption) {
    const std::string text = CommandLine::usage("jellomere");
    for (const char* option :
         {"--assets", "--level", "--demo", "--dialog", "--seed", "--screenshot", "--frames",
          "--ads", "--booster", "--show-paths", "--help"}) {
        EXPECT_THAT(text, HasSubstr(option));
    }
}

}  // namespace
