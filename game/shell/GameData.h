#pragma once

#include <cstdint>
#include <string>

#include "game/level/BoosterType.h"

namespace engine {
class UserDefault;
}
class WallClock;

// The player's progress and economy: level stars and best scores, the highest open level,
// coins, owned boosters, the rate-prompt state and the daily advertising allowances. All of
// it lives in the engine's settings store; the top level, the coins and the booster counts
// are also kept here because the map and the HUD read them all the time. One per process.
class GameData {
public:
    static constexpr int kBoosterTypeCount = 6;
    // Days reported before the rate prompt was ever shown: old enough to allow it.
    static constexpr int kDaysWithoutRatePrompt = 7;

    // The store, created and read on first use.
    static GameData* getInstance();
    // Deletes the store object (not the stored values); the next getInstance reads them
    // again.
    static void destroyInstance();

    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Reads the cached values from the engine's settings store, using the device clock.
    bool init();
    // The same over a given store and clock (tests move time with their own clock). Both
    // must outlive this object; false when one is missing.
    bool init(engine::UserDefault* store, const WallClock* clock);

    int getLevelStar(int level) const;
    void setLevelStar(int level, int stars);
    int getLevelMaxScore(int level) const;
    void setLevelMaxScore(int level, int score);
    void incTopLevel();
    // Records a won level: opens the next one when this was the top level and keeps the
    // better score and star count.
    void onLevelPass(int level, int score, int stars);

    int getLastRateAbsDays() const;
    void setRateAbsDays();
    bool isRateClickOk() const;
    void clickRateOk();

    static std::string getBoosterCountKey(BoosterType type);
    int getBoosterCount(BoosterType type) const;
    void saveBoosterCount(BoosterType type);
    void decBoosterCount(BoosterType type);
    void plusBoosterCount(BoosterType type, int n);

    int getTodayAvailableAds(int kind) const;
    void setTodayAdsClick(int kind);

    // Writes mGold under "gold" (no flush), first raising a negative balance to 0. For the
    // shop, the rewards and the play scene, which change mGold directly.
    void saveGold();
    // mGold += amount (negative to spend) without going below 0 or past the int range,
    // then saveGold.
    void addGold(int amount);

    // ---- the economy, in coins ----
    // The shop's offers by number: 0 an interstitial, 1 a rewarded video.
    static constexpr int kShopOfferCount = 2;
    static constexpr int kShopOfferCoins[kShopOfferCount] = {10, 50};
    // Advertising kinds of the daily allowances: the shop's two offers and the daily reward.
    static constexpr int kAdsInterstitialOffer = 0;
    static constexpr int kAdsVideoOffer = 1;
    static constexpr int kAdsDailyReward = 3;
    // Five more moves when a level runs out of them.
    static constexpr int kExtraMovesPrice = 25;
    // Three of a booster, indexed by BoosterType; the balance must be greater than the price.
    static constexpr int kBoosterPrices[kBoosterTypeCount] = {0, 18, 27, 27, 36, 40};
    static constexpr int kBoostersPerPurchase = 3;
    // What a won level's stars are worth; a win pays the value of the stars now less the
    // value of the best stars before, when that is positive.
    static constexpr int kStarValues[4] = {0, 2, 6, 12};
    static int getWinReward(int starsNow, int bestStarsBefore);

    // Read and written directly by the map, the play scene and the shop; whoever changes
    // them writes them back ("toplevel" through incTopLevel, "gold" through saveGold).
    int mTopLevel = 1;
    int mGold = 0;

private:
    static GameData* _instance;

    static bool isBoosterType(BoosterType type);
    static int dailyAdsLimit(int kind);
    // A cached count read at start-up: a value below `lowest` can only come from a damaged
    // or edited store, so it is reported and replaced by `lowest`.
    int readAtLeast(const char* key, int defaultValue, int lowest) const;

    engine::UserDefault* mStore = nullptr;
    int mBoosterCount[kBoosterTypeCount] = {};
    const WallClock* mClock = nullptr;
};
