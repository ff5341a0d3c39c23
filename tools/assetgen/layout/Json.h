#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// A JSON value built in code and written out deterministically: object keys keep the order
// they were set in, and numbers are printed the same way on every machine, so regenerated
// layout files are byte-identical.
class Json {
public:
    enum class Kind { Null, Bool, Int, Real, String, Array, Object };

    Json() = default;
    static Json boolean(bool b);
    static Json integer(long long i);
    // Printed with at most three decimals; an integral value is printed without a fraction.
    static Json real(double d);
    static Json string(std::string s);
    static Json array();
    static Json object();
    // [a, b] of reals, the shape of every point, size and scale in the layouts.
    static Json pair(double a, double b);
    // [r, g, b] of integers.
    static Json rgb(int r, int g, int b);

    Kind kind() const { return mKind; }
    bool isNull() const { return mKind == Kind::Null; }

    // Arrays.
    Json& push(Json v);
    size_t size() const { return mItems.size(); }
    const Json& at(size_t i) const { return mItems[i]; }
    Json& at(size_t i) { return mItems[i]; }

    // Objects: setting a key again replaces its value in place.
    Json& set(const std::string& key, Json v);
    const Json* find(const std::string& key) const;
    Json* find(const std::string& key);

    const std::string& text() const { return mText; }
    double number() const { return mNumber; }
    bool flag() const { return mNumber != 0; }

    // Two-space indented text with a final newline.
    std::string write() const;

private:
    void writeTo(std::string& out, int indent) const;
    bool isFlat() const;

    Kind mKind = Kind::Null;
    double mNumber = 0;
    std::string mText;
    std::vector<Json> mItems;                           // array items
    std::vector<std::pair<std::string, Json>> mFields;  // object members
};

}  // namespace assetgen
