/*
 * Builds tagged values and reads them back. Each make function sets the type tag and at most one
 * payload field, leaving the others at their defaults, so an accessor of the wrong kind yields a
 * default, such as 0 or an empty string. Arrays and dictionaries start empty and are filled
 * through the non-const accessors.
 */
#include "engine/resources/PlistValue.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.mType = Type::STRING;
    v.mString = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t i) {
    PlistValue v;
    v.mType = Type::INTEGER;
    v.mInteger = i;
    return v;
}

PlistValue PlistValue::makeReal(double d) {
    PlistValue v;
    v.mType = Type::REAL;
    v.mReal = d;
    return v;
}

PlistValue PlistValue::makeBoolean(bool b) {
    PlistValue v;
    v.mType = Type::BOOLEAN;
    v.mBoolean = b;
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.mType = Type::ARRAY;
    return v;
}

PlistValue PlistValue::makeDictionary() {
    PlistValue v;
    v.mType = Type::DICTIONARY;
    return v;
}

int64_t PlistValue::asInteger() const {
    if (mType != Type::REAL) {
        return mInteger;
    }
    // 2^63 is exact in a double; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // NaN fails both comparisons below, so it must be caught before the cast, which is undefined
    // for it.
    if (std::isnan(mReal)) {
        return 0;
    }
    if (mReal >= limit) {
        return std::numeric_limits<int64_t>::max();
    }
    // Exactly -2^63 fits, hence the strict comparison here against `>=` above; -2.7 reaches the
    // cast and gives -2.
    if (mReal < -limit) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(mReal);
}

const PlistValue* PlistValue::find(const std::string& key) const {
    if (mType != Type::DICTIONARY) {
        return nullptr;
    }
    auto it = mDictionary.find(key);
    return it == mDictionary.end() ? nullptr : &it->second;
}

const char* PlistValue::typeName(Type type) {
    switch (type) {
        case Type::STRING:
            return "string";
        case Type::INTEGER:
            return "integer";
        case Type::REAL:
            return "real";
        case Type::BOOLEAN:
            return "boolean";
        case Type::ARRAY:
            return "array";
        case Type::DICTIONARY:
            return "dict";
    }
    return "value";
}

}  // namespace engine
