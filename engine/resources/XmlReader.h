#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A small pull reader for well-formed XML without namespaces: tags (attributes are read
// and checked, then dropped), character data with references and CDATA, and the parts
// between elements (declaration, DOCTYPE, comments) skipped. It reports the first error
// with the line it was found on; after an error every call fails.
class XmlReader {
public:
    struct Tag {
        std::string name;
        bool closing = false;      // </name>
        bool selfClosing = false;  // <name/>
    };

    // A UTF-8 byte order mark at the start is skipped.
    explicit XmlReader(const std::string& text);

    // Skips white space, comments, processing instructions and DOCTYPE declarations.
    bool skipMisc();
    bool atEnd() const { return mPos >= mText.size(); }
    // Skips misc, then reads one tag.
    bool readTag(Tag* tag);
    // Reads character data up to the next tag, decoding references and CDATA sections
    // and dropping comments.
    bool readText(std::string* text);

    bool fail(const std::string& message);
    bool failed() const { return mFailed; }
    // "line N: message" for the first error.
    std::string errorMessage() const;

private:
    bool startsWith(const char* s) const;
    bool skipPast(const char* terminator, const char* what);
    bool skipDoctype();
    bool readName(std::string* name);
    bool readAttributes();
    bool readReference(std::string* out);
    int lineOf(size_t pos) const;

    const std::string& mText;
    size_t mPos = 0;
    bool mFailed = false;
    size_t mErrorPos = 0;
    std::string mError;
};

}  // namespace engine
