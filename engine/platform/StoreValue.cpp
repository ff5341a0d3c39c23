/*
 * Compares two values by type and then by the one field that type uses, so whatever the other
 * fields hold makes no difference.
 */
#include "engine/platform/StoreValue.h"

#include <cstring>

namespace engine {

bool StoreValue::operator==(const StoreValue& o) const {
    if (type != o.type) {
        return false;
    }
    switch (type) {
        case Type::INT:
            return i == o.i;
        case Type::BOOL:
            return b == o.b;
        case Type::FLOAT:
            return std::memcmp(&f, &o.f, sizeof f) == 0;
        case Type::STRING:
        case Type::DATA:
            return bytes == o.bytes;
    }
    return false;
}

}  // namespace engine
