#include "game/bridge/StoredProgress.h"

#include <fstream>
#include <iterator>

#include "engine/platform/FileUtils.h"
#include "engine/platform/StoreFormat.h"

namespace bridge {

namespace {
constexpr const char* kTopLevelKey = "toplevel";
constexpr int kFirstLevel = 1;
}  // namespace

std::string defaultStoredProgressPath() {
    return engine::FileUtils::getInstance().getWritablePath() + kSettingsFileName;
}

int readStoredTopLevel(const std::string& path) {
    if (path.empty()) {
        return kFirstLevel;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return kFirstLevel;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > engine::StoreFormat::kMaxFileSize) {
        return kFirstLevel;
    }
    in.seekg(0, std::ios::beg);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
