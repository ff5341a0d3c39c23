#pragma once

#include <map>
#include <string>

#include "engine/platform/StoreValue.h"

namespace engine {

// The settings store file, a small line-based text format:
//
//   JMSTORE 1
//   <key> <type> <value>          one line per entry, keys in byte order
//   END <entry count> <crc32>
//
// Types: i (32-bit integer, decimal), b (0 or 1), f (the float's 32 bits, 8 hex digits),
// s (text) and d (raw bytes, two lowercase hex digits per byte). Keys and texts escape
// every byte outside '!'..'~', and '%' itself, as %XX. The CRC-32 (8 lowercase hex digits)
// covers every byte before the END line, so that a torn or altered file is noticed. Every
// field has exactly one spelling, so a file either reads back as written or is refused.
class StoreFormat {
public:
    using Entries = std::map<std::string, StoreValue>;
    static constexpr size_t kMaxFileSize = 16 * 1024 * 1024;

    static std::string encode(const Entries& entries);
    // On failure `out` is left empty and `error` says what was wrong and where.
    static bool decode(const std::string& bytes, Entries* out, std::string* error);
};

}  // namespace engine
