/*
 * Turns the XML text of a sprite sheet into a SheetDescription in two stages. Reader walks the
 * text once from front to back and builds a tree of Value nodes, recursing for nested
 * dictionaries. parseSheet then looks up the frames and metadata in that tree and copies them into
 * typed fields. The first missing or ill-formed item ends the parse with a message, so the output
 * counts only when the result is true.
 */
#include "tests/assets/PlistSheet.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace assettest {

namespace {

// The subset of plist values a sprite sheet uses.
struct Value {
    // The kind tells which member holds the data: entries for Dict, text for String and Integer,
    // flag for Bool.
    enum Kind { Dict, String, Integer, Bool } kind = String;
    std::string text;
    bool flag = false;
    // Kept in file order, and a repeated key is stored twice; get() returns the first.
    std::vector<std::pair<std::string, std::shared_ptr<Value>>> entries;

    // Gives null for an absent key and for a value that is not a dictionary, whose entries are
    // empty. The tree keeps ownership of the result.
    const Value* get(const std::string& key) const {
        for (const auto& e : entries) {
            if (e.first == key) {
                return e.second.get();
            }
        }
        return nullptr;
    }
};

// A cursor that only moves forward. Tags come back without their angle brackets but with slashes
// and attributes, so callers compare against "/dict" or "false/".
class Reader {
public:
    explicit Reader(const std::string& s) : mS(s) {}

    // Next tag, skipping text, the XML declaration, the doctype and comments.
    bool nextTag(std::string& tag) {
        while (true) {
            size_t lt = mS.find('<', mPos);
            if (lt == std::string::npos) {
                return false;
            }
            size_t gt = mS.find('>', lt);
            if (gt == std::string::npos) {
                return false;
            }
            tag = mS.substr(lt + 1, gt - lt - 1);
            mPos = gt + 1;
            if (!tag.empty() && (tag[0] == '?' || tag[0] == '!')) {
                continue;
            }
            return true;
        }
    }

    // Expects the opening tag to be consumed already, and leaves the cursor just past the closing
    // one.
    bool textUntil(const std::string& closing, std::string& out) {
        size_t end = mS.find("</" + closing + ">", mPos);
        if (end == std::string::npos) {
            return false;
        }
        out = unescape(mS.substr(mPos, end - mPos));
        // The 3 covers "</" and ">": for "key" the cursor skips the six characters of "</key>".
        mPos = end + closing.size() + 3;
        return true;
    }

    // Takes a tag that nextTag has already consumed and reads up to the end of that value. Kinds a
    // sheet does not use, such as arrays, are errors. After a failure v may be partly filled.
    bool value(const std::string& tag, Value& v, std::string& error) {
        if (tag == "dict") {
            v.kind = Value::Dict;
            std::string t;
            while (nextTag(t)) {
                if (t == "/dict") {
                    return true;
                }
                if (t != "key") {
                    error = "expected <key> in a dict, got <" + t + ">";
                    return false;
                }
                std::string key;
                if (!textUntil("key", key) || !nextTag(t)) {
                    error = "unterminated key";
                    return false;
                }
                auto child = std::make_shared<Value>();
                if (!value(t, *child, error)) {
                    return false;
                }
                v.entries.emplace_back(key, child);
            }
            error = "unterminated dict";
            return false;
        }
        if (tag == "string" || tag == "integer") {
            v.kind = tag == "string" ? Value::String : Value::Integer;
            if (!textUntil(tag, v.text)) {
                error = "unterminated <" + tag + ">";
                return false;
            }
            return true;
        }
        // A self-closing string has no end tag, so textUntil would run on into a later element.
        if (tag == "string/") {
            v.kind = Value::String;
            return true;
        }
        if (tag == "true/" || tag == "false/") {
            v.kind = Value::Bool;
            v.flag = tag == "true/";
            return true;
        }
        error = "unexpected <" + tag + ">";
        return false;
    }

private:
    // Decodes in one pass and never rescans its output, so "&amp;lt;" becomes "&lt;" and not "<".
    // Unlisted entities are copied unchanged.
    static std::string unescape(const std::string& s) {
        static const std::pair<const char*, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        for (size_t i = 0; i < s.size();) {
            bool done = false;
            for (const auto& e : kEntities) {
                size_t n = std::char_traits<char>::length(e.first);
                if (s.compare(i, n, e.first) == 0) {
                    out += e.second;
                    i += n;
                    done = true;
                    break;
                }
            }
            if (!done) {
                out += s[i++];
            }
        }
        return out;
    }

    // A reference, not a copy: the text must outlive the Reader.
    const std::string& mS;
    size_t mPos = 0;
};

// Accepts null, so a get() result can be passed unchecked. "{{0,0},{4,4}}" fills 0, 0, 4, 4, while
// a decimal such as "{{1.5,0},{4,4}}" stops at the point after one number and fails.
bool parseRect(const Value* v, int& x, int& y, int& w, int& h) {
    return v && v->kind == Value::String &&
           std::sscanf(v->text.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4;
}

bool parsePair(const Value* v, int& a, int& b) {
    return v && v->kind == Value::String && std::sscanf(v->text.c_str(), "{%d,%d}", &a, &b) == 2;
}

}  // namespace

// Frames are appended to out without clearing it, so pass a fresh description.
bool parseSheet(const std::string& xml, SheetDescription& out, std::string& error) {
    Reader r(xml);
    std::string tag;
    // Only the first five characters are compared because the root tag normally carries a version
    // attribute. The second nextTag fetches the tag of the value inside the root.
    if (!r.nextTag(tag) || tag.compare(0, 5, "plist") != 0 || !r.nextTag(tag)) {
        error = "no <plist> root";
        return false;
    }
    Value root;
    if (!r.value(tag, root, error)) {
        return false;
    }
    const Value* frames = root.get("frames");
    const Value* meta = root.get("metadata");
    if (!frames || frames->kind != Value::Dict || !meta || meta->kind != Value::Dict) {
        error = "no frames or metadata dictionary";
        return false;
    }
    for (const auto& e : frames->entries) {
        const Value& f = *e.second;
        SheetFrame sf;
        sf.name = e.first;
        const Value* rotated = f.get("rotated");
        if (!parseRect(f.get("frame"), sf.x, sf.y, sf.w, sf.h) ||
            !parsePair(f.get("offset"), sf.offsetX, sf.offsetY) || !rotated ||
            rotated->kind != Value::Bool ||
            !parseRect(f.get("sourceColorRect"), sf.sourceX, sf.sourceY, sf.sourceW, sf.sourceH) ||
            !parsePair(f.get("sourceSize"), sf.sizeW, sf.sizeH)) {
            error = "frame " + e.first +
                    " lacks a well-formed frame/offset/rotated/sourceColorRect/sourceSize";
            return false;
        }
        sf.rotated = rotated->flag;
        out.frames.push_back(sf);
    }
    const Value* format = meta->get("format");
    const Value* texture = meta->get("textureFileName");
    if (!format || format->kind != Value::Integer || !texture || texture->kind != Value::String ||
        !parsePair(meta->get("size"), out.width, out.height)) {
        error = "metadata lacks format, textureFileName or size";
        return false;
    }
    // Text without leading digits gives 0 here; judging the format number is left to the caller.
    out.format = std::atoi(format->text.c_str());
    out.textureFileName = texture->text;
    return true;
}

}  // namespace assettest
