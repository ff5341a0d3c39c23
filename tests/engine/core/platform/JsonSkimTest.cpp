/*
 * Compares a quick scan for the elements of a JSON array with a full parse of the same text. The
 * scan may decline a text at no cost but the slower parse, so a refusal is not an error; accepting
 * a text that the parse rejects, or reporting an element in the wrong place, is.
 * skimAgreesWithParse holds that rule, and the tests apply it to small hand-written edge cases, to
 * real level files, and to randomly damaged copies of one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/JsonSkim.h"
#include "engine/platform/JsonText.h"

using engine::JsonSkim;
using engine::JsonText;

namespace {

// A file that cannot be opened gives an empty string, so callers have to notice that themselves,
// through an ASSERT on the text or on the scan.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// For example, nested(2) gives "[[1]]".
std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + "1" +
           std::string(static_cast<size_t>(depth), ']');
}

// What the skim says of `text`, checked against the whole parse: whatever it vouches for
// parses, and each span holds exactly the element the document has there.
bool skimAgreesWithParse(const std::string& text, std::string* why) {
    std::vector<JsonSkim::Span> spans;
    // Declined, so there is nothing to compare and the two cannot disagree.
    if (!JsonSkim::findArray(text, "levels", &spans)) {
        return true;
    }
    rapidjson::Document doc;
    std::string error;
    if (!JsonText::parse(text, &doc, &error)) {
        *why = "vouched for, but the parse says " + error;
        return false;
    }
    // FindMember returns the first member of that name, the same one the scan has to choose when a
    // name occurs twice.
    auto levels = doc.IsObject() ? doc.FindMember("levels") : doc.MemberEnd();
    if (!doc.IsObject() || levels == doc.MemberEnd() || !levels->value.IsArray()) {
        *why = "vouched for, but there is no \"levels\" array";
        return false;
    }
    if (levels->value.Size() != spans.size()) {
        *why = "vouched for " + std::to_string(spans.size()) + " elements, the document has " +
               std::to_string(levels->value.Size());
        return false;
    }
    for (size_t i = 0; i < spans.size(); ++i) {
        rapidjson::Document element;
        // Each span is parsed alone and compared by value. A span that took in the comma would not
        // parse, and one that cut 12 down to 1 would parse but differ.
        if (!JsonText::parse(text.substr(spans[i].begin, spans[i].size), &element, &error) ||
            element != levels->value[static_cast<rapidjson::SizeType>(i)]) {
            *why = "element " + std::to_string(i) + " is not where the skim put it";
            return false;
        }
    }
    return true;
}

}  // namespace

// The inner "levels" lies one object deeper and the last one is a repeat, so both must be passed
// over. Spans leave out the white space around an element, and the escaped quote must not end its
// string.
TEST(JsonSkimTest, FindsEachElementOfTheFirstArrayOfThatName) {
    const std::string text =
        " {\"name\": \"x\", \"nested\": {\"levels\": 5}, \"levels\" : [ {\"a\": [1, 2]} ,7,\n"
        "\"s\\\"t\", [], null ], \"levels\": [1]}\r\n";
    std::vector<JsonSkim::Span> spans;
    ASSERT_TRUE(JsonSkim::findArray(text, "levels", &spans));
    std::vector<std::string> elements;
    for (const JsonSkim::Span& span : spans) {
        elements.push_back(text.substr(span.begin, span.size));
    }
    EXPECT_EQ(elements,
              (std::vector<std::string>{"{\"a\": [1, 2]}", "7", "\"s\\\"t\"", "[]", "null"}));
    // Reuses the vector that still holds five spans, so the call has to clear it.
    ASSERT_TRUE(JsonSkim::findArray(R"({"levels":[]})", "levels", &spans));
    EXPECT_TRUE(spans.empty());
}

struct SkimCase {
    const char* what;
    // A std::string, not a pointer, because some of the texts contain a NUL.
    std::string text;
    bool vouched;
};

// At each edge the skim either vouches, or leaves the answer to the whole parse: it never
// vouches for what the parse refuses, and it vouches for everything a level file holds.
TEST(JsonSkimTest, VouchesOnlyForTextTheParseAccepts) {
    // Wraps an element as a level file would: levels("1") gives {"levels": [1]}.
    const auto levels = [](const std::string& element) {
        return "{\"levels\": [" + element + "]}";
    };
    // False does not always mean broken JSON. Sixteen digits, 1e100 and the unicode escape are
    // valid, but the scan leaves them to the parse. Depth counts the outer object and the array as
    // well: nested(126) reaches 128 and is accepted, nested(127) reaches 129 and is not.
    const SkimCase cases[] = {
        {"numbers", levels("[0, -0, 10, -12.5, 0.25e-3, 1E+9, 999999999999999, 1e99]"), true},
        {"sixteen digits", levels("1234567890123456"), false},
        {"too big for a double", levels("1e400"), false},
        {"three exponent digits", levels("1e100"), false},
        {"leading zero", levels("012"), false},
        {"bare minus", levels("-"), false},
        {"no fraction digits", levels("1."), false},
        {"no exponent digits", levels("1e"), false},
        {"rows of one digit", levels("[[1,2,3],[4],[0,\n 0],[5 ]]"), true},
        {"rows of empty squares", levels("[[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0],[0,0,0,0,1,0]]"),
         true},
        {"empty squares then a wider number", levels("[0,0,0,0,12,0,0,0,0,-3]"), true},
        {"empty squares then a trailing comma", levels("[0,0,0,0,]"), false},
        {"empty squares left open", "{\"levels\": [[0,0,0,0,0,0,0,0,", false},
        {"a row of one digit left open", levels("[[1,2"), false},
        {"a one-digit row cut after its digit", "{\"levels\": [[1,2", false},
        {"new lines indented by 1 to 17 spaces",
         "{\n \"levels\":\n       [\n        1,\n         2,\n                 3\n]}", true},
        {"indentation after the object", levels("1") + "\n" + std::string(9, ' '), true},
        {"words", levels("true, false, null"), true},
        {"a cut word", levels("tru"), false},
        {"simple escapes", levels(R"("\" \\ \/ \b \f \n \r \t")"), true},
        {"a unicode escape", levels(R"("caf\u00e9")"), false},
        {"an unknown escape", levels(R"("a\qb")"), false},
        {"a tab in a string", levels("\"a\tb\""), false},
        {"a NUL in a string", levels(std::string("\"a\0b\"", 5)), false},
        {"bytes above 127", levels("\"\xc3\xa9\xff\""), true},
        {"nested 127 deep inside the array", levels(nested(126)), true},
        {"nested 129 deep", levels(nested(127)), false},
        {"a trailing comma in the array", levels("1,"), false},
        {"a trailing comma in an object", levels(R"({"a": 1,})"), false},
        {"a name that is not a string", levels("{a: 1}"), false},
        {"no colon", levels(R"({"a" 1})"), false},
        {"unclosed", "{\"levels\": [1, 2]", false},
        {"text after the object", levels("1") + " x", false},
        {"a NUL after the object", levels("1") + std::string("\0", 1), false},
        {"two objects", levels("1") + levels("1"), false},
        {"a byte order mark", "\xef\xbb\xbf" + levels("1"), false},
        {"a comment", "{\"levels\": [1] /* c */}", false},
        {"no such member", R"({"level": [1]})", false},
        {"the member is not an array", R"({"levels": {"1": 1}})", false},
        {"the first member of that name is not an array", R"({"levels": 1, "levels": [1]})", false},
        {"the name written with an escape", R"({"lev\/els": [1]})", false},
        {"the top level is an array", "[1]", false},
        {"empty", "", false},
        {"only white space", " \n\t ", false},
    };
    for (const SkimCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<JsonSkim::Span> spans;
        EXPECT_EQ(JsonSkim::findArray(c.text, "levels", &spans), c.vouched);
        if (!c.vouched) {
            // A refusal leaves no spans behind, even if elements were found before the scan gave
            // up, so a caller cannot use half a result.
            EXPECT_TRUE(spans.empty());
        }
        std::string why;
        EXPECT_TRUE(skimAgreesWithParse(c.text, &why)) << why;
    }
}

TEST(JsonSkimTest, VouchesForTheLevelFiles) {
    // JM_SOURCE_DIR must be a string literal, as it is joined to the path by the compiler.
    const std::string frozen = readFile(JM_SOURCE_DIR "/tools/bench/data/levels-19.json");
    std::vector<JsonSkim::Span> spans;
    ASSERT_TRUE(JsonSkim::findArray(frozen, "levels", &spans));
    EXPECT_EQ(spans.size(), 19u);
    std::string why;
    EXPECT_TRUE(skimAgreesWithParse(frozen, &why)) << why;
    // The shipped file grows; every record of it is found.
    const std::string shipped = readFile(JM_SOURCE_DIR "/assets/level/levels.json");
    ASSERT_TRUE(JsonSkim::findArray(shipped, "levels", &spans));
    EXPECT_TRUE(skimAgreesWithParse(shipped, &why)) << why;
}

// Damaged level files, one to three bytes changed: the skim never vouches for one the parse
// refuses, and finds the records of those it vouches for where the parse has them.
TEST(JsonSkimTest, DamagedFilesAreNeverVouchedForWrongly) {
    const std::string original = readFile(JM_SOURCE_DIR "/tools/bench/data/levels-19.json");
    // An empty text would also make the remainder by text.size() below a division by zero.
    ASSERT_FALSE(original.empty());
    // Chiefly characters with a meaning in JSON syntax, numbers and words, plus a control
    // character and a byte above 127, so that a single change often breaks the text or alters its
    // structure.
    const std::string alphabet = "{}[],:\"\\ \n-+.eE0123456789tfnulrsa\x01\x80";
    // The seed is fixed and the output of mt19937 is set by the standard, so a failing text comes
    // up again on the next run.
    std::mt19937 random(20261225);
    int vouched = 0;
    int refused = 0;
    constexpr int kTexts = 3000;
    for (int n = 0; n < kTexts; ++n) {
        std::string text = original;
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < changes; ++k) {
            // The size is read anew for each change, since the one before may have added or
            // removed a byte.
            const size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                default:
                    text.erase(at, 1);
                    break;
            }
        }
        std::vector<JsonSkim::Span> spans;
        JsonSkim::findArray(text, "levels", &spans) ? ++vouched : ++refused;
        std::string why;
        // Stops at the first disagreement and prints the whole damaged text, which can then be
        // tried alone.
        ASSERT_TRUE(skimAgreesWithParse(text, &why)) << why << "\n" << text;
    }
    // Both answers came up often enough for the comparison to mean something.
    EXPECT_GT(vouched, kTexts / 10);
    EXPECT_GT(refused, kTexts / 10);
}
