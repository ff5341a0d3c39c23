#pragma once

namespace engine {

// Keys the game reacts to. Backends map Escape and Backspace to BACK.
enum class KeyCode { NONE, BACK, ENTER, SPACE, LEFT, RIGHT, UP, DOWN, OTHER };

}  // namespace engine
