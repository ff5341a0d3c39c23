#pragma once

#include <string>

namespace engine {

// Where a layout takes a picture from: a whole image file or a frame of a loaded sheet.
struct ImageSource {
    enum class Kind { NONE, FILE, FRAME };

    Kind kind = Kind::NONE;
    std::string name;

    bool isSet() const { return kind != Kind::NONE; }
    bool operator==(const ImageSource& o) const { return kind == o.kind && name == o.name; }
};

}  // namespace engine
