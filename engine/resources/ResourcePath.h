#pragma once

#include <string>

namespace engine {

// Names inside asset files (a sheet's texture, a font's pages) are resolved next to the
// file that names them. They come from files a person or a tool wrote, so they are checked
// before use: such a name must not climb out of its folder or point somewhere absolute.
class ResourcePath {
public:
    // "images/plist/a.plist" -> "images/plist/"; "a.plist" -> "".
    static std::string directoryOf(const std::string& path);
    // A relative name without ".." parts, backslashes or control characters.
    static bool isSafeRelativeName(const std::string& name);
    // "dir/" + "name"; the directory may be empty.
    static std::string join(const std::string& directory, const std::string& name);
};

}  // namespace engine
