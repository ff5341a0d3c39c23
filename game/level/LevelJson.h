#pragma once

#include <rapidjson/document.h>

// Forgiving reads of level-file values: whatever is missing or of the wrong type reads as
// 0 or absent, so a damaged level still opens instead of tripping RapidJSON's asserts.
class LevelJson {
public:
    // The member `key` of `object`, or null when `object` is not an object or lacks it.
    static const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key);
    // Element `index` of `array`, or null when `array` is not an array or is too short.
    static const rapidjson::Value* element(const rapidjson::Value* array, int index);
    // The 32-bit integer in `value`, or 0 when it is null or not such an integer.
    static int toInt(const rapidjson::Value* value);
    static int readInt(const rapidjson::Value& object, const char* key);
    // Entry (row, col) of a grid stored as an array of row arrays.
    static int readGridEntry(const rapidjson::Value* grid, int row, int col);
};
