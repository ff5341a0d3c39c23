#pragma once

#include "game/dialogs/Popup.h"

class Level;

// Out of moves: five more for 25 coins or for a rewarded video. Shows the goals still
// open. Whether the moves were bought (mBought) is read by the play scene's close callback.
class GameMove5Dialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "GameLoseMoveDlg.csb";
    static constexpr float kCentreX = 384;
    static constexpr int kShopZOrder = 1000;

    // The level must outlive the dialog. Autoreleased, or null.
    static GameMove5Dialog* createWithLevel(Level* level);
    GameMove5Dialog();
    ~GameMove5Dialog() override;
    bool initWithLevel(Level* level);

    void onVideoClicked();
    void onCoinClicked();
    // The video's reward arrived: the moves are granted and the dialog closes.
    void onRewardedVideoFinish();

    void onEnter() override;
    void onExit() override;

    // The out-of-moves dialog currently alive, or null.
    static GameMove5Dialog* _instance;

    engine::Node* mBtnVideo = nullptr;
    engine::Node* mBtnCoin = nullptr;
    engine::Node* mBtnClose = nullptr;
    bool mBought = false;
};
