#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

// One value of the settings store. Strings and raw bytes both live in `bytes`.
struct StoreValue {
    enum class Type { INT, BOOL, FLOAT, STRING, DATA };

    Type type = Type::INT;
    int32_t i = 0;
    bool b = false;
    float f = 0;
    std::string bytes;

    static StoreValue ofInt(int32_t v) {
        StoreValue s;
        s.type = Type::INT;
        s.i = v;
        return s;
    }
    static StoreValue ofBool(bool v) {
        StoreValue s;
        s.type = Type::BOOL;
        s.b = v;
        return s;
    }
    static StoreValue ofFloat(float v) {
        StoreValue s;
        s.type = Type::FLOAT;
        s.f = v;
        return s;
    }
    static StoreValue ofString(std::string v) {
        StoreValue s;
        s.type = Type::STRING;
        s.bytes = std::move(v);
        return s;
    }
    static StoreValue ofData(std::string v) {
        StoreValue s;
        s.type = Type::DATA;
        s.bytes = std::move(v);
        return s;
    }

    // Same type and same content; floats compare by bit pattern so that a NaN equals
    // itself and 0 differs from -0, as they would on disk.
    bool operator==(const StoreValue& o) const;
    bool operator!=(const StoreValue& o) const { return !(*this == o); }
};

}  // namespace engine
