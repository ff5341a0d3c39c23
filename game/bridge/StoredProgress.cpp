#include "game/bridge/StoredProgress.h"

#include <cstdio>
#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/platform/StoreFormat.h"

namespace bridge {

namespace {
constexpr const char* kTopLevelKey = "toplevel";
constexpr int kFirstLevel = 1;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
}  // namespace

std::string defaultStoredProgressPath() {
    return engine::FileUtils::getInstance().getWritablePath() + kSettingsFileName;
}

int readStoredTopLevel(const std::string& path) {
    if (path.empty()) {
        return kFirstLevel;
    }
    // Plain stdio: iostreams would bring the whole of the C++ locale library into the web
    // build for one read.
    std::unique_ptr<FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
    if (!in || std::fseek(in.get(), 0, SEEK_END) != 0) {
        return kFirstLevel;
    }
    const long size = std::ftell(in.get());
    if (size < 0 || static_cast<unsigned long>(size) > engine::StoreFormat::kMaxFileSize ||
        std::fseek(in.get(), 0, SEEK_SET) != 0) {
        return kFirstLevel;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!bytes.empty() && std::fread(&bytes[0], 1, bytes.size(), in.get()) != bytes.size()) {
        return kFirstLevel;
    }
    engine::StoreFormat::Entries entries;
    std::string error;
    if (!engine::StoreFormat::decode(bytes, &entries, &error)) {
        return kFirstLevel;
    }
    const auto it = entries.find(kTopLevelKey);
    if (it == entries.end() || it->second.type != engine::StoreValue::Type::INT ||
        it->second.i < kFirstLevel) {
        return kFirstLevel;
    }
    return it->second.i;
}

}  // namespace bridge
