#pragma once

#include <string>

#include "game/dialogs/Popup.h"

// A title and a short message with an OK button; the shop tells the player with it why an
// offer is not available.
class MessageBoxDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "MessageBoxDlg.csb";

    static MessageBoxDialog* create();
    bool init() override;

    void setTitle(const std::string& text);
    void setMessage(const std::string& text);

    engine::Node* mLblTitle = nullptr;
    engine::Node* mLblText = nullptr;
};
