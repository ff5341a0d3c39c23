#pragma once

// The level map. Until it is built only the flag the play scene leaves for it lives here.
class LevelSelectScene {
public:
    // The player left a won level that was the newest open one: the map walks its marker on
    // to the level just opened.
    static bool _topLevelSuccesed;
};
