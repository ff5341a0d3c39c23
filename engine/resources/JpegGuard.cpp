#include "engine/resources/JpegGuard.h"

namespace engine {

namespace {

bool fail(std::string* error, const char* reason) {
    if (error) {
        *error = reason;
    }
    return false;
}

// Every table of one DHT segment, whose payload is [p, end).
bool checkHuffmanTables(const uint8_t* p, const uint8_t* end, std::string* error) {
    while (p < end) {
        if (end - p < 17) {
            return fail(error, "Huffman table header cut short");
        }
        size_t symbols = 0;
        for (int i = 1; i <= 16; ++i) {
            symbols += p[i];
        }
        if (symbols > 256) {
            return fail(error, "Huffman table with more than 256 symbols");
        }
        p += 17;
        if (static_cast<size_t>(end - p) < symbols) {
            return fail(error, "Huffman table values cut short");
        }
        p += symbols;
    }
    return true;
}

}  // namespace

bool JpegGuard::isJpeg(const uint8_t* data, size_t size) {
    return data && size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

bool JpegGuard::check(const uint8_t* data, size_t size, std::string* error) {
    if (!isJpeg(data, size)) {
        return fail(error, "not a JPEG file");
    }
    size_t pos = 2;
    while (pos < size) {
        if (data[pos] != 0xFF) {
            return fail(error, "marker expected between JPEG segments");
        }
        // Any number of 0xFF may pad before a marker.
        while (pos < size && data[pos] == 0xFF) {
            ++pos;
        }
        if (pos >= size) {
            break;
        }
        const uint8_t marker = data[pos++];
        if (marker == 0xD9) {  // end of image
            return true;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // markers without a length
        }
        if (size - pos < 2) {
            return fail(error, "JPEG segment length cut short");
        }
        const size_t length = (static_cast<size_t>(data[pos]) << 8) | data[pos + 1];
        if (length < 2 || length > size - pos) {
            return fail(error, "JPEG segment runs past the end of the file");
        }
        if (marker == 0xC4 && !checkHuffmanTables(data + pos + 2, data + pos + length, error)) {
            return false;
        }
        pos += length;
        if (marker == 0xDA) {
            // Entropy-coded data follows the scan header, up to the next marker that is
            // neither a stuffed zero nor a restart.
            while (pos + 1 < size) {
                if (data[pos] == 0xFF && data[pos + 1] != 0x00 &&
                    !(data[pos + 1] >= 0xD0 && data[pos + 1] <= 0xD7)) {
                    break;
                }
                ++pos;
            }
            if (pos + 1 >= size) {
                break;  // no end marker: the decoder reports the file as cut short
            }
        }
    }
    return true;
}

}  // namespace engine
