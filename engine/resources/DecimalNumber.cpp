#include "engine/resources/DecimalNumber.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the number at `first`: [-] digits [. digits] [(e|E) [+|-] digits], with at
// least one digit before the exponent. 0 when there is no number.
long scan(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') {
        ++p;
    }
    int digits = 0;
    while (p < last && isDigit(*p)) {
        ++p;
        ++digits;
    }
    if (p < last && *p == '.') {
        ++p;
        while (p < last && isDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    // An exponent counts only with its digits; "2e" is the number 2 followed by an 'e'.
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q < last && isDigit(*q)) {
            while (q < last && isDigit(*q)) {
                ++q;
            }
            p = q;
        }
    }
    return static_cast<long>(p - first);
}

// Copies the number for strtod, its '.' written as the locale's decimal point, so that
// strtod reads all of it under any locale. False when it is too long.
bool localCopy(const char* first, long length, char* buffer, size_t size) {
    const char* point = std::localeconv()->decimal_point;
    const size_t pointLength = point != nullptr && *point != '\0' ? std::strlen(point) : 0;
    size_t used = 0;
    for (long i = 0; i < length; ++i) {
        const bool isPoint = first[i] == '.' && pointLength > 0;
        const char* piece = isPoint ? point : &first[i];
        const size_t pieceLength = isPoint ? pointLength : 1;
        if (used + pieceLength >= size) {
            return false;
        }
        std::memcpy(buffer + used, piece, pieceLength);
        used += pieceLength;
    }
    buffer[used] = '\0';
    return true;
}

template <typename T, typename Convert>
const char* parseNumber(const char* first, const char* last, T* out, Convert convert) {
    if (first == nullptr || first >= last) {
        return nullptr;
    }
    const long length = scan(first, last);
    if (length == 0 || length > DecimalNumber::kMaxLength) {
        return nullptr;
    }
    char buffer[DecimalNumber::kMaxLength * 4 + 1];
    if (!localCopy(first, length, buffer, sizeof buffer)) {
        return nullptr;
    }
    char* end = nullptr;
    errno = 0;
    const T value = convert(buffer, &end);
    // Too big and too small to hold both come back as ERANGE.
    if (end == buffer || *end != '\0' || errno == ERANGE) {
        return nullptr;
    }
    *out = value;
    return first + length;
}

}  // namespace

const char* DecimalNumber::parse(const char* first, const char* last, double* out) {
    return parseNumber(first, last, out,
                       [](const char* s, char** end) { return std::strtod(s, end); });
}

const char* DecimalNumber::parse(const char* first, const char* last, float* out) {
    return parseNumber(first, last, out,
                       [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace engine
