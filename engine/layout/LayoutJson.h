#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/layout/ImageSource.h"

namespace engine {

// Typed reads of layout JSON values. Every reader takes the value's path in the file
// ("root.children[2].position") and, on failure, sets `error` to "<path>: <what is wrong>"
// and returns false, leaving the output untouched.
class LayoutJson {
public:
    using Value = rapidjson::Value;

    static std::string member(const std::string& path, const char* key);
    static std::string element(const std::string& path, size_t index);

    // An object whose keys are all in `allowed` (or start with '_'), none repeated.
    static bool checkObject(const Value& v, const std::string& path,
                            const std::vector<const char*>& allowed, std::string* error);
    static const Value* find(const Value& object, const char* key);

    static bool readString(const Value& v, const std::string& path, std::string* out,
                           std::string* error);
    static bool readBool(const Value& v, const std::string& path, bool* out, std::string* error);
    static bool readInt(const Value& v, const std::string& path, int* out, std::string* error);
    static bool readIntInRange(const Value& v, const std::string& path, int low, int high, int* out,
                               std::string* error);
    static bool readNumber(const Value& v, const std::string& path, float* out, std::string* error);
    static bool readNumberInRange(const Value& v, const std::string& path, float low, float high,
                                  float* out, std::string* error);
    // [x, y].
    static bool readVec2(const Value& v, const std::string& path, Vec2* out, std::string* error);
    // [x, y] or one number for both.
    static bool readScale(const Value& v, const std::string& path, Vec2* out, std::string* error);
    static bool readColor(const Value& v, const std::string& path, Color3B* out,
                          std::string* error);
    // {"file": "..."} or {"frame": "..."}.
    static bool readImage(const Value& v, const std::string& path, ImageSource* out,
                          std::string* error);

    static bool fail(const std::string& path, const std::string& message, std::string* error);
};

}  // namespace engine
