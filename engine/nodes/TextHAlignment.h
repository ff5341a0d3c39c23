#pragma once

namespace engine {

// Where each line of a text sits inside the text's box.
enum class TextHAlignment { LEFT, CENTER, RIGHT };

}  // namespace engine
