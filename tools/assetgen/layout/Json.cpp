/*
 * Builds JSON values as a tree and prints them as text. The static makers set the kind, push and
 * set fill arrays and objects, and write walks the tree through writeTo, which calls itself for
 * nested values and asks isFlat whether a container fits on one line. The kind decides which
 * members are printed, and push and set do not check it, so a container must start from array() or
 * object().
 */
#include "tools/assetgen/layout/Json.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as it is. The unsigned loop
// variable matters here: as negative chars those bytes would pass the c < 0x20 test and be
// escaped.
void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Three decimals are finer than a pixel and than any easing step; trailing zeros go so that
// 0.500 reads 0.5, and an integral value reads as an integer (never "-0").
std::string formatReal(double d) {
    // Rounding comes before the tests, so 2.9996 becomes 3 and prints as an integer, while -0.0004
    // becomes negative zero, which compares equal to 0 and prints as "0".
    double rounded = std::round(d * 1000.0) / 1000.0;
    if (rounded == 0) {
        return "0";
    }
    char buf[64];
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(rounded));
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.3f", rounded);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    return s;
}

}  // namespace

Json Json::boolean(bool b) {
    Json j;
    j.mKind = Kind::Bool;
    j.mNumber = b ? 1 : 0;
    return j;
}

Json Json::integer(long long i) {
    Json j;
    j.mKind = Kind::Int;
    // Integers share the double used for reals, so they are exact up to 2^53 in magnitude.
    j.mNumber = static_cast<double>(i);
    return j;
}

Json Json::real(double d) {
    Json j;
    j.mKind = Kind::Real;
    j.mNumber = d;
    return j;
}

Json Json::string(std::string s) {
    Json j;
    j.mKind = Kind::String;
    j.mText = std::move(s);
    return j;
}

Json Json::array() {
    Json j;
    j.mKind = Kind::Array;
    return j;
}

Json Json::object() {
    Json j;
    j.mKind = Kind::Object;
    return j;
}

Json Json::pair(double a, double b) {
    Json j = array();
    j.push(real(a));
    j.push(real(b));
    return j;
}

Json Json::rgb(int r, int g, int b) {
    Json j = array();
    j.push(integer(r));
    j.push(integer(g));
    j.push(integer(b));
    return j;
}

// The returned reference points into the vector, so a later push to the same array may invalidate
// it.
Json& Json::push(Json v) {
    mItems.push_back(std::move(v));
    return mItems.back();
}

// A linear search keeps keys unique and in the order they were first set. The returned reference
// may become invalid once another new key is added.
Json& Json::set(const std::string& key, Json v) {
    for (auto& f : mFields) {
        if (f.first == key) {
            f.second = std::move(v);
            return f.second;
        }
    }
    mFields.emplace_back(key, std::move(v));
    return mFields.back().second;
}

// Returns null when the key is absent, which includes any value that has had no fields set. The
// pointer has the same limited life as the reference from set.
const Json* Json::find(const std::string& key) const {
    for (const auto& f : mFields) {
        if (f.first == key) {
            return &f.second;
        }
    }
    return nullptr;
}

Json* Json::find(const std::string& key) {
    for (auto& f : mFields) {
        if (f.first == key) {
            return &f.second;
        }
    }
    return nullptr;
}

std::string Json::write() const {
    std::string out;
    writeTo(out, 0);
    out += '\n';
    return out;
}

// Short arrays of plain values ([x, y], colours) and small flat objects (keys, clips, image
// sources) stay on one line, which keeps the files readable for people.
bool Json::isFlat() const {
    if (mKind == Kind::Array) {
        if (mItems.size() > 4) {
            return false;
        }
        for (const Json& v : mItems) {
            if (v.mKind == Kind::Array || v.mKind == Kind::Object) {
                return false;
            }
        }
        return true;
    }
    if (mKind == Kind::Object) {
        if (mFields.size() > 4) {
            return false;
        }
        for (const auto& f : mFields) {
            if (f.second.mKind == Kind::Object ||
                (f.second.mKind == Kind::Array && !f.second.isFlat())) {
                return false;
            }
        }
        return true;
    }
    return true;
}

// indent is the depth in spaces of the line this value starts on; entries go two deeper and the
// closing bracket returns to it. The caller has already written whatever precedes the value on
// that line.
void Json::writeTo(std::string& out, int indent) const {
    switch (mKind) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
            out += mNumber != 0 ? "true" : "false";
            return;
        case Kind::Int: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(mNumber));
            out += buf;
            return;
        }
        case Kind::Real:
            out += formatReal(mNumber);
            return;
        case Kind::String:
            writeString(out, mText);
            return;
        case Kind::Array:
        case Kind::Object:
            break;
    }
    const bool array = mKind == Kind::Array;
    const size_t count = array ? mItems.size() : mFields.size();
    // Empty containers are finished here, otherwise the code below would put blanks between the
    // brackets.
    if (count == 0) {
        out += array ? "[]" : "{}";
        return;
    }
    const bool flat = isFlat();
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    out += array ? '[' : '{';
    for (size_t i = 0; i < count; ++i) {
        // The comma goes before each entry but the first, since JSON allows none after the last. A
        // flat [1, 2] comes out as [ 1, 2 ].
        out += i == 0 ? "" : ",";
        if (flat) {
            out += ' ';
        } else {
            out += '\n';
            out += pad;
        }
        if (array) {
            mItems[i].writeTo(out, indent + 2);
        } else {
            writeString(out, mFields[i].first);
            out += ": ";
            mFields[i].second.writeTo(out, indent + 2);
        }
    }
    if (flat) {
        out += ' ';
    } else {
        out += '\n';
        out += std::string(static_cast<size_t>(indent), ' ');
    }
    out += array ? ']' : '}';
}

}  // namespace assetgen
