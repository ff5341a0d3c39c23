/*
 * Finds the settings file and reads the player's top level straight from its bytes, giving 1 as
 * soon as a step fails.
 */
#include "game/bridge/StoredProgress.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/StoreFormat.h"
#include "engine/platform/WholeFile.h"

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
    std::string bytes;
    if (!engine::readWholeFile(path, &bytes, engine::StoreFormat::kMaxFileSize)) {
        return kFirstLevel;
    }
    engine::StoreFormat::Entries entries;
    std::string error;
    if (!engine::StoreFormat::decode(bytes, &entries, &error)) {
        return kFirstLevel;
    }
    // The type is tested before the number, so an entry that is not an INT counts as missing. A
    // stored 7 gives 7; a stored 0 or -3 gives 1.
    const auto it = entries.find(kTopLevelKey);
    if (it == entries.end() || it->second.type != engine::StoreValue::Type::INT ||
        it->second.i < kFirstLevel) {
        return kFirstLevel;
    }
    return it->second.i;
}

}  // namespace bridge
