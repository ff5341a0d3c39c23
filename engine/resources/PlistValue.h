#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One value of a property list: the subset that sprite sheets use.
class PlistValue {
public:
    enum class Type { STRING, INTEGER, REAL, BOOLEAN, ARRAY, DICTIONARY };
    using Array = std::vector<PlistValue>;
    using Dictionary = std::map<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(int64_t i);
    static PlistValue makeReal(double d);
    static PlistValue makeBoolean(bool b);
    static PlistValue makeArray();
    static PlistValue makeDictionary();

    Type getType() const { return mType; }
    bool isString() const { return mType == Type::STRING; }
    bool isNumber() const { return mType == Type::INTEGER || mType == Type::REAL; }
    bool isBoolean() const { return mType == Type::BOOLEAN; }
    bool isArray() const { return mType == Type::ARRAY; }
    bool isDictionary() const { return mType == Type::DICTIONARY; }

    const std::string& asString() const { return mString; }
    // A real is truncated toward zero and clamped to the integer range.
    int64_t asInteger() const;
    double asReal() const { return mType == Type::INTEGER ? static_cast<double>(mInteger) : mReal; }
    bool asBoolean() const { return mBoolean; }
    const Array& asArray() const { return mArray; }
    Array& asArray() { return mArray; }
    const Dictionary& asDictionary() const { return mDictionary; }
    Dictionary& asDictionary() { return mDictionary; }

    // Member of a dictionary, or null when this is no dictionary or has no such key.
    const PlistValue* find(const std::string& key) const;

    static const char* typeName(Type type);

private:
    Type mType = Type::STRING;
    std::string mString;
    int64_t mInteger = 0;
    double mReal = 0;
    bool mBoolean = false;
    Array mArray;
    Dictionary mDictionary;
};

}  // namespace engine
