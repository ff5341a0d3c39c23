#pragma once

namespace engine {

// Keys the game reacts to. Backends map Escape and Backspace to BACK, and F5 to RELOAD (the
// designer's key that reads the level file and layouts again).
enum class KeyCode { NONE, BACK, ENTER, SPACE, LEFT, RIGHT, UP, DOWN, OTHER, RELOAD };

}  // namespace engine
