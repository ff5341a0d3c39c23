#pragma once

#include <string>

#include "game/shell/LevelSelectScene.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace screentest {

// The dialogs' running screen with a level file of `levelCount` small levels, and helpers to
// enter the level map as a player would.
class MapTest : public dialogtest::DialogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the level file with `count` copies of a small level.
    void useLevels(int count);
    // Builds the map and puts it on screen, entering without a transition.
    LevelSelectScene* enterMap();
    // The dialog of type T on the map, or null.
    template <typename T>
    T* dialogOnMap() const {
        if (mMap == nullptr) {
            return nullptr;
        }
        for (engine::Node* child : mMap->getChildren()) {
            if (auto* d = dynamic_cast<T*>(child)) {
                return d;
            }
        }
        return nullptr;
    }
    // The segment whose buttons start at level `first`, or null.
    BgSegment* segmentStartingAt(int first) const;

    LevelSelectScene* mMap = nullptr;
};

}  // namespace screentest
