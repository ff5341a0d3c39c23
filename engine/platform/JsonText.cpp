#include "engine/platform/JsonText.h"

#include <rapidjson/error/en.h>

namespace engine {

size_t JsonText::tooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

std::string JsonText::placeOf(const std::string& text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool JsonText::parse(const std::string& text, rapidjson::Document* doc, std::string* error,
                     bool validateUtf8) {
    const size_t deep = tooDeepAt(text);
    if (deep != std::string::npos) {
        doc->SetNull();
        *error = placeOf(text, deep) + ": nested deeper than " + std::to_string(kMaxDepth) +
                 " arrays and objects; the file is refused";
        return false;
    }
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag;
    if (validateUtf8) {
        doc->Parse<kFlags | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    } else {
        doc->Parse<kFlags>(text.data(), text.size());
    }
    if (doc->HasParseError()) {
        *error = placeOf(text, doc->GetErrorOffset()) +
                 ": JSON syntax error: " + rapidjson::GetParseError_En(doc->GetParseError());
        return false;
    }
    return true;
}

}  // namespace engine
