/*
 * Keeps one handler each for the two reward kinds and runs the matching one when a reward arrives.
 * GGBridge queues deliver on the main thread; the slots have no lock, so registering and clearing
 * belong on that thread too. With no handler, shop coins go straight into GameData, while extra
 * moves are dropped.
 */
#include "game/bridge/RewardRouter.h"

#include <climits>
#include <cstdint>

#include "engine/base/Log.h"
#include "game/shell/GameData.h"

namespace {

struct Slot {
    // Only compared, never dereferenced.
    const void* owner = nullptr;
    RewardRouter::Handler handler;
};

Slot& shopSlot() {
    static Slot slot;
    return slot;
}

Slot& outOfMovesSlot() {
    static Slot slot;
    return slot;
}

void set(Slot& slot, const void* owner, RewardRouter::Handler handler) {
    slot.owner = owner;
    slot.handler = std::move(handler);
}

void clear(Slot& slot, const void* owner) {
    // A late clear from an old owner must not remove its successor: if B registers before A
    // clears, B's handler stays.
    if (slot.owner == owner) {
        slot.owner = nullptr;
        slot.handler = nullptr;
    }
}

// Runs a copy: the handler may close its dialog, which clears the slot under our feet.
void run(const Slot& slot) {
    RewardRouter::Handler handler = slot.handler;
    handler();
}

void payShopCoinsWithoutShop() {
    GameData* data = GameData::getInstance();
    if (data == nullptr) {
        engine::log("RewardRouter: no progress store; %d coins from a video are lost",
                    RewardRouter::kShopCoinsWithoutShop);
        return;
    }
    // Added in 64 bits so that a nearly full mGold cannot overflow; the result is then held
    // between 0 and INT_MAX.
    const int64_t sum = static_cast<int64_t>(data->mGold) + RewardRouter::kShopCoinsWithoutShop;
    data->mGold = sum < 0 ? 0 : (sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
}

}  // namespace

void RewardRouter::setShopHandler(const void* owner, Handler handler) {
    set(shopSlot(), owner, std::move(handler));
}

void RewardRouter::clearShopHandler(const void* owner) {
    clear(shopSlot(), owner);
}

void RewardRouter::setOutOfMovesHandler(const void* owner, Handler handler) {
    set(outOfMovesSlot(), owner, std::move(handler));
}

void RewardRouter::clearOutOfMovesHandler(const void* owner) {
    clear(outOfMovesSlot(), owner);
}

bool RewardRouter::hasShopHandler() {
    return static_cast<bool>(shopSlot().handler);
}

bool RewardRouter::hasOutOfMovesHandler() {
    return static_cast<bool>(outOfMovesSlot().handler);
}

void RewardRouter::deliver(int kind) {
    // A kind that matches neither constant is ignored.
    if (kind == kShopCoins) {
        if (hasShopHandler()) {
            run(shopSlot());
        } else {
            payShopCoinsWithoutShop();
        }
    } else if (kind == kExtraMoves) {
        if (hasOutOfMovesHandler()) {
            run(outOfMovesSlot());
        }
    }
}

void RewardRouter::reset() {
    // Empties both slots whoever owns them, unlike the clear methods.
    shopSlot() = Slot();
    outOfMovesSlot() = Slot();
}
