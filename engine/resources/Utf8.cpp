/*
 * Turns UTF-8 bytes into code points, checking each sequence as it goes. The lead byte gives the
 * length and the smallest value that length may encode, and the following bytes add six bits each.
 */
#include "engine/resources/Utf8.h"

namespace engine {

std::vector<uint32_t> Utf8::decode(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
            min = 0x10000;
        } else {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        size_t k = 1;
        for (; k < length && i + k < text.size(); ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Catches cut-off sequences, surrogates, values past the last code point and overlong
        // forms: C0 80 gives 0, below the minimum of 0x80.
        if (k < length || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            // Skips just the bytes that fitted, so in E2 41 the E2 is replaced and the 41 still
            // decodes as 'A'.
            i += k;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace engine
