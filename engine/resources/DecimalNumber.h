#pragma once

namespace engine {

// Reads the decimal numbers of asset files ("-12.5", ".5", "3e-2") the same way whatever
// the process locale says the decimal point is, on every standard library we build with.
// No leading space, '+', hexadecimal, infinity or NaN: asset files never hold those.
class DecimalNumber {
public:
    // Reads the longest number at the start of [first, last). Returns the pointer just
    // past it, or null when there is none there or its value is out of range.
    static const char* parse(const char* first, const char* last, double* out);
    static const char* parse(const char* first, const char* last, float* out);

    // Longer numbers are refused: no asset needs them and they are not copied unbounded.
    static constexpr int kMaxLength = 128;
};

}  // namespace engine
