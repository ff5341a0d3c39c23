/*
 * Clears the current host only if the destroyed one holds it.
 */
#include "game/shell/PlaySceneHost.h"

PlaySceneHost* PlaySceneHost::_current = nullptr;

PlaySceneHost::~PlaySceneHost() {
    if (_current == this) {
        _current = nullptr;
    }
}
