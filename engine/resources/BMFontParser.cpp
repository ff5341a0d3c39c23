/*
 * Reads the text form of a BMFont file line by line into metrics, page names, glyphs and kernings,
 * and stops at the first error with a message that names the line. Each line is split into a tag
 * and its key=value pairs, then applied to the result according to the tag. Checks that need the
 * whole file, such as whether a glyph's page exists, wait until the last line has been read, since
 * lines may come in any order. The caller receives a complete result or none.
 */
#include "engine/resources/BMFontParser.h"

#include <charconv>
#include <map>

#include "engine/resources/ResourcePath.h"

namespace engine {

namespace {

bool isSpace(char c) {
    // The carriage return counts as space so that files with CRLF line ends parse the same. The
    // newline needs no case, because lines are cut at it before they get here.
    return c == ' ' || c == '\t' || c == '\r';
}

// One line: the tag and its key=value pairs.
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Good for one run: the line counter and the record of what was seen are not reset. It keeps a
// reference to the text, which must outlive it.
class Parser {
public:
    explicit Parser(const std::string& text) : mText(text) {}

    bool run(BMFontData* out) {
        // Comparing a prefix is fine on a text shorter than it. An empty text matches neither
        // test, skips the loop and fails in finish for want of a 'common' line.
        if (mText.compare(0, 3, "BMF") == 0) {
            return fail("this is a binary BMFont file; only the text format is read");
        }
        if (mText.compare(0, 1, "<") == 0) {
            return fail("this is an XML BMFont file; only the text format is read");
        }
        size_t pos = 0;
        while (pos < mText.size()) {
            // Counted before the line is split, so messages number lines from 1 and blank lines
            // count too.
            ++mLine;
            size_t end = mText.find('\n', pos);
            if (end == std::string::npos) {
                end = mText.size();
            }
            Line line;
            if (!split(mText.substr(pos, end - pos), &line) || !apply(line, out)) {
                return false;
            }
            // Steps over the newline. After a last line without one, pos becomes size + 1 and the
            // loop ends; a newline at the very end does not produce an extra empty line.
            pos = end + 1;
        }
        return finish(out);
    }

    const std::string& error() const { return mError; }

private:
    bool fail(const std::string& message) {
        mError = mLine > 0 ? "line " + std::to_string(mLine) + ": " + message : message;
        return false;
    }

    // Splits, for example, page id=0 file="a b.png" into the tag page, id with 0, and file with a
    // b.png. A blank line succeeds with an empty tag, which apply then ignores.
    bool split(const std::string& text, Line* line) {
        size_t i = 0;
        auto skipSpace = [&] {
            while (i < text.size() && isSpace(text[i])) {
                ++i;
            }
        };
        skipSpace();
        while (i < text.size() && !isSpace(text[i])) {
            line->tag.push_back(text[i++]);
        }
        while (true) {
            skipSpace();
            if (i >= text.size()) {
                return true;
            }
            const size_t keyStart = i;
            while (i < text.size() && text[i] != '=' && !isSpace(text[i])) {
                ++i;
            }
            const std::string key = text.substr(keyStart, i - keyStart);
            // The equals sign must follow the key directly: "id =0" stops at the space and is an
            // error.
            if (i >= text.size() || text[i] != '=') {
                return fail("'" + key + "' in '" + line->tag + "' has no '=value'");
            }
            ++i;
            std::string value;
            if (i < text.size() && text[i] == '"') {
                // The next quote ends the value, as there are no escapes; spaces in between are
                // kept.
                const size_t close = text.find('"', i + 1);
                if (close == std::string::npos) {
                    return fail("unterminated quoted value of '" + key + "'");
                }
                value = text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const size_t start = i;
                // An unquoted value may be empty: "id= x=5" gives id an empty text, which passes
                // here and fails later if it is read as an integer.
                while (i < text.size() && !isSpace(text[i])) {
                    ++i;
                }
                value = text.substr(start, i - start);
            }
            // A key repeated on one line keeps its last value.
            line->values[key] = value;
        }
    }

    // Reads one value into out and returns false with the error set if it is missing though
    // required, malformed or outside min to max. The fallback is not checked against the range, so
    // a caller can pick one outside it to recognise an absent key.
    bool integer(const Line& line, const char* key, bool required, int fallback, int min, int max,
                 int* out) {
        auto found = line.values.find(key);
        if (found == line.values.end()) {
            if (required) {
                return fail("'" + line.tag + "' has no '" + key + "'");
            }
            *out = fallback;
            return true;
        }
        const std::string& text = found->second;
        long long v = 0;
        auto result = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be used up: "12px" stops at the p and is refused. A number too large
        // for long long is reported through ec.
        if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
            return fail("'" + std::string(key) + "' of '" + line.tag + "' is not an integer ('" +
                        text + "')");
        }
        // Compared while still a long long, so 3000000000 is refused here instead of changing its
        // value in the cast to int.
        if (v < min || v > max) {
            return fail("'" + std::string(key) + "' of '" + line.tag + "' is out of range (" +
                        text + ")");
        }
        *out = static_cast<int>(v);
        return true;
    }

    // Stores one line in the result. A failure can leave earlier values of the line in out, which
    // does no harm because parse then drops the whole result.
    bool apply(const Line& line, BMFontData* out) {
        const int big = BMFontParser::MAX_COORDINATE;
        if (line.tag == "common") {
            if (mHaveCommon) {
                return fail("second 'common' line");
            }
            mHaveCommon = true;
            // The chain stops at the first bad value, so its message is the one kept. Without
            // 'pages' the declared count becomes -1, which turns off the comparison in finish.
            return integer(line, "lineHeight", true, 0, 1, big, &out->lineHeight) &&
                   integer(line, "base", false, 0, -big, big, &out->base) &&
                   integer(line, "scaleW", false, 0, 0, big, &out->scaleW) &&
                   integer(line, "scaleH", false, 0, 0, big, &out->scaleH) &&
                   integer(line, "pages", false, -1, 1, BMFontParser::MAX_PAGES, &mDeclaredPages);
        }
        if (line.tag == "page") {
            int id = 0;
            if (!integer(line, "id", true, 0, 0, BMFontParser::MAX_PAGES - 1, &id)) {
                return false;
            }
            auto file = line.values.find("file");
            if (file == line.values.end()) {
                return fail("'page' has no 'file'");
            }
            if (!ResourcePath::isSafeRelativeName(file->second)) {
                return fail("page file '" + file->second +
                            "' must be a relative name inside the font's folder");
            }
            // Page lines may come in any order, so the list grows to fit the id. If page 2 comes
            // first the size becomes 3 with slots 0 and 1 empty, and finish reports a slot that is
            // still empty at the end.
            if (out->pageFiles.size() <= static_cast<size_t>(id)) {
                out->pageFiles.resize(static_cast<size_t>(id) + 1);
            }
            if (!out->pageFiles[static_cast<size_t>(id)].empty()) {
                return fail("page " + std::to_string(id) + " is given twice");
            }
            out->pageFiles[static_cast<size_t>(id)] = file->second;
            return true;
        }
        if (line.tag == "char") {
            int id = 0;
            BMFontGlyph g;
            const bool ok =
                integer(line, "id", true, 0, 0, 0x10FFFF, &id) &&
                integer(line, "x", true, 0, 0, big, &g.x) &&
                integer(line, "y", true, 0, 0, big, &g.y) &&
                integer(line, "width", true, 0, 0, big, &g.width) &&
                integer(line, "height", true, 0, 0, big, &g.height) &&
                integer(line, "xoffset", false, 0, -big, big, &g.xoffset) &&
                integer(line, "yoffset", false, 0, -big, big, &g.yoffset) &&
                integer(line, "xadvance", true, 0, -big, big, &g.xadvance) &&
                integer(line, "page", false, 0, 0, BMFontParser::MAX_PAGES - 1, &g.page);
            if (!ok) {
                return false;
            }
            // emplace does not replace an existing glyph, and its false result reveals the
            // duplicate.
            if (!out->glyphs.emplace(static_cast<uint32_t>(id), g).second) {
                return fail("char " + std::to_string(id) + " is given twice");
            }
            // Kept for finish: the page line may come after the char line, so the glyph's page
            // cannot be checked yet.
            mGlyphLines[static_cast<uint32_t>(id)] = mLine;
            return true;
        }
        if (line.tag == "kerning") {
            int first = 0;
            int second = 0;
            int amount = 0;
            if (!integer(line, "first", true, 0, 0, 0x10FFFF, &first) ||
                !integer(line, "second", true, 0, 0, 0x10FFFF, &second) ||
                !integer(line, "amount", true, 0, -big, big, &amount)) {
                return false;
            }
            // Unlike a char, a repeated pair is no error: the later amount wins.
            out->kernings[BMFontData::kerningKey(static_cast<uint32_t>(first),
                                                 static_cast<uint32_t>(second))] = amount;
            return true;
        }
        // Other tags are skipped, though their lines must still split into key=value pairs.
        return true;
    }

    bool finish(BMFontData* out) {
        // The next checks concern the whole file, so their messages must not name the last line
        // read.
        mLine = 0;
        if (!mHaveCommon) {
            return fail("no 'common' line with the lineHeight");
        }
        if (out->pageFiles.empty()) {
            return fail("no 'page' line");
        }
        // Ids count from 0: with pages=2, a page with id 2 makes the list 3 long and fails.
        if (mDeclaredPages > 0 && out->pageFiles.size() > static_cast<size_t>(mDeclaredPages)) {
            return fail("a page id is not below 'pages=" + std::to_string(mDeclaredPages) + "'");
        }
        for (size_t i = 0; i < out->pageFiles.size(); ++i) {
            if (out->pageFiles[i].empty()) {
                return fail("page " + std::to_string(i) + " is missing");
            }
        }
        for (const auto& [id, glyph] : out->glyphs) {
            if (static_cast<size_t>(glyph.page) >= out->pageFiles.size()) {
                // Puts back the line of the char itself, so the message points there and not at
                // the file as a whole.
                mLine = mGlyphLines[id];
                return fail("char " + std::to_string(id) + " is on page " +
                            std::to_string(glyph.page) + ", which the font does not have");
            }
        }
        return true;
    }

    const std::string& mText;
    int mLine = 0;
    bool mHaveCommon = false;
    int mDeclaredPages = -1;
    std::map<uint32_t, int> mGlyphLines;
    std::string mError;
};

}  // namespace

bool BMFontParser::parse(const std::string& text, BMFontData* out, std::string* error) {
    Parser parser(text);
    // Filled locally and moved out at the end, so a failed parse leaves the caller's data as it
    // was. Either pointer may be null: without out the call just checks the text.
    BMFontData data;
    if (!parser.run(&data)) {
        if (error) {
            *error = parser.error();
        }
        return false;
    }
    if (out) {
        *out = std::move(data);
    }
    return true;
}

}  // namespace engine
