/*
 * Parses brace-delimited number pairs into points, sizes and rectangles by moving one cursor over
 * the text from left to right. Each parser chains its steps with &&, so the first mismatch stops
 * it, and the result is copied out only after the whole string matched.
 */
#include "engine/resources/PlistGeometry.h"

#include <cmath>

#include "engine/resources/DecimalNumber.h"

namespace engine {

namespace {

// Holds pointers into the caller's string, which must outlive it unchanged.
class Cursor {
public:
    explicit Cursor(const std::string& text) : mPos(text.data()), mEnd(text.data() + text.size()) {}

    void skipSpace() {
        while (mPos < mEnd && (*mPos == ' ' || *mPos == '\t' || *mPos == '\n' || *mPos == '\r')) {
            ++mPos;
        }
    }
    bool expect(char c) {
        skipSpace();
        if (mPos < mEnd && *mPos == c) {
            ++mPos;
            return true;
        }
        return false;
    }
    // DecimalNumber takes neither leading space nor '+', so both are passed over first.
    bool number(float* out) {
        skipSpace();
        if (mPos < mEnd && *mPos == '+') {
            ++mPos;
        }
        float v = 0;
        const char* next = DecimalNumber::parse(mPos, mEnd, &v);
        if (next == nullptr || !std::isfinite(v)) {
            return false;
        }
        mPos = next;
        *out = v;
        return true;
    }
    bool pair(float* a, float* b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }
    // Refuses trailing text: "{1,2}x" reads as a pair but leaves the cursor on 'x'.
    bool done() {
        skipSpace();
        return mPos == mEnd;
    }

private:
    const char* mPos;
    const char* mEnd;
};

}  // namespace

bool PlistGeometry::parseVec2(const std::string& text, Vec2* out) {
    Cursor c(text);
    Vec2 v;
    if (!c.pair(&v.x, &v.y) || !c.done()) {
        return false;
    }
    *out = v;
    return true;
}

bool PlistGeometry::parseSize(const std::string& text, Size* out) {
    Cursor c(text);
    Size s;
    if (!c.pair(&s.width, &s.height) || !c.done()) {
        return false;
    }
    *out = s;
    return true;
}

bool PlistGeometry::parseRect(const std::string& text, Rect* out) {
    Cursor c(text);
    Rect r;
    // For "{{0,8},{32,16}}" the outer brace is taken here, then origin (0,8), the comma, size 32
    // by 16 and the last brace.
    if (!c.expect('{') || !c.pair(&r.origin.x, &r.origin.y) || !c.expect(',') ||
        !c.pair(&r.size.width, &r.size.height) || !c.expect('}') || !c.done()) {
        return false;
    }
    *out = r;
    return true;
}

}  // namespace engine
