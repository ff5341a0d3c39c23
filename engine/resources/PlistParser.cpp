/*
 * Builds a PlistValue tree from property list XML by recursive descent. The root tag goes to a
 * dispatcher that picks a reader by element name, and the dictionary and array readers call the
 * dispatcher again for what they contain, one level deeper. All of them advance the same
 * XmlReader, which also keeps the error message, so a failure travels up as a plain false and the
 * text is fetched once at the top. The file loader resolves the path, reads the text, parses it
 * and logs what went wrong.
 */
#include "engine/resources/PlistParser.h"

#include <charconv>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/DecimalNumber.h"
#include "engine/resources/XmlReader.h"

namespace engine {

namespace {

// Text of white space alone gives an empty string, which the number readers refuse and the boolean
// check accepts. For " 42\n", first is 1 and last is 2, so two characters are kept.
std::string trim(const std::string& s) {
    const char* space = " \t\r\n";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

// Good for one document, since the reader only moves forward. A false result here comes from a
// failed XmlReader call or from its fail(), so error() is meant to be read after document()
// returns false.
class Reader {
public:
    explicit Reader(const std::string& text) : mXml(text) {}

    bool document(PlistValue* out) {
        XmlReader::Tag tag;
        if (!mXml.readTag(&tag)) {
            return false;
        }
        if (tag.closing) {
            return mXml.fail("unexpected </" + tag.name + ">");
        }
        // The <plist> wrapper is optional: any other opening tag is itself taken as the root
        // value. The wrapper must hold exactly one value, because its closing tag is expected
        // right after it.
        if (tag.name == "plist") {
            if (tag.selfClosing) {
                return mXml.fail("<plist/> holds no value");
            }
            XmlReader::Tag inner;
            if (!mXml.readTag(&inner)) {
                return false;
            }
            if (inner.closing) {
                return mXml.fail("<plist> holds no value");
            }
            // The root value has depth 1; the wrapper does not count towards the nesting limit.
            if (!value(inner, out, 1) || !expectClose("plist")) {
                return false;
            }
        } else if (!value(tag, out, 1)) {
            return false;
        }
        if (!mXml.skipMisc()) {
            return false;
        }
        // Without this test a second root element would be dropped silently.
        if (!mXml.atEnd()) {
            return mXml.fail("unexpected content after the end of the property list");
        }
        return true;
    }

    std::string error() const { return mXml.errorMessage(); }

private:
    bool expectClose(const std::string& name) {
        XmlReader::Tag tag;
        if (!mXml.readTag(&tag)) {
            return false;
        }
        // An opening or self-closing tag fails here too, so simple elements cannot contain
        // children.
        if (!tag.closing || tag.name != name) {
            return mXml.fail("expected </" + name + ">, found <" +
                             std::string(tag.closing ? "/" : "") + tag.name + ">");
        }
        return true;
    }

    // The text of a simple element whose opening tag was just read.
    bool elementText(const XmlReader::Tag& open, std::string* text) {
        // A self-closing tag has no closing tag to wait for. Empty text makes <string/> an empty
        // string, while <integer/> and <real/> are refused later by their number readers.
        if (open.selfClosing) {
            text->clear();
            return true;
        }
        return mXml.readText(text) && expectClose(open.name);
    }

    // Expects the opening tag to have been read already and, on success, leaves the reader just
    // past the element's end. Containers rely on this to find their next tag.
    bool value(const XmlReader::Tag& open, PlistValue* out, int depth) {
        if (open.closing) {
            return mXml.fail("unexpected </" + open.name + ">");
        }
        // Bounds the recursion, and with it the call stack, for deeply nested input. A root dict
        // is at depth 1, an array inside it at 2 and that array's elements at 3.
        if (depth > PlistParser::MAX_DEPTH) {
            return mXml.fail("values nested too deeply");
        }
        const std::string& name = open.name;
        if (name == "dict") {
            return dictionary(open, out, depth);
        }
        if (name == "array") {
            return array(open, out, depth);
        }
        if (name == "true" || name == "false") {
            std::string text;
            if (!elementText(open, &text)) {
                return false;
            }
            // White space between the tags is tolerated, so "<true> </true>" still reads as true.
            if (!trim(text).empty()) {
                return mXml.fail("<" + name + "> must be empty");
            }
            *out = PlistValue::makeBoolean(name == "true");
            return true;
        }
        std::string text;
        // String text is stored untrimmed, unlike the numbers, because its spaces may be part of
        // the value.
        if (name == "string") {
            if (!elementText(open, &text)) {
                return false;
            }
            *out = PlistValue::makeString(std::move(text));
            return true;
        }
        if (name == "integer") {
            return elementText(open, &text) && integer(trim(text), out);
        }
        if (name == "real") {
            return elementText(open, &text) && real(trim(text), out);
        }
        if (name == "key") {
            return mXml.fail("<key> outside of a <dict>");
        }
        return mXml.fail("unsupported element <" + name + ">");
    }

    bool integer(const std::string& text, PlistValue* out) {
        int64_t v = 0;
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        // std::from_chars does not accept a leading '+', so it is stepped over.
        if (begin != end && *begin == '+') {
            ++begin;
        }
        auto result = std::from_chars(begin, end, v);
        // The end pointer must be reached, or "12px" would pass as 12. A value outside the int64_t
        // range sets result.ec and is refused as well.
        if (text.empty() || result.ec != std::errc() || result.ptr != end) {
            return mXml.fail("'" + text + "' is not an integer");
        }
        *out = PlistValue::makeInteger(v);
        return true;
    }

    bool real(const std::string& text, PlistValue* out) {
        double v = 0;
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        if (begin != end && *begin == '+') {
            ++begin;
        }
        // DecimalNumber returns null on failure, which never equals end, so one comparison covers
        // malformed text, trailing characters and out-of-range values such as "1e999".
        if (text.empty() || DecimalNumber::parse(begin, end, &v) != end || !std::isfinite(v)) {
            return mXml.fail("'" + text + "' is not a real number");
        }
        *out = PlistValue::makeReal(v);
        return true;
    }

    bool dictionary(const XmlReader::Tag& open, PlistValue* out, int depth) {
        *out = PlistValue::makeDictionary();
        if (open.selfClosing) {
            return true;
        }
        // This reference points into *out, so *out must not be reassigned while the loop runs.
        // Nested values are therefore built in a separate local.
        auto& members = out->asDictionary();
        // Each pass takes one key and its value; only a closing tag in key position ends the
        // dictionary.
        while (true) {
            XmlReader::Tag tag;
            if (!mXml.readTag(&tag)) {
                return false;
            }
            if (tag.closing) {
                if (tag.name != "dict") {
                    return mXml.fail("expected </dict>, found </" + tag.name + ">");
                }
                return true;
            }
            if (tag.name != "key") {
                return mXml.fail("expected <key> in <dict>, found <" + tag.name + ">");
            }
            std::string key;
            if (!elementText(tag, &key)) {
                return false;
            }
            // Checked before the value is read, since emplace would otherwise keep the first entry
            // and discard the second without an error.
            if (members.count(key)) {
                return mXml.fail("key '" + key + "' appears twice in one <dict>");
            }
            XmlReader::Tag valueTag;
            if (!mXml.readTag(&valueTag)) {
                return false;
            }
            // Catches a <dict> that closes straight after a key.
            if (valueTag.closing) {
                return mXml.fail("key '" + key + "' has no value");
            }
            PlistValue member;
            if (!value(valueTag, &member, depth + 1)) {
                return false;
            }
            members.emplace(std::move(key), std::move(member));
        }
    }

    // Elements are appended in document order, each only once it has been read completely. Any
    // closing tag other than </array> is an error.
    bool array(const XmlReader::Tag& open, PlistValue* out, int depth) {
        *out = PlistValue::makeArray();
        if (open.selfClosing) {
            return true;
        }
        while (true) {
            XmlReader::Tag tag;
            if (!mXml.readTag(&tag)) {
                return false;
            }
            if (tag.closing) {
                if (tag.name != "array") {
                    return mXml.fail("expected </array>, found </" + tag.name + ">");
                }
                return true;
            }
            PlistValue element;
            if (!value(tag, &element, depth + 1)) {
                return false;
            }
            out->asArray().push_back(std::move(element));
        }
    }

    XmlReader mXml;
};

}  // namespace

bool PlistParser::parse(const std::string& text, PlistValue* out, std::string* error) {
    Reader reader(text);
    // Parsing into a local keeps *out unchanged on failure, even when part of the tree was already
    // built. Both `out` and `error` may be null, so a caller can use this just to check the text.
    PlistValue result;
    if (!reader.document(&result)) {
        if (error) {
            *error = reader.error();
        }
        return false;
    }
    if (out) {
        *out = std::move(result);
    }
    return true;
}

// Failures are reported through the log, under the name the caller passed and not the resolved
// path.
bool PlistParser::parseFile(const std::string& file, PlistValue* out) {
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(file);
    if (fullPath.empty()) {
        log("plist '%s': file not found", file.c_str());
        return false;
    }
    const std::string text = files.getStringFromFile(fullPath);
    // An empty string stands for both an empty file and a failed read, hence the joint message.
    if (text.empty()) {
        log("plist '%s': file is empty or unreadable", file.c_str());
        return false;
    }
    std::string error;
    if (!parse(text, out, &error)) {
        log("plist '%s': %s", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
