#include "engine/resources/DecimalNumber.h"

#include <cmath>
#include <cstdint>

// The reader does its own decimal-to-binary conversion instead of calling strtod: the
// C library's version works in long double, which on the web is software arithmetic
// that costs more code than the rest of this file, and its result depends on the locale.
// Numbers that fit the exact fast path (most asset numbers) take a couple of float
// operations; the rest are worked out with a big integer quotient, so every result is
// the nearest representable value, ties to even, as a correctly rounded parse gives.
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

// A number already scanned, as significant digits (no leading or trailing zeros) times a
// power of ten: value = 0.d1 d2 ... dn x 10^point.
struct Decimal {
    bool negative = false;
    char digits[DecimalNumber::kMaxLength];
    int count = 0;
    int point = 0;
};

void split(const char* p, const char* end, Decimal* d) {
    if (*p == '-') {
        d->negative = true;
        ++p;
    }
    bool seenPoint = false;
    int point = 0;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        if (d->count == 0 && *p == '0') {
            // A leading zero only moves the point.
            point -= seenPoint ? 1 : 0;
            continue;
        }
        d->digits[d->count++] = *p;
        point += seenPoint ? 0 : 1;
    }
    while (d->count > 0 && d->digits[d->count - 1] == '0') {
        --d->count;
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        const bool minus = *p == '-';
        if (*p == '+' || *p == '-') {
            ++p;
        }
        // Far beyond any range: the exact figure no longer matters.
        for (; p < end && exponent < 100000; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        exponent = minus ? -exponent : exponent;
    }
    d->point = point + exponent;
}

// An unsigned integer of up to kLimbs x 32 bits, enough for every quotient the reader forms
// (about 1,600 bits at the far ends of the double range).
class BigNumber {
public:
    static constexpr int kLimbs = 64;

    explicit BigNumber(uint32_t v) {
        mLimb[0] = v;
        mSize = v != 0 ? 1 : 0;
    }
    void mulAdd(uint32_t factor, uint32_t add) {
        uint64_t carry = add;
        for (int i = 0; i < mSize; ++i) {
            const uint64_t v = uint64_t{mLimb[i]} * factor + carry;
            mLimb[i] = static_cast<uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) {
            mLimb[mSize++] = static_cast<uint32_t>(carry);
        }
    }
    void mulPow10(int n) {
        for (; n >= 9; n -= 9) {
            mulAdd(1000000000u, 0);
        }
        static const uint32_t kSmall[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};
        mulAdd(kSmall[n], 0);
    }
    void shiftLeft(int bits) {
        const int words = bits / 32;
        const int rest = bits % 32;
        if (mSize == 0) {
            return;
        }
        mLimb[mSize] = 0;
        for (int i = mSize; i >= 0; --i) {
            const uint32_t low = i > 0 && rest != 0 ? mLimb[i - 1] >> (32 - rest) : 0;
            mLimb[i + words] = (mLimb[i] << rest) | low;
        }
        for (int i = 0; i < words; ++i) {
            mLimb[i] = 0;
        }
        mSize += words + 1;
        trim();
    }
    void shiftRightOne() {
        for (int i = 0; i < mSize; ++i) {
            const uint32_t high = i + 1 < mSize ? mLimb[i + 1] << 31 : 0;
            mLimb[i] = (mLimb[i] >> 1) | high;
        }
        trim();
    }
    // Subtracts `other` when it is not larger; says whether it did.
    bool subtractIfNotLess(const BigNumber& other) {
        if (compare(other) < 0) {
            return false;
        }
        int64_t borrow = 0;
        for (int i = 0; i < mSize; ++i) {
            const int64_t v = int64_t{mLimb[i]} - (i < other.mSize ? other.mLimb[i] : 0) - borrow;
            borrow = v < 0 ? 1 : 0;
            mLimb[i] = static_cast<uint32_t>(v + (borrow << 32));
        }
        trim();
        return true;
    }
    int bitLength() const {
        if (mSize == 0) {
            return 0;
        }
        int bits = 32 * (mSize - 1);
        for (uint32_t top = mLimb[mSize - 1]; top != 0; top >>= 1) {
            ++bits;
        }
        return bits;
    }
    bool isZero() const { return mSize == 0; }

private:
    int compare(const BigNumber& other) const {
        if (mSize != other.mSize) {
            return mSize < other.mSize ? -1 : 1;
        }
        for (int i = mSize - 1; i >= 0; --i) {
            if (mLimb[i] != other.mLimb[i]) {
                return mLimb[i] < other.mLimb[i] ? -1 : 1;
            }
        }
        return 0;
    }
    void trim() {
        while (mSize > 0 && mLimb[mSize - 1] == 0) {
            --mSize;
        }
    }

    uint32_t mLimb[kLimbs + 1] = {};
    int mSize = 0;
};

// The binary format a result is rounded to.
struct Format {
    int bits;         // significand bits, the leading one included
    int minExponent;  // exponent of the smallest normal number
    int maxExponent;  // exponent of the largest finite number
    int maxPoint;     // a decimal point beyond this is too large for the format
    int minPoint;     // and one below this is too small
};

constexpr Format kDouble = {53, -1022, 1023, 309, -324};
constexpr Format kFloat = {24, -126, 127, 39, -45};

// Rounds the decimal to the nearest number of `format`, ties to even. False when the
// value is too large, or too small to be held without losing digits (a subnormal result
// that is not exact, or zero from a number that is not).
bool nearest(const Decimal& d, const Format& format, double* out) {
    if (d.point > format.maxPoint || d.point < format.minPoint) {
        return false;
    }
    // value = num / den, then scaled by 2^-shift so that the quotient has bits+1 or
    // bits+2 bits: the significand, a rounding bit and perhaps one more.
    const int exponent = d.point - d.count;
    BigNumber num(0);
    for (int i = 0; i < d.count; ++i) {
        num.mulAdd(10, static_cast<uint32_t>(d.digits[i] - '0'));
    }
    BigNumber den(1);
    if (exponent >= 0) {
        num.mulPow10(exponent);
    } else {
        den.mulPow10(-exponent);
    }
    const int shift = format.bits + 1 - (num.bitLength() - den.bitLength());
    if (shift > 0) {
        num.shiftLeft(shift);
    } else {
        den.shiftLeft(-shift);
    }
    den.shiftLeft(format.bits + 1);
    uint64_t q = 0;
    for (int i = format.bits + 1; i >= 0; --i) {
        if (num.subtractIfNotLess(den)) {
            q |= uint64_t{1} << i;
        }
        den.shiftRightOne();
    }
    int qBits = 0;
    for (uint64_t v = q; v != 0; v >>= 1) {
        ++qBits;
    }
    // The exponent of the leading bit, and how many bits the format keeps below it.
    int top = qBits - 1 - shift;
    const int keep =
        top < format.minExponent ? format.bits - (format.minExponent - top) : format.bits;
    if (keep <= 0) {
        return false;
    }
    const int drop = qBits - keep;
    uint64_t m = q >> drop;
    const bool half = ((q >> (drop - 1)) & 1) != 0;
    const bool rest = !num.isZero() || (q & ((uint64_t{1} << (drop - 1)) - 1)) != 0;
    // m x 2^low is the value; rounding up may carry m to 2^keep, one more bit on top.
    const int low = top - keep + 1;
    if (half && (rest || (m & 1) != 0)) {
        ++m;
        top += static_cast<int>(m >> keep);
    }
    if (top > format.maxExponent) {
        return false;
    }
    // Below the smallest normal number only exact values are taken: anything else has
    // lost digits to the format.
    if (top < format.minExponent && (half || rest)) {
        return false;
    }
    // Exact: m has at most `bits` bits and the exponent is in range.
    *out = std::ldexp(static_cast<double>(m), low);
    return true;
}

// The powers of ten a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits as an integer, when there are few enough for it to be exact in T. Then
// value = integer x 10^(point - count), and with a power of ten exact in T as well one
// multiplication or division, rounded by the hardware, gives the nearest T.
template <typename T>
bool fastPath(const Decimal& d, uint64_t maxInteger, int maxPower, T* out) {
    if (d.count > 19) {
        return false;
    }
    uint64_t integer = 0;
    for (int i = 0; i < d.count; ++i) {
        integer = integer * 10 + static_cast<uint64_t>(d.digits[i] - '0');
    }
    const int power = d.point - d.count;
    if (integer > maxInteger || power > maxPower || power < -maxPower) {
        return false;
    }
    const T value = static_cast<T>(integer);
    const T scale = static_cast<T>(kPowersOfTen[power < 0 ? -power : power]);
    *out = power < 0 ? value / scale : value * scale;
    return true;
}

template <typename T>
const char* parseNumber(const char* first, const char* last, T* out, const Format& format,
                        uint64_t maxInteger, int maxPower) {
    if (first == nullptr || first >= last) {
        return nullptr;
    }
    const long length = scan(first, last);
    if (length == 0 || length > DecimalNumber::kMaxLength) {
        return nullptr;
    }
    Decimal d;
    split(first, first + length, &d);
    T value = 0;
    if (d.count > 0 && !fastPath(d, maxInteger, maxPower, &value)) {
        double wide = 0;
        if (!nearest(d, format, &wide)) {
            return nullptr;
        }
        value = static_cast<T>(wide);
    }
    *out = d.negative ? -value : value;
    return first + length;
}

}  // namespace

const char* DecimalNumber::parse(const char* first, const char* last, double* out) {
    return parseNumber(first, last, out, kDouble, uint64_t{1} << 53, 22);
}

const char* DecimalNumber::parse(const char* first, const char* last, float* out) {
    return parseNumber(first, last, out, kFloat, uint64_t{1} << 24, 10);
}

}  // namespace engine
