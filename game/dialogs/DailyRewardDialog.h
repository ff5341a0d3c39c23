#pragma once

#include "game/dialogs/Popup.h"

// The free booster of the day, granted as soon as the dialog is built (whatever button
// closes it).
class DailyRewardDialog : public Popup {
    JM_REF_KIND(DailyRewardDialog, Popup);

public:
    static constexpr const char* kLayoutFile = "MessageRewardDlg.csb";
    static constexpr const char* kPictureFormat = "images/plist/boost/%s.png";
    static constexpr int kRewardCount = 5;
    // Entry i shows the booster type i + 1.
    static const char* const kRewardPictures[kRewardCount];
    static constexpr int kDrawMin = 1;
    static constexpr int kDrawMax = 9999;

    // Draws the reward from the engine's random engine. Autoreleased, or null.
    static DailyRewardDialog* create();
    // With a given draw d (1 to 9999): the reward is entry d mod 5.
    static DailyRewardDialog* createWithDraw(int d);
    bool initWithDraw(int d);

    // The picture frame of reward entry i.
    static std::string pictureFrame(int i);
};
