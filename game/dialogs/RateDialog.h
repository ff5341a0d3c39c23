#pragma once

#include "game/dialogs/Popup.h"

// Asks for a rating; the map decides when.
class RateDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "RateDlg.csb";

    static RateDialog* create();
    bool init() override;

    // Closes, remembers that the player chose to rate and takes them to the store page.
    void onRateClicked();

    engine::Node* mBtnClose = nullptr;
    engine::Node* mBtnRate = nullptr;
};
