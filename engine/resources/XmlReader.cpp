/*
 * Reads XML as a sequence of tags and texts, pulled by the caller, with one position moving
 * forward through the text. readTag skips comments, declarations and white space and then parses
 * one tag, while readText collects characters up to the next tag and leaves the position on its
 * '<'. Attributes are checked for form but their values are not kept, and closing tags are not
 * matched with opening ones here. The first failure is latched with its position, and later reads
 * return false.
 */
#include "engine/resources/XmlReader.h"

#include <cstring>

namespace engine {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}
bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
// Expects a valid code point, which readReference has checked. For example 0xE9 becomes C3 A9:
// 0xC0 | 3, then 0x80 | 0x29.
void appendUtf8(std::string* out, unsigned cp) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

XmlReader::XmlReader(const std::string& text) : mText(text) {
    // Steps over a UTF-8 byte order mark, which would otherwise be taken for content before the
    // first tag.
    if (mText.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        mPos = 3;
    }
}

bool XmlReader::fail(const std::string& message) {
    // The first error is kept because later ones would be its consequences. Returning false lets
    // callers write "return fail(...)".
    if (!mFailed) {
        mFailed = true;
        mErrorPos = mPos;
        mError = message;
    }
    return false;
}

std::string XmlReader::errorMessage() const {
    return "line " + std::to_string(lineOf(mErrorPos)) + ": " + mError;
}

int XmlReader::lineOf(size_t pos) const {
    // Lines count from 1 and are worked out by scanning from the start, so parsing itself need not
    // track them.
    int line = 1;
    for (size_t i = 0; i < pos && i < mText.size(); ++i) {
        if (mText[i] == '\n') {
            ++line;
        }
    }
    return line;
}

bool XmlReader::startsWith(const char* s) const {
    // mPos must not be past the end, or compare throws; at the end itself it simply finds no
    // match.
    return mText.compare(mPos, std::strlen(s), s) == 0;
}

bool XmlReader::skipPast(const char* terminator, const char* what) {
    const size_t end = mText.find(terminator, mPos);
    if (end == std::string::npos) {
        // mPos still stands where the construct opens, so the error names that line and not the
        // end of the file.
        return fail(std::string("unterminated ") + what);
    }
    mPos = end + std::strlen(terminator);
    return true;
}

bool XmlReader::skipDoctype() {
    // An internal subset in brackets may itself hold '>' characters.
    int brackets = 0;
    for (; mPos < mText.size(); ++mPos) {
        const char c = mText[mPos];
        if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            // In "<!DOCTYPE a [<!ELEMENT b ANY>]>" the first '>' is met at depth 1 and passed
            // over; the second, at depth 0, ends the declaration.
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            ++mPos;
            return true;
        }
    }
    return fail("unterminated DOCTYPE");
}

bool XmlReader::skipMisc() {
    if (mFailed) {
        return false;
    }
    while (mPos < mText.size()) {
        if (isSpace(mText[mPos])) {
            ++mPos;
        } else if (startsWith("<?")) {
            if (!skipPast("?>", "processing instruction")) {
                return false;
            }
        } else if (startsWith("<!--")) {
            if (!skipPast("-->", "comment")) {
                return false;
            }
        } else if (startsWith("<!DOCTYPE")) {
            if (!skipDoctype()) {
                return false;
            }
        } else {
            break;
        }
    }
    // Reaching the end of the text is success here; readTag decides that a missing tag is an
    // error.
    return true;
}

bool XmlReader::readName(std::string* name) {
    if (mPos >= mText.size() || !isNameStart(mText[mPos])) {
        return fail("expected a tag name");
    }
    const size_t start = mPos;
    while (mPos < mText.size() && isNameChar(mText[mPos])) {
        ++mPos;
    }
    name->assign(mText, start, mPos - start);
    return true;
}

bool XmlReader::readAttributes() {
    std::string ignored;
    while (true) {
        // Remembered to tell whether white space was passed: a="1"b="2" is refused at the b, where
        // the position has not moved.
        const size_t before = mPos;
        while (mPos < mText.size() && isSpace(mText[mPos])) {
            ++mPos;
        }
        if (mPos >= mText.size()) {
            return fail("unterminated tag");
        }
        const char c = mText[mPos];
        if (c == '>' || c == '/') {
            // The position stays on '>' or '/', and readTag judges how the tag ends.
            return true;
        }
        if (mPos == before) {
            return fail("expected white space before an attribute");
        }
        if (!readName(&ignored)) {
            return false;
        }
        while (mPos < mText.size() && isSpace(mText[mPos])) {
            ++mPos;
        }
        if (mPos >= mText.size() || mText[mPos] != '=') {
            return fail("expected '=' after attribute '" + ignored + "'");
        }
        ++mPos;
        while (mPos < mText.size() && isSpace(mText[mPos])) {
            ++mPos;
        }
        if (mPos >= mText.size() || (mText[mPos] != '"' && mText[mPos] != '\'')) {
            return fail("expected a quoted value for attribute '" + ignored + "'");
        }
        const char quote = mText[mPos++];
        const size_t end = mText.find(quote, mPos);
        if (end == std::string::npos) {
            return fail("unterminated value of attribute '" + ignored + "'");
        }
        // When no '<' follows, find gives npos, which is larger than end, so the test is false.
        if (mText.find('<', mPos) < end) {
            return fail("'<' inside the value of attribute '" + ignored + "'");
        }
        mPos = end + 1;
    }
}

bool XmlReader::readTag(Tag* tag) {
    if (!skipMisc()) {
        return false;
    }
    if (mPos >= mText.size()) {
        return fail("unexpected end of file");
    }
    if (mText[mPos] != '<') {
        return fail("expected a tag");
    }
    if (startsWith("<![CDATA[")) {
        return fail("CDATA outside of a string");
    }
    ++mPos;
    tag->closing = false;
    tag->selfClosing = false;
    if (mPos < mText.size() && mText[mPos] == '/') {
        tag->closing = true;
        ++mPos;
    }
    if (!readName(&tag->name)) {
        return false;
    }
    // A closing tag may have white space after its name but no attributes, so </a x="1"> fails at
    // the check for '>'.
    if (tag->closing) {
        while (mPos < mText.size() && isSpace(mText[mPos])) {
            ++mPos;
        }
    } else if (!readAttributes()) {
        return false;
    }
    // A '/' not directly followed by '>' falls through to the error below, as in "<a / >".
    if (!tag->closing && startsWith("/>")) {
        tag->selfClosing = true;
        mPos += 2;
        return true;
    }
    if (mPos >= mText.size() || mText[mPos] != '>') {
        return fail("expected '>' to close <" + std::string(tag->closing ? "/" : "") + tag->name +
                    ">");
    }
    ++mPos;
    return true;
}

bool XmlReader::readReference(std::string* out) {
    // mPos is on '&'.
    const size_t end = mText.find(';', mPos);
    // The limit keeps a stray '&' from pairing with a ';' far away in the text. The longest usual
    // form, "&#x10FFFF;", has its ';' 9 characters on, well within it.
    if (end == std::string::npos || end - mPos > 12) {
        return fail("'&' that starts no character reference");
    }
    const std::string name = mText.substr(mPos + 1, end - mPos - 1);
    if (name == "lt") {
        out->push_back('<');
    } else if (name == "gt") {
        out->push_back('>');
    } else if (name == "amp") {
        out->push_back('&');
    } else if (name == "quot") {
        out->push_back('"');
    } else if (name == "apos") {
        out->push_back('\'');
    } else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const size_t first = hex ? 2 : 1;
        if (first >= name.size()) {
            return fail("empty character reference");
        }
        unsigned long cp = 0;
        for (size_t i = first; i < name.size(); ++i) {
            const char c = name[i];
            unsigned digit;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (hex && c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (hex && c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                return fail("bad character reference '&" + name + ";'");
            }
            // "#x41" gives 4 * 16 + 1 = 65, the letter 'A'.
            cp = cp * (hex ? 16 : 10) + digit;
        }
        // Zero, surrogates and values past 0x10FFFF are refused, so appendUtf8 gets only what
        // UTF-8 can encode.
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return fail("character reference '&" + name + ";' names no character");
        }
        appendUtf8(out, static_cast<unsigned>(cp));
    } else {
        return fail("unknown entity '&" + name + ";'");
    }
    // Moved only on success, so an error in a reference is reported at its '&'.
    mPos = end + 1;
    return true;
}

bool XmlReader::readText(std::string* text) {
    if (mFailed) {
        return false;
    }
    text->clear();
    while (mPos < mText.size()) {
        const char c = mText[mPos];
        if (c == '&') {
            if (!readReference(text)) {
                return false;
            }
        } else if (c == '<') {
            if (startsWith("<![CDATA[")) {
                const size_t start = mPos + 9;
                const size_t end = mText.find("]]>", start);
                if (end == std::string::npos) {
                    return fail("unterminated CDATA section");
                }
                // The section is copied as it stands: "&amp;" inside it remains five characters.
                text->append(mText, start, end - start);
                mPos = end + 3;
            } else if (startsWith("<!--")) {
                // A comment inside text is dropped and the text goes on, so "ab<!--x-->cd" reads
                // as "abcd".
                if (!skipPast("-->", "comment")) {
                    return false;
                }
            } else {
                return true;
            }
        } else {
            text->push_back(c);
            ++mPos;
        }
    }
    // Text must be ended by a tag, so running out of input is an error even when characters were
    // collected.
    return fail("unexpected end of file inside text");
}

}  // namespace engine
