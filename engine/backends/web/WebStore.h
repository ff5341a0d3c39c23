#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Keeps the settings store file of the in-memory file system in the page's localStorage,
// so progress survives a reload. The store writes its file as everywhere else; this only
// copies the bytes across when they changed.
class WebStore {
public:
    static constexpr const char* kPath = "/store/settings.store";
    static constexpr const char* kStorageKey = "jellomere.store";

    // Puts the saved copy (if any) where the store will read it. Call before the store
    // opens its file.
    void restore();
    // Saves the file to localStorage when it differs from what was saved last.
    void syncIfChanged();

private:
    std::vector<uint8_t> mSaved;
};

}  // namespace engine
