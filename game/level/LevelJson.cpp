/*
 * Builds small look-ups on RapidJSON that can be nested without checks in between: findMember and
 * element answer a miss with null, and element and toInt accept that null.
 */
#include "game/level/LevelJson.h"

const rapidjson::Value* LevelJson::findMember(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        return nullptr;
    }
    // Points into the document, so it is valid only while the document keeps this value.
    return &it->value;
}

const rapidjson::Value* LevelJson::element(const rapidjson::Value* array, int index) {
    if (array == nullptr || !array->IsArray() || index < 0 ||
        static_cast<rapidjson::SizeType>(index) >= array->Size()) {
        return nullptr;
    }
    return &(*array)[static_cast<rapidjson::SizeType>(index)];
}

int LevelJson::toInt(const rapidjson::Value* value) {
    // IsInt refuses 2.0 and 3000000000 alike, so both read as 0.
    if (value == nullptr || !value->IsInt()) {
        return 0;
    }
    return value->GetInt();
}

int LevelJson::readInt(const rapidjson::Value& object, const char* key) {
    return toInt(findMember(object, key));
}

int LevelJson::readGridEntry(const rapidjson::Value* grid, int row, int col) {
    return toInt(element(element(grid, row), col));
}
