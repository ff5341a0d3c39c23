/*
 * Checks how player progress, gold, boosters, the rating prompt and the daily ad allowances are
 * kept and restored. A test seeds the key-value store, calls start() to build a GameData over it,
 * and then compares the object's answers, often with the raw keys beside them, so that a value
 * changed only in memory is noticed. Progress that is to be loaded must be stored before start().
 * Time comes from a clock set by hand, which the object goes on reading after init, so moving the
 * clock is enough to change the day.
 */
#include "game/shell/GameData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include "tests/game/shell/FakeWallClock.h"
#include "tests/game/shell/StoreFixture.h"

namespace {

constexpr int64_t kDay = FakeWallClock::kDay;
constexpr int64_t kHour = FakeWallClock::kHour;
// 2024-06-01 00:00 UTC, a Saturday.
constexpr int64_t kSaturday = 1717200000;

class GameDataTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Ten in the morning leaves fourteen hours until midnight. The allowance tests count on
        // this when they step the clock forward by hours and expect to be still in the same day.
        mClock.set(kSaturday + 10 * kHour);
    }

    void TearDown() override {
        // The object goes first, while the store it was initialised with is still set up.
        mData.reset();
        StoreFixture::TearDown();
    }

    // A new GameData over whatever the store holds now, as at start-up.
    GameData& start() {
        // Destroys the old object before the new one is built; assigning straight from make_unique
        // would let both live for a moment. References returned by an earlier start() are dead
        // from here on.
        mData.reset();
        mData = std::make_unique<GameData>();
        EXPECT_TRUE(mData->init(store(), &mClock));
        return *mData;
    }

    // Declared before mData and so destroyed after it: the object holds this clock's address.
    FakeWallClock mClock;
    std::unique_ptr<GameData> mData;
};

TEST_F(GameDataTest, FreshStoreStartsANewPlayer) {
    GameData& data = start();
    EXPECT_EQ(data.mTopLevel, 1);
    EXPECT_EQ(data.mGold, 50);
    // Type 0, BoosterNone, is part of the loop and starts with three like the others.
    for (int t = 0; t < GameData::kBoosterTypeCount; ++t) {
        EXPECT_EQ(data.getBoosterCount(static_cast<BoosterType>(t)), 3) << "booster " << t;
    }
    for (int level : {1, 2, 57}) {
        EXPECT_EQ(data.getLevelStar(level), 0);
        EXPECT_EQ(data.getLevelMaxScore(level), 0);
    }
    EXPECT_FALSE(data.isRateClickOk());
    // With no prompt time stored the answer is a fixed seven days, not a count from the epoch.
    EXPECT_EQ(data.getLastRateAbsDays(), 7);
    EXPECT_EQ(data.getTodayAvailableAds(0), 5);
    EXPECT_EQ(data.getTodayAvailableAds(1), 5);
    EXPECT_EQ(data.getTodayAvailableAds(2), 1);
    EXPECT_EQ(data.getTodayAvailableAds(3), 1);
    // Absent keys mean a new player, not damaged data, so nothing is reported.
    EXPECT_TRUE(mLog.empty());
}

TEST_F(GameDataTest, StartReadsTheStoredProgress) {
    store()->setIntegerForKey("toplevel", 12);
    store()->setIntegerForKey("gold", 7);
    store()->setIntegerForKey("Booster2", 9);
    store()->setIntegerForKey("Booster5", 0);
    GameData& data = start();
    EXPECT_EQ(data.mTopLevel, 12);
    EXPECT_EQ(data.mGold, 7);
    EXPECT_EQ(data.getBoosterCount(BoosterColumn), 9);
    // A stored 0 is a real count and stays 0; only the row booster, which has no key here, gets
    // the default of three.
    EXPECT_EQ(data.getBoosterCount(BoosterCross), 0);
    EXPECT_EQ(data.getBoosterCount(BoosterRow), 3);
}

TEST_F(GameDataTest, ImpossibleStoredCountsAreReportedAndRaised) {
    struct Case {
        const char* key;
        int stored;
        int expected;
        // Picks out the value that the row's key feeds. The lambdas capture nothing, so they
        // convert to a plain function pointer.
        int (*read)(const GameData&);
    };
    const Case cases[] = {
        {"toplevel", 0, 1, [](const GameData& d) { return d.mTopLevel; }},
        {"toplevel", -4, 1, [](const GameData& d) { return d.mTopLevel; }},
        {"gold", -5, 0, [](const GameData& d) { return d.mGold; }},
        {"Booster4", -2, 0, [](const GameData& d) { return d.getBoosterCount(BoosterArea); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Store and log are both emptied for each row, so that neither a key nor a message left by
        // the previous row can satisfy this one.
        store()->reset();
        mLog.clear();
        store()->setIntegerForKey(c.key, c.stored);
        EXPECT_EQ(c.read(start()), c.expected);
        EXPECT_TRUE(logMentions(std::string("\"") + c.key + "\""));
    }
}

TEST_F(GameDataTest, StarsAreClampedWhenWritten) {
    const int cases[][2] = {{5, 3}, {3, 3}, {2, 2}, {0, 0}, {-1, 0}, {INT_MIN, 0}};
    GameData& data = start();
    for (const auto& c : cases) {
        data.setLevelStar(3, c[0]);
        EXPECT_EQ(data.getLevelStar(3), c[1]) << "set " << c[0];
        // No clamp can produce -99, so a match shows that the key was really written, even when
        // the value is 0.
        EXPECT_EQ(store()->getIntegerForKey("star3", -99), c[1]);
    }
}

TEST_F(GameDataTest, SetLevelMaxScoreOverwritesEvenALowerScore) {
    GameData& data = start();
    data.setLevelMaxScore(4, 5000);
    // The setter makes no comparison. Keeping the better score is the work of onLevelPass, where
    // 500 points against a stored 1000 leave 1000.
    data.setLevelMaxScore(4, 1200);
    EXPECT_EQ(data.getLevelMaxScore(4), 1200);
    EXPECT_EQ(store()->getIntegerForKey("score4", -1), 1200);
    EXPECT_EQ(data.getLevelMaxScore(5), 0);
}

TEST_F(GameDataTest, OnLevelPassKeepsTheBestAndOpensOnlyFromTheTop) {
    struct Case {
        const char* name;
        int level, score, stars;
        int topAfter, scoreAfter, starsAfter;
    };
    // The store starts with top level 7 and level 5 at 1000 points and 2 stars.
    const Case cases[] = {
        {"older level, better stars only", 5, 500, 3, 7, 1000, 3},
        {"older level, better score only", 5, 2000, 1, 7, 2000, 2},
        {"older level, nothing better", 5, 1000, 2, 7, 1000, 2},
        {"top level opens the next", 7, 300, 1, 8, 300, 1},
        {"level above the top changes nothing", 9, 300, 1, 7, 300, 1},
        {"stars beyond three are clamped", 7, 10, 5, 8, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->reset();
        store()->setIntegerForKey("toplevel", 7);
        store()->setIntegerForKey("score5", 1000);
        store()->setIntegerForKey("star5", 2);
        GameData& data = start();
        // Score and stars are judged separately: 2000 points with 1 star, against a stored 1000
        // and 2, leave 2000 and 2. The top level moves when the passed level equals it, so 7 opens
        // 8, while 5 and 9 leave it at 7. Level 9 still gets its own 300 points and 1 star
        // recorded.
        data.onLevelPass(c.level, c.score, c.stars);
        EXPECT_EQ(data.mTopLevel, c.topAfter);
        EXPECT_EQ(store()->getIntegerForKey("toplevel", 1), c.topAfter);
        EXPECT_EQ(data.getLevelMaxScore(c.level), c.scoreAfter);
        EXPECT_EQ(data.getLevelStar(c.level), c.starsAfter);
    }
}

TEST_F(GameDataTest, PassedLevelsSurviveARestart) {
    // Comes before start(), because start() hands the current store to the object.
    useStoreFile();
    GameData& data = start();
    data.onLevelPass(1, 4200, 2);
    data.onLevelPass(2, 900, 3);
    data.decBoosterCount(BoosterSingle);

    reopenStoreFile();
    // This destroys the object that `data` refers to, so everything below has to go through
    // `again`.
    GameData& again = start();
    // Two steps up from a fresh store: passing 1 opened 2, and passing 2 opened 3.
    EXPECT_EQ(again.mTopLevel, 3);
    EXPECT_EQ(again.getLevelMaxScore(1), 4200);
    EXPECT_EQ(again.getLevelStar(1), 2);
    EXPECT_EQ(again.getLevelStar(2), 3);
    EXPECT_EQ(again.getBoosterCount(BoosterSingle), 2);
}

TEST_F(GameDataTest, RateDaysCountWholeDaysSinceThePrompt) {
    GameData& data = start();
    EXPECT_EQ(data.getLastRateAbsDays(), 7);
    data.setRateAbsDays();
    EXPECT_EQ(data.getLastRateAbsDays(), 0);

    // Seconds after the prompt and the whole days expected. One second short of a day is still 0,
    // and 13 days and 5 hours are 13. A day and a half back gives -1, where rounding down would
    // give -2.
    const struct {
        int64_t later;
        int days;
    } cases[] = {{kDay - 1, 0},
                 {kDay, 1},
                 {13 * kDay + 5 * kHour, 13},
                 // A clock set back: the division truncates toward zero.
                 {-kDay - kDay / 2, -1}};
    // Every offset is taken from this one moment, so the rows do not add up; the stored prompt
    // time stays as it is and only the clock moves.
    const int64_t shown = mClock.now();
    for (const auto& c : cases) {
        mClock.set(shown + c.later);
        EXPECT_EQ(data.getLastRateAbsDays(), c.days) << "after " << c.later << " s";
    }
}

TEST_F(GameDataTest, RateTimeIsStoredAsEightBytesInMachineOrder) {
    GameData& data = start();
    data.setRateAbsDays();
    const std::vector<uint8_t> bytes = store()->getDataForKey("time_rate");
    ASSERT_EQ(bytes.size(), 8u);
    int64_t stored = 0;
    // Copied and not cast, since a byte buffer need not be aligned for an int64_t; the copy also
    // keeps the machine's byte order.
    std::memcpy(&stored, bytes.data(), sizeof stored);
    EXPECT_EQ(stored, mClock.now());

    // A time written by an earlier run is read the same way.
    const int64_t tenDaysAgo = mClock.now() - 10 * kDay;
    store()->setDataForKey("time_rate", &tenDaysAgo, sizeof tenDaysAgo);
    EXPECT_EQ(data.getLastRateAbsDays(), 10);
}

TEST_F(GameDataTest, DamagedRateTimeCountsAsNeverShown) {
    GameData& data = start();
    // Too short for an eight-byte time, so it is reported and the answer falls back to the seven
    // days of a prompt never shown.
    const uint8_t shortValue[3] = {1, 2, 3};
    store()->setDataForKey("time_rate", shortValue, sizeof shortValue);
    EXPECT_EQ(data.getLastRateAbsDays(), 7);
    EXPECT_TRUE(logMentions("\"time_rate\""));

    // Cleared so that the second check needs a message of its own.
    mLog.clear();
    // The size is right this time, but now minus INT64_MIN does not fit in an int64_t, so the
    // value has to be refused before the days are worked out.
    const int64_t farPast = INT64_MIN;
    store()->setDataForKey("time_rate", &farPast, sizeof farPast);
    EXPECT_EQ(data.getLastRateAbsDays(), 7);
    EXPECT_TRUE(logMentions("\"time_rate\""));
}

TEST_F(GameDataTest, RateClickIsRemembered) {
    GameData& data = start();
    EXPECT_FALSE(data.isRateClickOk());
    data.clickRateOk();
    EXPECT_TRUE(data.isRateClickOk());
    EXPECT_TRUE(store()->getBoolForKey("rateok", false));
}

TEST_F(GameDataTest, BoosterKeysCarryTheTypeNumber) {
    // The number is part of the saved key, so renumbering BoosterType would hand stored counts to
    // other boosters.
    EXPECT_EQ(GameData::getBoosterCountKey(BoosterNone), "Booster0");
    EXPECT_EQ(GameData::getBoosterCountKey(BoosterRow), "Booster3");
    EXPECT_EQ(GameData::getBoosterCountKey(BoosterCross), "Booster5");
}

TEST_F(GameDataTest, BoosterCountNeverGoesBelowZero) {
    GameData& data = start();
    // Five uses of a stock of three: it goes to 2, 1 and 0, and the last two leave it there.
    for (int i = 0; i < 5; ++i) {
        data.decBoosterCount(BoosterRow);
    }
    EXPECT_EQ(data.getBoosterCount(BoosterRow), 0);
    EXPECT_EQ(store()->getIntegerForKey("Booster3", -1), 0);
    EXPECT_EQ(data.getBoosterCount(BoosterArea), 3);
}

TEST_F(GameDataTest, PlusBoosterCountAddsOnlyPositiveAmounts) {
    GameData& data = start();
    data.plusBoosterCount(BoosterSingle, 0);
    data.plusBoosterCount(BoosterSingle, -4);
    EXPECT_EQ(data.getBoosterCount(BoosterSingle), 3);
    // The starting three is a default that was not written to the store, and an ignored amount
    // writes nothing either.
    EXPECT_FALSE(store()->hasKey("Booster1"));

    data.plusBoosterCount(BoosterSingle, 2);
    EXPECT_EQ(data.getBoosterCount(BoosterSingle), 5);
    EXPECT_EQ(store()->getIntegerForKey("Booster1", -1), 5);
}

TEST_F(GameDataTest, FullBoosterStockStaysFullInsteadOfWrapping) {
    // Adding 5 would end 4 past INT_MAX, which a signed int cannot hold, so the sum is capped.
    store()->setIntegerForKey("Booster2", INT_MAX - 1);
    GameData& data = start();
    data.plusBoosterCount(BoosterColumn, 5);
    EXPECT_EQ(data.getBoosterCount(BoosterColumn), INT_MAX);
    EXPECT_EQ(store()->getIntegerForKey("Booster2", -1), INT_MAX);
}

TEST_F(GameDataTest, BoosterNumbersOutsideTheTableAreIgnored) {
    GameData& data = start();
    // One below the first type, one above BoosterCross, and one far out. Reading gives 0, and even
    // an explicit save creates no key.
    for (int t : {-1, 6, 1000}) {
        const auto type = static_cast<BoosterType>(t);
        data.plusBoosterCount(type, 2);
        data.decBoosterCount(type);
        data.saveBoosterCount(type);
        EXPECT_EQ(data.getBoosterCount(type), 0) << "type " << t;
        EXPECT_FALSE(store()->hasKey(GameData::getBoosterCountKey(type)));
    }
}

TEST_F(GameDataTest, ShopAllowanceRunsOutAndComesBackAfterLocalMidnight) {
    GameData& data = start();
    // Each round checks, uses one and moves on an hour, so the five uses end at 15:00 of the same
    // day.
    for (int expected = 5; expected > 0; --expected) {
        EXPECT_EQ(data.getTodayAvailableAds(0), expected);
        data.setTodayAdsClick(0);
        mClock.advance(kHour);
    }
    EXPECT_EQ(data.getTodayAvailableAds(0), 0);
    // The day key holds the midnight of the day of use, not the moment of the click; the other key
    // holds what is left for that day.
    EXPECT_EQ(store()->getIntegerForKey("DailyAds_0", 0), kSaturday);
    EXPECT_EQ(store()->getIntegerForKey("DailyTotalAds_0", -1), 0);
    // The other offer has its own count.
    EXPECT_EQ(data.getTodayAvailableAds(1), 5);

    mClock.set(kSaturday + kDay - 1);
    EXPECT_EQ(data.getTodayAvailableAds(0), 0);
    mClock.set(kSaturday + kDay);
    EXPECT_EQ(data.getTodayAvailableAds(0), 5);
    // Days without a use do not pile up: the offer is back at five, not more.
    mClock.set(kSaturday + 9 * kDay + 3 * kHour);
    EXPECT_EQ(data.getTodayAvailableAds(0), 5);
}

TEST_F(GameDataTest, DailyRewardAllowsOneUseADay) {
    GameData& data = start();
    EXPECT_EQ(data.getTodayAvailableAds(3), 1);
    data.setTodayAdsClick(3);
    EXPECT_EQ(data.getTodayAvailableAds(3), 0);
    // 23:00 of the same day.
    mClock.advance(13 * kHour);
    EXPECT_EQ(data.getTodayAvailableAds(3), 0);
    mClock.advance(kHour);  // 00:00 of Sunday
    EXPECT_EQ(data.getTodayAvailableAds(3), 1);
}

TEST_F(GameDataTest, AllowanceComesBackAfterADaylightSavingDay) {
    // Local days of 23 and 25 hours, as when the clocks go forward and back.
    const int64_t sunday = kSaturday + kDay;
    const int64_t monday = sunday + 23 * kHour;
    const int64_t tuesday = monday + 25 * kHour;
    mClock.setMidnights({kSaturday, sunday, monday, tuesday, tuesday + kDay});
    mClock.set(sunday + 20 * kHour);
    GameData& data = start();
    data.setTodayAdsClick(3);
    EXPECT_EQ(data.getTodayAvailableAds(3), 0);
    // Sunday's midnight is only 23 hours and one second back, so adding 86400 to it would still
    // give Sunday; the local midnight decides.
    mClock.set(monday + 1);
    EXPECT_EQ(data.getTodayAvailableAds(3), 1);
    data.setTodayAdsClick(3);
    // Nearly 25 hours into Monday: a fixed day of 86400 seconds would already have given the use
    // back.
    mClock.set(tuesday - 1);
    EXPECT_EQ(data.getTodayAvailableAds(3), 0);
    mClock.set(tuesday);
    EXPECT_EQ(data.getTodayAvailableAds(3), 1);
}

TEST_F(GameDataTest, NegativeStoredAllowanceReadsAsNone) {
    // Today's midnight makes the -3 below count as today's remainder; with an older day the
    // allowance would start afresh at five.
    store()->setIntegerForKey("DailyAds_1", static_cast<int>(kSaturday));
    store()->setIntegerForKey("DailyTotalAds_1", -3);
    GameData& data = start();
    EXPECT_EQ(data.getTodayAvailableAds(1), 0);
}

TEST_F(GameDataTest, SaveGoldNeverStoresANegativeBalance) {
    GameData& data = start();
    data.mGold = 120;
    data.saveGold();
    EXPECT_EQ(store()->getIntegerForKey("gold", -1), 120);
    data.mGold = -30;
    data.saveGold();
    // The member is corrected along with the key, so object and store agree after a save.
    EXPECT_EQ(data.mGold, 0);
    EXPECT_EQ(store()->getIntegerForKey("gold", -1), 0);
}

TEST_F(GameDataTest, GetInstanceHandsOutTheOneStore) {
    // Removes any earlier instance, so that getInstance() has to build one that reads the key
    // stored next.
    GameData::destroyInstance();
    store()->setIntegerForKey("toplevel", 4);
    GameData* first = GameData::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mTopLevel, 4);
    EXPECT_EQ(GameData::getInstance(), first);
    GameData::destroyInstance();

    // An object built by hand is the instance while it lives.
    GameData& own = start();
    EXPECT_EQ(GameData::getInstance(), &own);
    mData.reset();
    GameData* fresh = GameData::getInstance();
    // Compared with null and not with `own`: that object is gone, and a new one may well get the
    // same address.
    EXPECT_NE(fresh, nullptr);
    GameData::destroyInstance();
}

TEST(GameDataInitTest, RefusesAMissingStoreOrClock) {
    FakeWallClock clock;
    GameData data;
    // Each call leaves out one argument and gives a usable other one, so each check is tested by
    // itself.
    EXPECT_FALSE(data.init(nullptr, &clock));
    EXPECT_FALSE(data.init(engine::UserDefault::getInstance(), nullptr));
}

}  // namespace
