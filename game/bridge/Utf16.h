#pragma once

#include <string>

namespace bridge {

// UTF-8 to UTF-16, for handing text to Java as real UTF-16 (JNI's own UTF-8 entry point
// takes "modified UTF-8", which garbles characters beyond U+FFFF and stops at a zero byte).
// Bytes that are not well-formed UTF-8 (stray continuation bytes, overlong forms,
// surrogates, values above U+10FFFF, cut-off sequences) each become U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);

}  // namespace bridge
