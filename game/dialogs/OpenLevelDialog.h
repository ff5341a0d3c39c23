#pragma once

#include <functional>

#include "game/dialogs/Popup.h"

namespace engine {
class Scene;
}
class Level;

// The level preview on the map: the level's number, its goals and the play button.
class OpenLevelDialog : public Popup {
    JM_REF_KIND(OpenLevelDialog, Popup);

public:
    static constexpr const char* kLayoutFile = "OpenLevelDlg.csb";
    static constexpr float kPlayFadeDuration = 0.3f;

    // The level must outlive the dialog. Autoreleased, or null.
    static OpenLevelDialog* createWithLevel(Level* level);
    bool initWithLevel(Level* level);

    // Closes the preview and fades over to the scene mMakeLoadingScene makes; the level to
    // play is already the level manager's current one.
    void onClickPlay();

    // Set by the map: makes the loading scene that leads into the play. Without it, play
    // only closes the preview.
    std::function<engine::Scene*()> mMakeLoadingScene;

    Level* mLevel = nullptr;  // not owned
    engine::Node* mRoot = nullptr;
};
