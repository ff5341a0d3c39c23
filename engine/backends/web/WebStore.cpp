/*
 * Copies the settings file between the page's localStorage and Emscripten's in-memory file system.
 * Bytes travel as base64, since localStorage holds only strings. mSaved remembers the last bytes
 * known to be stored, so restore must run before the first syncIfChanged.
 */
#include "engine/backends/web/WebStore.h"

#include <emscripten.h>

#include "engine/platform/FileUtils.h"

// clang-format off
EM_JS(void, jm_store_restore, (const char* key, const char* path), {
    var k = UTF8ToString(key);
    var p = UTF8ToString(path);
    var text = null;
    try { text = window.localStorage.getItem(k); } catch (e) { text = null; }
    if (!text) return;
    var binary;
    try { binary = atob(text); } catch (e) { console.warn(k + ': saved progress is not base64, ignored'); return; }
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    FS.mkdirTree(p.substring(0, p.lastIndexOf('/')));
    FS.writeFile(p, bytes);
});

EM_JS(int, jm_store_save, (const char* key, const unsigned char* data, int size), {
    var binary = "";
    for (var i = 0; i < size; ++i) binary += String.fromCharCode(HEAPU8[data + i]);
    try {
        // setItem can throw, for instance when the quota is full; the catch turns that into 0.
        window.localStorage.setItem(UTF8ToString(key), btoa(binary));
        return 1;
    } catch (e) {
        console.warn('progress cannot be saved in this browser: ' + e);
        return 0;
    }
});
// clang-format on

namespace engine {

void WebStore::restore() {
    jm_store_restore(kStorageKey, kPath);
    mSaved = FileUtils::getInstance().getDataFromFile(kPath);
}

void WebStore::syncIfChanged() {
    std::vector<uint8_t> now = FileUtils::getInstance().getDataFromFile(kPath);
    // An empty read leaves the stored copy untouched.
    if (now.empty() || now == mSaved) {
        return;
    }
    if (jm_store_save(kStorageKey, now.data(), static_cast<int>(now.size()))) {
        // Updated only after a successful save, so a failed one is tried again on the next call.
        mSaved = std::move(now);
    }
}

}  // namespace engine
