/*
 * Previews a level with its number and goals, and leads from there into the play. The owner
 * supplies the next scene through mMakeLoadingScene, which is called only when play is tapped, so
 * no scene is made for a preview that is just closed.
 */
#include "game/dialogs/OpenLevelDialog.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/dialogs/DialogNodes.h"
#include "game/level/Level.h"

OpenLevelDialog* OpenLevelDialog::createWithLevel(Level* level) {
    auto* dialog = new OpenLevelDialog();
    if (!dialog->initWithLevel(level)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool OpenLevelDialog::initWithLevel(Level* level) {
    if (level == nullptr || !initWithMask(true, kMaskColor)) {
        return false;
    }
    mLevel = level;
    mRoot = dialognodes::addLayout(this, kLayoutFile);
    if (mRoot == nullptr) {
        return false;
    }
    using namespace dialognodes;
    engine::Node* title = find(mRoot, {"text_Level"});
    setText(title, "Level " + std::to_string(level->mLevelNumber));
    fitOnScreen(title);
    addGoalIcons(find(mRoot, {"targetsNode"}), level, false);

    engine::Node* closeButton = find(mRoot, {"btn_close"});
    bindClick(closeButton, [this] {
        playClickSound();
        close();
    });
    engine::Node* playButton = find(mRoot, {"btn_play"});
    bindClick(playButton, [this] { onClickPlay(); });
    fitOnScreen(closeButton);
    fitOnScreen(playButton);
    return true;
}

void OpenLevelDialog::onClickPlay() {
    // A second tap during the slide out would otherwise make another scene and start another fade.
    if (isClosing()) {
        return;
    }
    dialognodes::playClickSound();
    // close only starts the way out, so the dialog and its mMakeLoadingScene are still there for
    // the lines below. If that function returns null, the preview closes and the scene stays.
    close();
    if (mMakeLoadingScene) {
        if (engine::Scene* next = mMakeLoadingScene()) {
            engine::Director::getInstance()->replaceSceneWithFade(next, kPlayFadeDuration);
        }
    }
}
