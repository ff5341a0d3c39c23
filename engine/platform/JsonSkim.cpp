#include "engine/platform/JsonSkim.h"

#include <array>
#include <cstring>

#include "engine/platform/JsonText.h"

namespace engine {

namespace {

constexpr int kMostDigits = 15;

// JSON's white space, looked up: a level file is mostly indentation.
constexpr std::array<bool, 256> spaceTable() {
    std::array<bool, 256> table{};
    table[' '] = true;
    table['\n'] = true;
    table['\r'] = true;
    table['\t'] = true;
    return table;
}
constexpr std::array<bool, 256> kSpace = spaceTable();
constexpr int kMostExponentDigits = 2;

// Walks the text once. Every step answers false as soon as the text leaves what the skim
// vouches for; recursion is bounded by JsonText::kMaxDepth. The text's terminating NUL
// (std::string keeps one) ends every loop: no byte the skim accepts is a NUL, so a NUL
// inside the text stops it as the end does, and only the true end passes the last check.
class Skimmer {
public:
    explicit Skimmer(const std::string& text)
        : mBase(text.data()), mP(text.data()), mEnd(text.data() + text.size()) {}

    bool topObject(const char* key, std::vector<JsonSkim::Span>* elements) {
        skipSpace();
        if (*mP != '{') {
            return false;
        }
        ++mP;
        skipSpace();
        bool found = false;
        const size_t keyLength = std::strlen(key);
        if (*mP != '}') {
            for (;;) {
                if (*mP != '"') {
                    return false;
                }
                const char* name = mP + 1;
                bool plain = true;
                // A name written with escapes could still be `key`: not sure.
                if (!string(&plain) || !plain) {
                    return false;
                }
                const size_t nameLength = static_cast<size_t>(mP - 1 - name);
                const bool wanted =
                    !found && nameLength == keyLength && std::memcmp(name, key, keyLength) == 0;
                if (!colon()) {
                    return false;
                }
                if (wanted) {
                    // A reader takes the first member of that name; an array is wanted.
                    if (*mP != '[' || !arrayElements(elements)) {
                        return false;
                    }
                    found = true;
                } else if (!value(1)) {
                    return false;
                }
                skipSpace();
                if (*mP == ',') {
                    ++mP;
                    skipSpace();
                    continue;
                }
                if (*mP == '}') {
                    break;
                }
                return false;
            }
        }
        ++mP;
        skipSpace();
        return found && mP == mEnd;
    }

private:
    static bool isSpace(char c) { return kSpace[static_cast<unsigned char>(c)]; }
    static bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

    void skipSpace() {
        const char* p = mP;
        // A new line's indentation: eight spaces at a time while they last.
        if (*p == '\n') {
            ++p;
            while (mEnd - p >= 8 && std::memcmp(p, "        ", 8) == 0) {
                p += 8;
            }
        }
        while (isSpace(*p)) {
            ++p;
        }
        mP = p;
    }

    bool colon() {
        skipSpace();
        if (*mP != ':') {
            return false;
        }
        ++mP;
        skipSpace();
        return true;
    }

    // After an element of a container closed by `close`: true with mP on the next element,
    // or past `close` with `*more` cleared.
    bool next(char close, bool* more) {
        if (*mP == ',') {
            ++mP;
            skipSpace();
            return true;
        }
        skipSpace();
        if (*mP == ',') {
            ++mP;
            skipSpace();
            return true;
        }
        if (*mP == close) {
            ++mP;
            *more = false;
            return true;
        }
        return false;
    }

    // The array of the wanted member, at depth 2, noting where each element lies.
    bool arrayElements(std::vector<JsonSkim::Span>* elements) {
        ++mP;
        skipSpace();
        if (*mP == ']') {
            ++mP;
            return true;
        }
        for (bool more = true; more;) {
            const char* begin = mP;
            if (!value(2)) {
                return false;
            }
            elements->push_back(
                {static_cast<size_t>(begin - mBase), static_cast<size_t>(mP - begin)});
            if (!next(']', &more)) {
                return false;
            }
        }
        return true;
    }

    // A value inside a container at `depth` (the top-level object is at depth 1).
    bool value(int depth) {
        switch (*mP) {
            case '{':
                return object(depth + 1);
            case '[':
                return array(depth + 1);
            case '"': {
                bool plain = true;
                return string(&plain);
            }
            case 't':
                return word("true");
            case 'f':
                return word("false");
            case 'n':
                return word("null");
            default:
                return number();
        }
    }

    bool object(int depth) {
        if (depth > JsonText::kMaxDepth) {
            return false;
        }
        ++mP;
        skipSpace();
        if (*mP == '}') {
            ++mP;
            return true;
        }
        for (bool more = true; more;) {
            bool plain = true;
            if (*mP != '"' || !string(&plain) || !colon() || !value(depth) || !next('}', &more)) {
                return false;
            }
        }
        return true;
    }

    bool array(int depth) {
        if (depth > JsonText::kMaxDepth) {
            return false;
        }
        ++mP;
        skipSpace();
        if (*mP == ']') {
            ++mP;
            return true;
        }
        for (bool more = true; more;) {
            // Most of a level file is rows of one-digit numbers: those take a short way.
            const char* p = mP;
            // Empty squares, four at a time while they last.
            while (mEnd - p >= 8 && std::memcmp(p, "0,0,0,0,", 8) == 0) {
                p += 8;
            }
            while (isDigit(p[0]) && p[1] == ',') {
                p += 2;
                while (isSpace(*p)) {
                    ++p;
                }
            }
            if (isDigit(p[0]) && p[1] == ']') {
                mP = p + 2;
                return true;
            }
            mP = p;
            if (!(isDigit(*mP) ? number() : value(depth)) || !next(']', &more)) {
                return false;
            }
        }
        return true;
    }

    // From the opening quote past the closing one; `plain` is cleared by an escape.
    bool string(bool* plain) {
        ++mP;
        for (;;) {
            const auto c = static_cast<unsigned char>(*mP);
            if (c == '"') {
                ++mP;
                return true;
            }
            if (c == '\\') {
                switch (mP[1]) {
                    case '"':
                    case '\\':
                    case '/':
                    case 'b':
                    case 'f':
                    case 'n':
                    case 'r':
                    case 't':
                        break;
                    default:
                        return false;
                }
                *plain = false;
                mP += 2;
                continue;
            }
            if (c < 0x20) {
                return false;
            }
            ++mP;
        }
    }

    bool word(const char* text) {
        for (; *text != '\0'; ++text, ++mP) {
            if (*mP != *text) {
                return false;
            }
        }
        return true;
    }

    int digits() {
        const char* p = mP;
        while (isDigit(*p)) {
            ++p;
        }
        const auto count = static_cast<int>(p - mP);
        mP = p;
        return count;
    }

    bool number() {
        if (*mP == '-') {
            ++mP;
        }
        if (*mP == '0') {
            ++mP;
            if (isDigit(*mP)) {
                return false;
            }
        } else {
            const int whole = digits();
            if (whole == 0 || whole > kMostDigits) {
                return false;
            }
        }
        // Most numbers end here; 'E' | 0x20 is 'e'.
        if (*mP != '.' && (*mP | 0x20) != 'e') {
            return true;
        }
        if (*mP == '.') {
            ++mP;
            const int fraction = digits();
            if (fraction == 0 || fraction > kMostDigits) {
                return false;
            }
        }
        if ((*mP | 0x20) == 'e') {
            ++mP;
            if (*mP == '+' || *mP == '-') {
                ++mP;
            }
            const int exponent = digits();
            if (exponent == 0 || exponent > kMostExponentDigits) {
                return false;
            }
        }
        return true;
    }

    const char* mBase;
    const char* mP;
    const char* mEnd;
};

}  // namespace

bool JsonSkim::findArray(const std::string& text, const char* key, std::vector<Span>* elements) {
    elements->clear();
    Skimmer skimmer(text);
    if (!skimmer.topObject(key, elements)) {
        elements->clear();
        return false;
    }
    return true;
}

}  // namespace engine
