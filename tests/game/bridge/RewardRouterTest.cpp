/*
 * Checks where RewardRouter sends a reward: to the handler registered for its kind or, for shop
 * coins without a shop, straight into the gold balance. The router's registrations and UserDefault
 * are shared state, so the fixture clears both around each test and starts GameData from an empty
 * store with 50 gold.
 */
#include "game/bridge/RewardRouter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "game/shell/GameData.h"
#include "tests/game/shell/FakeWallClock.h"

namespace {

class RewardRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::getInstance()->reset();
        RewardRouter::reset();
        ASSERT_TRUE(mData.init(engine::UserDefault::getInstance(), &mClock));
    }
    void TearDown() override {
        RewardRouter::reset();
        engine::UserDefault::getInstance()->reset();
    }

    // The handler only notes its name and pays nothing, so any change in mGold comes from the
    // router itself.
    RewardRouter::Handler note(const std::string& what) {
        return [this, what] { mPaid.push_back(what); };
    }

    FakeWallClock mClock;
    GameData mData;
    std::vector<std::string> mPaid;
};

TEST_F(RewardRouterTest, EachKindGoesToItsDialog) {
    int shop = 0, moves = 0;
    RewardRouter::setShopHandler(&shop, note("shop"));
    RewardRouter::setOutOfMovesHandler(&moves, note("moves"));
    // Only 1 and 2 are known kinds; the other four must pass without a payment or an error.
    for (int kind : {1, 2, 7, 0, -1, 3}) {
        RewardRouter::deliver(kind);
    }
    EXPECT_EQ(mPaid, (std::vector<std::string>{"shop", "moves"}));
    EXPECT_EQ(mData.mGold, 50) << "the shop handler pays, not the router";
}

struct GoldCase {
    int before;
    int after;
};

TEST_F(RewardRouterTest, ShopCoinsWithoutAShopGoToTheBalanceUnstored) {
    // The sum with 50 is held between 0 and INT_MAX: -51 would give -1 and becomes 0, while
    // INT_MAX - 49 would overflow by one and stays at INT_MAX.
    const GoldCase cases[] = {
        {50, 100},
        {0, 50},
        {-50, 0},
        {-51, 0},
        {-49, 1},
        {INT_MAX - 50, INT_MAX},
        {INT_MAX - 49, INT_MAX},
        {INT_MAX, INT_MAX},
        {INT_MIN, 0},
    };
    for (const GoldCase& c : cases) {
        mData.mGold = c.before;
        RewardRouter::deliver(1);
        EXPECT_EQ(mData.mGold, c.after) << "from " << c.before;
    }
    // The balance changed in memory only; writing it is left to a later save.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("gold"));
}

TEST_F(RewardRouterTest, ExtraMovesWithoutTheDialogAreDropped) {
    RewardRouter::deliver(2);
    EXPECT_TRUE(mPaid.empty());
    EXPECT_EQ(mData.mGold, 50);
}

TEST_F(RewardRouterTest, OnlyTheRegisteredOwnerCanClearAndTheLatestWins) {
    // Only the addresses of these ints matter, as the identity of each owner.
    int oldShop = 0, newShop = 0;
    RewardRouter::setShopHandler(&oldShop, note("old"));
    RewardRouter::setShopHandler(&newShop, note("new"));
    RewardRouter::clearShopHandler(&oldShop);  // the old dialog closing late
    RewardRouter::deliver(1);
    EXPECT_EQ(mPaid, std::vector<std::string>{"new"});

    RewardRouter::clearShopHandler(&newShop);
    EXPECT_FALSE(RewardRouter::hasShopHandler());
    RewardRouter::deliver(1);
    EXPECT_EQ(mData.mGold, 100);

    int moves = 0, other = 0;
    RewardRouter::setOutOfMovesHandler(&moves, note("moves"));
    RewardRouter::clearOutOfMovesHandler(&other);
    EXPECT_TRUE(RewardRouter::hasOutOfMovesHandler());
    RewardRouter::clearOutOfMovesHandler(&moves);
    RewardRouter::deliver(2);
    EXPECT_EQ(mPaid, std::vector<std::string>{"new"});
}

TEST_F(RewardRouterTest, AHandlerMayCloseItsDialogWhilePaying) {
    int moves = 0;
    // The handler removes its own registration and still uses its captured `this` afterwards, so
    // the router must keep a running handler alive. The second delivery finds none and is dropped.
    RewardRouter::setOutOfMovesHandler(&moves, [this, &moves] {
        RewardRouter::clearOutOfMovesHandler(&moves);
        mPaid.push_back("moves");
    });
    RewardRouter::deliver(2);
    RewardRouter::deliver(2);
    EXPECT_EQ(mPaid, std::vector<std::string>{"moves"});
}

}  // namespace
