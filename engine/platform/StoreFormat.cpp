/*
 * Converts the map of settings to the text of a store file and back. encode writes the header,
 * then the entries in map order, then an END line made from the entry count and the checksum of
 * what precedes it. decode works from the outside in: size, header, END line and checksum come
 * first, and decodeEntry then reads the lines between. The small helpers form pairs of a writer
 * and a strict reader, so a change to one side of a pair needs the same change on the other.
 */
#include "engine/platform/StoreFormat.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/Crc32.h"

namespace engine {

namespace {

// sizeof kHeader is 10, the nine characters plus the NUL, which is also the length of the header
// line with its newline. decode relies on that.
const char kHeader[] = "JMSTORE 1";
// Lowercase digits, for data, floats and the checksum; the %XX escapes use an uppercase table of
// their own.
const char kHex[] = "0123456789abcdef";

// Spaces and newlines must not survive here, because decode splits lines at '\n' and fields at '
// '. "a b%" becomes "a%20b%25". The loop variable is unsigned so that a byte such as 0xE9 indexes
// the digit table with 14 and 9.
void appendEscaped(std::string* out, const std::string& text) {
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7f && c != '%') {
            *out += static_cast<char>(c);
        } else {
            static const char upper[] = "0123456789ABCDEF";
            *out += '%';
            *out += upper[c >> 4];
            *out += upper[c & 0xF];
        }
    }
}

// Accepts letters of the requested case only, and gives -1 for anything else.
int hexDigit(char c, bool upperCase) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char a = upperCase ? 'A' : 'a';
    if (c >= a && c <= a + 5) {
        return c - a + 10;
    }
    return -1;
}

// The inverse of appendEscaped; refuses anything appendEscaped would not have written.
bool unescape(const std::string& in, std::string* out) {
    out->clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c == '%') {
            if (in.size() - i < 3) {
                return false;
            }
            const int hi = hexDigit(in[i + 1], true);
            const int lo = hexDigit(in[i + 2], true);
            if (hi < 0 || lo < 0) {
                return false;
            }
            // "%20" gives 2 * 16 + 0 = 32, a space, and is kept; "%41" gives 65, 'A', and is
            // refused.
            const unsigned char decoded = static_cast<unsigned char>(hi * 16 + lo);
            if (decoded > ' ' && decoded < 0x7f && decoded != '%') {
                return false;  // would have been written as itself
            }
            *out += static_cast<char>(decoded);
            i += 2;
        } else if (c > ' ' && c < 0x7f) {
            *out += static_cast<char>(c);
        } else {
            return false;
        }
    }
    return true;
}

void appendHex(std::string* out, const std::string& bytes) {
    for (unsigned char c : bytes) {
        *out += kHex[c >> 4];
        *out += kHex[c & 0xF];
    }
}

bool parseHexBytes(const std::string& in, std::string* out) {
    // An odd length means half a byte is missing. Empty input is fine and gives empty data.
    if (in.size() % 2 != 0) {
        return false;
    }
    out->clear();
    for (size_t i = 0; i < in.size(); i += 2) {
        const int hi = hexDigit(in[i], false);
        const int lo = hexDigit(in[i + 1], false);
        if (hi < 0 || lo < 0) {
            return false;
        }
        *out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Canonical decimal: optional '-', no leading zeros, no "-0".
bool parseDecimal(const std::string& in, int64_t min, int64_t max, int64_t* out) {
    size_t i = 0;
    const bool negative = !in.empty() && in[0] == '-';
    if (negative) {
        i = 1;
    }
    // Refuses "" and "-". Nineteen digits come to less than 10^19, which fits in uint64_t, so the
    // sum below cannot wrap before it is compared with INT64_MAX.
    if (i >= in.size() || in.size() - i > 19) {
        return false;
    }
    if (in[i] == '0' && (in.size() - i > 1 || negative)) {
        return false;
    }
    uint64_t value = 0;
    for (; i < in.size(); ++i) {
        if (in[i] < '0' || in[i] > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(in[i] - '0');
    }
    // Keeps the negation below from overflowing. It also shuts out INT64_MIN, which costs nothing,
    // as both callers ask for 32-bit ranges.
    if (value > static_cast<uint64_t>(INT64_MAX)) {
        return false;
    }
    const int64_t v = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    if (v < min || v > max) {
        return false;
    }
    *out = v;
    return true;
}

// Fills from the right, lowest four bits first: 42 becomes "0000002a".
std::string hex32(uint32_t v) {
    std::string s(8, '0');
    for (int k = 7; k >= 0; --k) {
        s[static_cast<size_t>(k)] = kHex[v & 0xF];
        v >>= 4;
    }
    return s;
}

bool parseHex32(const std::string& in, uint32_t* out) {
    // Exactly eight digits fill the 32 bits, so the shifts below push none out.
    if (in.size() != 8) {
        return false;
    }
    uint32_t v = 0;
    for (char c : in) {
        const int d = hexDigit(c, false);
        if (d < 0) {
            return false;
        }
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    *out = v;
    return true;
}

bool fail(std::string* error, const std::string& what, size_t line = 0) {
    if (error) {
        *error = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
    }
    return false;
}

// Reads one "<key> <type> <value>" line and appends it to `entries`. The first space ends the key,
// since a space inside a key is escaped. In "music b 1" it is at 5, the type at 6, the second
// space at 7 and the value from 8 on.
bool decodeEntry(const std::string& line, size_t lineNo, StoreFormat::Entries* entries,
                 std::string* error) {
    const size_t s1 = line.find(' ');
    // A length of s1 + 3 is enough: an empty text or empty data leaves nothing after the second
    // space.
    if (s1 == std::string::npos || line.size() < s1 + 3 || line[s1 + 2] != ' ') {
        return fail(error, "malformed entry", lineNo);
    }
    std::string key;
    if (!unescape(line.substr(0, s1), &key)) {
        return fail(error, "bad escape in key", lineNo);
    }
    const char type = line[s1 + 1];
    const std::string text = line.substr(s1 + 3);
    StoreValue value;
    int64_t n = 0;
    switch (type) {
        case 'i':
            if (!parseDecimal(text, INT32_MIN, INT32_MAX, &n)) {
                return fail(error, "bad integer '" + text + "'", lineNo);
            }
            value = StoreValue::ofInt(static_cast<int32_t>(n));
            break;
        case 'b':
            if (text != "0" && text != "1") {
                return fail(error, "bad boolean '" + text + "'", lineNo);
            }
            value = StoreValue::ofBool(text == "1");
            break;
        case 'f': {
            uint32_t bits = 0;
            if (!parseHex32(text, &bits)) {
                return fail(error, "bad float '" + text + "'", lineNo);
            }
            float f;
            // The bits are copied, not converted, so a NaN or -0 comes back exactly as it was
            // stored.
            std::memcpy(&f, &bits, sizeof f);
            value = StoreValue::ofFloat(f);
            break;
        }
        case 's': {
            std::string decoded;
            if (!unescape(text, &decoded)) {
                return fail(error, "bad escape in text", lineNo);
            }
            value = StoreValue::ofString(std::move(decoded));
            break;
        }
        case 'd': {
            std::string decoded;
            if (!parseHexBytes(text, &decoded)) {
                return fail(error, "bad hex data", lineNo);
            }
            value = StoreValue::ofData(std::move(decoded));
            break;
        }
        default:
            return fail(error, std::string("unknown type '") + type + "'", lineNo);
    }
    // Each key must be greater than the last one read, which rules out duplicates as well. This
    // also makes the end of the map the right hint for the insertion below.
    if (!entries->empty() && !(entries->rbegin()->first < key)) {
        return fail(error, entries->count(key) ? "duplicate key" : "keys out of order", lineNo);
    }
    entries->emplace_hint(entries->end(), std::move(key), std::move(value));
    return true;
}

}  // namespace

std::string StoreFormat::encode(const Entries& entries) {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [key, value] : entries) {
        appendEscaped(&out, key);
        switch (value.type) {
            case StoreValue::Type::INT:
                out += " i " + std::to_string(value.i);
                break;
            case StoreValue::Type::BOOL:
                out += value.b ? " b 1" : " b 0";
                break;
            case StoreValue::Type::FLOAT: {
                uint32_t bits;
                std::memcpy(&bits, &value.f, sizeof bits);
                out += " f " + hex32(bits);
                break;
            }
            case StoreValue::Type::STRING:
                out += " s ";
                appendEscaped(&out, value.bytes);
                break;
            case StoreValue::Type::DATA:
                out += " d ";
                appendHex(&out, value.bytes);
                break;
        }
        out += '\n';
    }
    // Taken before the END line is added, so it covers the newline of the last entry too. With no
    // entries it covers the header line alone.
    const uint32_t crc = Crc32::compute(out.data(), out.size());
    out += "END " + std::to_string(entries.size()) + " " + hex32(crc) + "\n";
    return out;
}

bool StoreFormat::decode(const std::string& bytes, Entries* out, std::string* error) {
    out->clear();
    if (bytes.empty()) {
        return fail(error, "empty file");
    }
    // Tested before the text is cut into lines, which copies nearly all of it.
    if (bytes.size() > kMaxFileSize) {
        return fail(error, "file too large (" + std::to_string(bytes.size()) + " bytes)");
    }
    // The size test must come before the index: a file of just the nine header characters has no
    // byte at position 9.
    if (bytes.compare(0, sizeof kHeader - 1, kHeader) != 0 || bytes.size() < sizeof kHeader ||
        bytes[sizeof kHeader - 1] != '\n') {
        if (bytes.compare(0, 8, "JMSTORE ") == 0) {
            return fail(error, "unsupported version", 1);
        }
        return fail(error, "not a store file", 1);
    }
    if (bytes.back() != '\n') {
        return fail(error, "truncated: no end line");
    }
    // The END line is the last one; everything before it is covered by the checksum.
    const size_t endStart = bytes.rfind('\n', bytes.size() - 2) + 1;
    // In a file of the header alone, rfind finds no earlier newline and npos + 1 wraps to 0. The
    // header is then taken as the end line and refused below as truncated.
    const std::string endLine = bytes.substr(endStart, bytes.size() - 1 - endStart);
    std::vector<std::string> lines;
    // The byte before endStart is a newline, so each find succeeds. lines[0] is the header.
    for (size_t start = 0; start < endStart;) {
        const size_t nl = bytes.find('\n', start);
        lines.push_back(bytes.substr(start, nl - start));
        start = nl + 1;
    }
    const size_t endLineNo = lines.size() + 1;
    if (endLine.compare(0, 4, "END ") != 0 || endStart < sizeof kHeader) {
        return fail(error, "truncated: no end line", endLineNo);
    }
    // The search starts behind "END ": in "END 12 0a1b2c3d" the space is at 6, so the count is the
    // two characters from 4.
    const size_t space = endLine.find(' ', 4);
    int64_t count = 0;
    uint32_t crc = 0;
    if (space == std::string::npos ||
        !parseDecimal(endLine.substr(4, space - 4), 0, INT32_MAX, &count) ||
        !parseHex32(endLine.substr(space + 1), &crc)) {
        return fail(error, "malformed end line", endLineNo);
    }
    // Comes before the entries are read, so that a changed byte is reported as damage and not as
    // some odd entry.
    if (Crc32::compute(bytes.data(), endStart) != crc) {
        return fail(error, "checksum mismatch");
    }
    Entries entries;
    // Starts behind the header; i + 1 is the line number counted from 1.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!decodeEntry(lines[i], i + 1, &entries, error)) {
            return false;
        }
    }
    if (static_cast<int64_t>(entries.size()) != count) {
        return fail(error,
                    "entry count " + std::to_string(entries.size()) + " instead of " +
                        std::to_string(count),
                    endLineNo);
    }
    // `out` gets its entries only here, after the last check, so no failure leaves it half filled.
    out->swap(entries);
    return true;
}

}  // namespace engine
