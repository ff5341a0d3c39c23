#pragma once

#include <functional>

// Where a rewarded video's prize goes once it has reached the main thread. The dialogs that
// can pay a reward register a handler while they are open and unregister it when they
// close; the bridge never needs to know their classes:
//
//   ShopDialog (opened)          RewardRouter::setShopHandler(this, [this] { rewardedVideoFinish();
//   }); ShopDialog (closed/exited)   RewardRouter::clearShopHandler(this); GameMove5Dialog (opened)
//   RewardRouter::setOutOfMovesHandler(this, [this] { onRewardedVideoFinish(); }); GameMove5Dialog
//   (closed)     RewardRouter::clearOutOfMovesHandler(this);
//
// Kind 1 (shop coins): the shop's handler when one is registered; otherwise mGold += 50
// (a result below 0 becomes 0, a sum beyond the int range stays at its top) without writing
// it: the next write of the balance stores it.
// Kind 2 (extra moves): the out-of-moves dialog's handler, or nothing.
// Any other kind: nothing.
//
// Main thread only: handlers are registered by dialogs and deliver() runs from the task
// GGBridge queues on the main thread. The router holds handlers, never the dialogs; an
// owner must clear its handler before it is destroyed.
class RewardRouter {
public:
    static constexpr int kShopCoins = 1;
    static constexpr int kExtraMoves = 2;
    static constexpr int kShopCoinsWithoutShop = 50;

    using Handler = std::function<void()>;

    // A newer registration replaces an older one (the owner that opened last wins).
    static void setShopHandler(const void* owner, Handler handler);
    // Clears only when `owner` is the one registered, so a dialog closing late cannot
    // unhook a newer one.
    static void clearShopHandler(const void* owner);
    static void setOutOfMovesHandler(const void* owner, Handler handler);
    static void clearOutOfMovesHandler(const void* owner);

    static bool hasShopHandler();
    static bool hasOutOfMovesHandler();

    // Pays a reward of `kind` as described above.
    static void deliver(int kind);

    // For tests: forgets both handlers.
    static void reset();
};
