#include "engine/platform/WholeFile.h"

#include <cstdio>
#include <memory>

namespace engine {

namespace {
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

bool readWholeFile(const std::string& path, std::string* out, size_t maxBytes) {
    out->clear();
    File in(std::fopen(path.c_str(), "rb"));
    if (!in) {
        return false;
    }
    // Read in pieces rather than by the size the file says: a pipe or a file that grows
    // has no size worth trusting.
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        if (out->size() + got > maxBytes) {
            out->clear();
            return false;
        }
        out->append(buffer, got);
    }
    if (std::ferror(in.get())) {
        out->clear();
        return false;
    }
    return true;
}

bool writeWholeFile(const std::string& path, const std::string& content) {
    File out(std::fopen(path.c_str(), "wb"));
    if (!out) {
        return false;
    }
    const bool written =
        std::fwrite(content.data(), 1, content.size(), out.get()) == content.size();
    // Closing flushes: a full disk shows here.
    return std::fclose(out.release()) == 0 && written;
}

}  // namespace engine
