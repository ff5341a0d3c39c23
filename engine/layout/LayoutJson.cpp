/*
 * Checks JSON values one at a time and converts them to engine types, keeping a readable path for
 * error messages. The path helpers build that path as the caller descends, and failures end in
 * fail(), which joins path and message and returns false so that a reader can return its result
 * directly. checkObject is meant to run on an object before its members are looked up with find()
 * and handed to a reader. The readers hold no state and write their output last, after the checks
 * have passed.
 */
#include "engine/layout/LayoutJson.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Numbers beyond this are typing slips, and would overflow the int and float maths after.
constexpr double kLargestCoordinate = 1e7;

// IsNumber comes first because GetDouble may not be called on other JSON types. The limit is
// inclusive on both sides: 10000000 passes and 10000001 does not.
bool isFiniteNumber(const rapidjson::Value& v) {
    return v.IsNumber() && std::isfinite(v.GetDouble()) &&
           std::fabs(v.GetDouble()) <= kLargestCoordinate;
}

}  // namespace

// An empty path stands for the top of the file, so member("", "version") gives "version", while
// member("root", "type") gives "root.type".
std::string LayoutJson::member(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}

std::string LayoutJson::element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

bool LayoutJson::fail(const std::string& path, const std::string& message, std::string* error) {
    *error = path.empty() ? message : path + ": " + message;
    return false;
}

bool LayoutJson::checkObject(const Value& v, const std::string& path,
                             const std::vector<const char*>& allowed, std::string* error) {
    if (!v.IsObject()) {
        return fail(path, "expected an object", error);
    }
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        const char* key = it->name.GetString();
        // Compares with the members before this one, so the second of two equal keys is reported.
        // It runs before the '_' test, so a repeated "_note" is refused as well.
        for (auto other = v.MemberBegin(); other != it; ++other) {
            if (std::strcmp(other->name.GetString(), key) == 0) {
                return fail(member(path, key), "key given twice", error);
            }
        }
        if (key[0] == '_') {
            continue;
        }
        bool known = false;
        for (const char* a : allowed) {
            known = known || std::strcmp(a, key) == 0;
        }
        if (!known) {
            std::string list;
            for (const char* a : allowed) {
                list += list.empty() ? "" : ", ";
                list += a;
            }
            return fail(member(path, key), "unknown key (allowed here: " + list + ")", error);
        }
    }
    return true;
}

// The object must be a JSON object. The result points into the document and lives no longer than
// it does; null means the key is absent, not that its value is null.
const LayoutJson::Value* LayoutJson::find(const Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool LayoutJson::readString(const Value& v, const std::string& path, std::string* out,
                            std::string* error) {
    if (!v.IsString()) {
        return fail(path, "expected a string", error);
    }
    *out = std::string(v.GetString(), v.GetStringLength());
    return true;
}

bool LayoutJson::readBool(const Value& v, const std::string& path, bool* out, std::string* error) {
    if (!v.IsBool()) {
        return fail(path, "expected true or false", error);
    }
    *out = v.GetBool();
    return true;
}

bool LayoutJson::readInt(const Value& v, const std::string& path, int* out, std::string* error) {
    return readIntInRange(v, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                          out, error);
}

bool LayoutJson::readIntInRange(const Value& v, const std::string& path, int low, int high,
                                int* out, std::string* error) {
    // IsInt is false for 5.0, which is stored as a double, and for 3000000000, which does not fit
    // an int. kLargestCoordinate does not apply to whole numbers read here.
    if (!v.IsInt()) {
        return fail(path, "expected a whole number", error);
    }
    const int i = v.GetInt();
    if (i < low || i > high) {
        return fail(path,
                    "expected a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", got " + std::to_string(i),
                    error);
    }
    *out = i;
    return true;
}

bool LayoutJson::readNumber(const Value& v, const std::string& path, float* out,
                            std::string* error) {
    if (!isFiniteNumber(v)) {
        return fail(path, "expected a number", error);
    }
    *out = static_cast<float>(v.GetDouble());
    return true;
}

bool LayoutJson::readNumberInRange(const Value& v, const std::string& path, float low, float high,
                                   float* out, std::string* error) {
    // Read into a local first, so a number outside the range does not reach the output.
    float f = 0;
    if (!readNumber(v, path, &f, error)) {
        return false;
    }
    if (f < low || f > high) {
        // The fixed text takes 33 characters and %g gives at most 12 for a float, as in
        // -1.17549e-38, so 69 plus the terminator fits.
        char message[96];
        std::snprintf(message, sizeof(message), "expected a number from %g to %g, got %g",
                      static_cast<double>(low), static_cast<double>(high), static_cast<double>(f));
        return fail(path, message, error);
    }
    *out = f;
    return true;
}

bool LayoutJson::readVec2(const Value& v, const std::string& path, Vec2* out, std::string* error) {
    if (!v.IsArray() || v.Size() != 2 || !isFiniteNumber(v[0]) || !isFiniteNumber(v[1])) {
        return fail(path, "expected [x, y] with two numbers", error);
    }
    *out = Vec2(static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble()));
    return true;
}

bool LayoutJson::readScale(const Value& v, const std::string& path, Vec2* out, std::string* error) {
    // One number sets both axes: 2 becomes (2, 2), the same as [2, 2].
    if (isFiniteNumber(v)) {
        const float s = static_cast<float>(v.GetDouble());
        *out = Vec2(s, s);
        return true;
    }
    if (!v.IsArray() || v.Size() != 2 || !isFiniteNumber(v[0]) || !isFiniteNumber(v[1])) {
        return fail(path, "expected a number or [sx, sy] with two numbers", error);
    }
    *out = Vec2(static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble()));
    return true;
}

bool LayoutJson::readColor(const Value& v, const std::string& path, Color3B* out,
                           std::string* error) {
    if (!v.IsArray() || v.Size() != 3) {
        return fail(path, "expected [r, g, b] with three whole numbers from 0 to 255", error);
    }
    uint8_t c[3];
    for (unsigned i = 0; i < 3; ++i) {
        // The range is tested before narrowing, since 256 cast to uint8_t would become 0.
        if (!v[i].IsInt() || v[i].GetInt() < 0 || v[i].GetInt() > 255) {
            return fail(path, "expected [r, g, b] with three whole numbers from 0 to 255", error);
        }
        c[i] = static_cast<uint8_t>(v[i].GetInt());
    }
    *out = Color3B(c[0], c[1], c[2]);
    return true;
}

bool LayoutJson::readImage(const Value& v, const std::string& path, ImageSource* out,
                           std::string* error) {
    if (!checkObject(v, path, {"file", "frame"}, error)) {
        return false;
    }
    const Value* file = find(v, "file");
    const Value* frame = find(v, "frame");
    // True when both keys are present and when both are absent, so {} and an object with both get
    // the same message.
    if ((file != nullptr) == (frame != nullptr)) {
        return fail(path, "expected exactly one of \"file\" or \"frame\"", error);
    }
    ImageSource source;
    source.kind = file ? ImageSource::Kind::FILE : ImageSource::Kind::FRAME;
    const std::string keyPath = member(path, file ? "file" : "frame");
    if (!readString(file ? *file : *frame, keyPath, &source.name, error)) {
        return false;
    }
    if (source.name.empty()) {
        return fail(keyPath, "the image name is empty", error);
    }
    *out = std::move(source);
    return true;
}

}  // namespace engine
