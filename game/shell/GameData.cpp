/*
 * Player progress is kept here on top of a key-value store. The top level, gold and booster stocks
 * are read once by init and then served from members, which are written back when they change;
 * stars, scores, the rate prompt and the advertising allowance are read from the store on each
 * call. Dates come from the injected clock, so init must succeed before anything else is used.
 */
#include "game/shell/GameData.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "game/shell/SystemWallClock.h"

namespace {

// These names are the storage format: after a rename, values saved under the old key would no
// longer be found.
constexpr const char* kTopLevelKey = "toplevel";
constexpr const char* kGoldKey = "gold";
constexpr const char* kTimeRateKey = "time_rate";
constexpr const char* kRateOkKey = "rateok";
constexpr int kDefaultTopLevel = 1;
constexpr int kDefaultGold = 50;
constexpr int kDefaultBoosterCount = 3;
constexpr int kMaxStars = 3;
constexpr int64_t kSecondsPerDay = 86400;
// Consecutive local midnights are 23 to 25 hours apart around daylight-saving changes, so
// "a full 24 hours later" would miss the day after the clocks go forward. Half a day
// separates two calendar days in every zone while ignoring small clock corrections.
constexpr int64_t kNewDayAfter = kSecondsPerDay / 2;

// Prefix "star" and level 7 give "star7".
std::string levelKey(const char* prefix, int level) {
    return prefix + std::to_string(level);
}

std::string adsKey(const char* prefix, int kind) {
    return prefix + std::to_string(kind);
}

std::string storeName(const engine::UserDefault* store) {
    const std::string& path = store->getStorePath();
    return path.empty() ? std::string("the in-memory settings store") : "'" + path + "'";
}

}  // namespace

GameData* GameData::_instance = nullptr;

GameData* GameData::getInstance() {
    if (_instance == nullptr) {
        // The constructor itself sets _instance. If init fails, the destructor clears it again, so
        // the next call makes a fresh attempt.
        auto* data = new GameData();
        if (!data->init()) {
            delete data;
            return nullptr;
        }
    }
    return _instance;
}

void GameData::destroyInstance() {
    delete _instance;
}

GameData::GameData() {
    _instance = this;
}

GameData::~GameData() {
    // A later object may have taken over _instance, and destroying an older one must not clear it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool GameData::init() {
    return init(engine::UserDefault::getInstance(), SystemWallClock::getInstance());
}

bool GameData::init(engine::UserDefault* store, const WallClock* clock) {
    // Checked before any member is set, since the reads below go through the store at once.
    if (store == nullptr || clock == nullptr) {
        return false;
    }
    mStore = store;
    mClock = clock;
    mTopLevel = readAtLeast(kTopLevelKey, kDefaultTopLevel, 1);
    mGold = readAtLeast(kGoldKey, kDefaultGold, 0);
    for (int t = 0; t < kBoosterTypeCount; ++t) {
        mBoosterCount[t] = readAtLeast(getBoosterCountKey(static_cast<BoosterType>(t)).c_str(),
                                       kDefaultBoosterCount, 0);
    }
    return true;
}

// A missing key gives the default, while a stored value below the limit gives the limit: gold of
// -20 is logged and read as 0. The store itself is not corrected here.
int GameData::readAtLeast(const char* key, int defaultValue, int lowest) const {
    const int value = mStore->getIntegerForKey(key, defaultValue);
    if (value >= lowest) {
        return value;
    }
    engine::log("GameData: %s: key \"%s\" holds %d, below %d; using %d", storeName(mStore).c_str(),
                key, value, lowest, lowest);
    return lowest;
}

// ---- levels ----------------------------------------------------------------------------

int GameData::getLevelStar(int level) const {
    return mStore->getIntegerForKey(levelKey("star", level), 0);
}

void GameData::setLevelStar(int level, int stars) {
    // Stars are kept within 0 to 3, so 5 is stored as 3 and -1 as 0.
    const int clamped = stars < 0 ? 0 : (stars > kMaxStars ? kMaxStars : stars);
    mStore->setIntegerForKey(levelKey("star", level), clamped);
    mStore->flush();
}

int GameData::getLevelMaxScore(int level) const {
    return mStore->getIntegerForKey(levelKey("score", level), 0);
}

void GameData::setLevelMaxScore(int level, int score) {
    mStore->setIntegerForKey(levelKey("score", level), score);
    mStore->flush();
}

void GameData::incTopLevel() {
    // Adding 1 to INT_MAX would be signed overflow, so the top level stops there.
    if (mTopLevel == INT_MAX) {
        return;
    }
    mTopLevel += 1;
    mStore->setIntegerForKey(kTopLevelKey, mTopLevel);
    mStore->flush();
}

// Passing the top level opens the next one; replaying level 3 while the top level is 8 opens
// nothing. Best score and best stars are compared separately, so one run can improve either
// without the other.
void GameData::onLevelPass(int level, int score, int stars) {
    if (level == mTopLevel) {
        incTopLevel();
    }
    if (getLevelMaxScore(level) < score) {
        setLevelMaxScore(level, score);
    }
    if (getLevelStar(level) < stars) {
        setLevelStar(level, stars);
    }
    mStore->flush();
}

// ---- rate prompt -----------------------------------------------------------------------

int GameData::getLastRateAbsDays() const {
    const std::vector<uint8_t> bytes = mStore->getDataForKey(kTimeRateKey);
    if (bytes.empty()) {
        return kDaysWithoutRatePrompt;
    }
    int64_t shownAt = 0;
    // Fewer bytes than an int64_t would make the memcpy below read past the end of the data. Extra
    // bytes are ignored.
    if (bytes.size() < sizeof shownAt) {
        engine::log("GameData: %s: key \"%s\" holds %zu bytes instead of %zu; taken as never shown",
                    storeName(mStore).c_str(), kTimeRateKey, bytes.size(), sizeof shownAt);
        return kDaysWithoutRatePrompt;
    }
    // Machine byte order, as setRateAbsDays wrote it.
    std::memcpy(&shownAt, bytes.data(), sizeof shownAt);
    int64_t elapsed = 0;
    // A corrupt stored time can lie so far from now that the plain subtraction would overflow.
    if (__builtin_sub_overflow(mClock->now(), shownAt, &elapsed)) {
        engine::log("GameData: %s: key \"%s\" holds an impossible time; taken as never shown",
                    storeName(mStore).c_str(), kTimeRateKey);
        return kDaysWithoutRatePrompt;
    }
    // Whole days, rounded toward zero: 86399 seconds give 0 and 172800 give 2. The result is
    // negative when the stored time lies more than a day ahead of the clock.
    const int64_t days = elapsed / kSecondsPerDay;
    if (days > INT_MAX) {
        return INT_MAX;
    }
    if (days < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(days);
}

void GameData::setRateAbsDays() {
    const int64_t now = mClock->now();
    mStore->setDataForKey(kTimeRateKey, &now, sizeof now);
}

bool GameData::isRateClickOk() const {
    return mStore->getBoolForKey(kRateOkKey, false);
}

void GameData::clickRateOk() {
    mStore->setBoolForKey(kRateOkKey, true);
}

// ---- boosters --------------------------------------------------------------------------

bool GameData::isBoosterType(BoosterType type) {
    // The type is used as an index into mBoosterCount, so the public booster methods check it here
    // first.
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kBoosterTypeCount;
}

std::string GameData::getBoosterCountKey(BoosterType type) {
    return "Booster" + std::to_string(static_cast<int>(type));
}

int GameData::getBoosterCount(BoosterType type) const {
    if (!isBoosterType(type)) {
        return 0;
    }
    const int count = mBoosterCount[type];
    return count < 0 ? 0 : count;
}

void GameData::saveBoosterCount(BoosterType type) {
    if (!isBoosterType(type)) {
        return;
    }
    mStore->setIntegerForKey(getBoosterCountKey(type), mBoosterCount[type]);
    mStore->flush();
}

void GameData::decBoosterCount(BoosterType type) {
    // A stock of 0 stays at 0 and nothing is written.
    if (!isBoosterType(type) || mBoosterCount[type] <= 0) {
        return;
    }
    mBoosterCount[type] -= 1;
    saveBoosterCount(type);
}

void GameData::plusBoosterCount(BoosterType type, int n) {
    // Zero and negative amounts are ignored, so this call cannot lower a stock.
    if (!isBoosterType(type) || n <= 0) {
        return;
    }
    // A stock at the top of the range stays full rather than wrapping to nothing.
    const int64_t sum = static_cast<int64_t>(getBoosterCount(type)) + n;
    mBoosterCount[type] = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    saveBoosterCount(type);
}

// ---- daily advertising allowance -------------------------------------------------------

int GameData::dailyAdsLimit(int kind) {
    // Kinds 0 and 1 allow five a day, any other kind one.
    return kind == 0 || kind == 1 ? 5 : 1;
}

int GameData::getTodayAvailableAds(int kind) const {
    const int limit = dailyAdsLimit(kind);
    const int lastDay = mStore->getIntegerForKey(adsKey("DailyAds_", kind), 0);
    // The key holds the local midnight of the last click in seconds; 0, also the value for a
    // missing key, means no click yet.
    if (lastDay <= 0) {
        return limit;
    }
    const int64_t today = mClock->localMidnight(mClock->now());
    // On the same day the difference is 0 and the stored remainder counts. After a 23-hour day it
    // is 82800, above 43200, and the full limit is back. A clock set back gives a negative
    // difference and keeps the remainder.
    if (today - lastDay > kNewDayAfter) {
        return limit;
    }
    const int left = mStore->getIntegerForKey(adsKey("DailyTotalAds_", kind), 0);
    return left < 0 ? 0 : left;
}

void GameData::setTodayAdsClick(int kind) {
    // Read before the day key is overwritten; afterwards an old remainder would pass for today's.
    // The first click of a day on kind 0 finds 5 and stores 4.
    const int available = getTodayAvailableAds(kind);
    const int64_t today = mClock->localMidnight(mClock->now());
    // The key holds a 32-bit integer; stored files depend on that.
    mStore->setIntegerForKey(adsKey("DailyAds_", kind), static_cast<int>(today));
    // With nothing left this stores -1, which getTodayAvailableAds reads as 0.
    mStore->setIntegerForKey(adsKey("DailyTotalAds_", kind), available - 1);
}

// ---- coins -----------------------------------------------------------------------------

void GameData::addGold(int amount) {
    // The wider sum cannot overflow, and the result is held between 0 and INT_MAX. A negative
    // amount spends: 30 gold and -50 leave 0.
    const long long sum = static_cast<long long>(mGold) + amount;
    mGold = static_cast<int>(std::min<long long>(std::max<long long>(sum, 0), INT_MAX));
    saveGold();
}

int GameData::getWinReward(int starsNow, int bestStarsBefore) {
    // The star count is clamped to 0 to 3 before it indexes kStarValues, so the table needs four
    // entries.
    auto value = [](int stars) { return kStarValues[std::min(std::max(stars, 0), 3)]; };
    // Only the gain over the earlier best is paid: matching the old star count gives 0, and the
    // reward is never negative.
    return std::max(value(starsNow) - value(bestStarsBefore), 0);
}

void GameData::saveGold() {
    if (mGold < 0) {
        mGold = 0;
    }
    mStore->setIntegerForKey(kGoldKey, mGold);
}
