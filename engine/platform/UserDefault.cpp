/*
 * Keeps the settings in memory as a map of typed values and saves them to one store file.
 * setStorePath starts over, tries for the file lock and loads the file; from then on getters and
 * setters work on the map alone, and flush writes it out. Two flags steer flush: mDirty says that
 * the map has changed since it was loaded or saved, mWritable that this run may touch the file.
 * Set the path before using any value, because doing so drops whatever the map held.
 */
#include "engine/platform/UserDefault.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FilePath.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

bool pathExists(const std::string& path) {
    // lstat does not follow links, so a link whose target is gone still counts as a taken name.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// MISSING stands apart from FAILED because a first run has no file yet, and nothing needs to be
// set aside then.
enum class ReadResult { OK, MISSING, FAILED };

ReadResult readFile(const std::string& path, std::string* out, std::string* error) {
    out->clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT) {
            return ReadResult::MISSING;
        }
        *error = std::strerror(errno);
        return ReadResult::FAILED;
    }
    char buffer[16 * 1024];
    size_t n;
    // One byte past the limit is enough to know the file is too large.
    while (out->size() <= StoreFormat::kMaxFileSize &&
           (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        out->append(buffer, n);
    }
    const bool failed = std::ferror(f) != 0;
    // Saved at once, since fclose may change errno.
    const int why = errno;
    std::fclose(f);
    if (failed) {
        *error = std::string("read error: ") + std::strerror(why);
        return ReadResult::FAILED;
    }
    return ReadResult::OK;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

// Gives up the old path's lock and drops unsaved changes without writing them. mWritable must
// return to true here, because the steps that follow only ever clear it.
void UserDefault::reset() {
    mLock.unlock();
    mPath.clear();
    mEntries.clear();
    mDirty = false;
    mWritable = true;
}

void UserDefault::setStorePath(const std::string& path) {
    reset();
    mPath = path;
    // With an empty path the store lives in memory only, and flush reports success without
    // writing.
    if (!mPath.empty()) {
        // The lock comes before the load: load may rename a damaged file, which a copy that found
        // the lock held must not do.
        takeOwnership();
        load();
    }
}

void UserDefault::takeOwnership() {
    FileUtils::getInstance().createDirectories(FilePath::parentOf(mPath));
    std::string error;
    switch (mLock.tryLock(lockPathFor(mPath), &error)) {
        case FileLock::Result::LOCKED:
            // Only the holder of the lock may clear these, as another running copy could be in the
            // middle of writing one.
            AtomicFile::removeStaleTemps(mPath);
            return;
        case FileLock::Result::HELD_ELSEWHERE:
            mWritable = false;
            log("UserDefault: '%s' is in use by another running copy of the game; this copy "
                "reads it but does not save progress",
                mPath.c_str());
            return;
        case FileLock::Result::FAILED:
            // A folder where no lock can be made is most likely not writable either; the
            // flush will say so. Old temporary files are left: another copy may own them.
            log("UserDefault: cannot lock '%s' (%s); saving without protection against a second "
                "running copy",
                lockPathFor(mPath).c_str(), error.c_str());
            return;
    }
}

void UserDefault::load() {
    std::string bytes;
    std::string error;
    switch (readFile(mPath, &bytes, &error)) {
        case ReadResult::MISSING:
            // The store stays empty and writable; the first flush after a change creates the file.
            return;
        case ReadResult::FAILED:
            // It may still hold the player's progress: keep it out of the next flush's way.
            setAside("cannot be read", error);
            return;
        case ReadResult::OK:
            break;
    }
    if (!StoreFormat::decode(bytes, &mEntries, &error)) {
        setAside("is damaged", error);
    }
}

// Renames a bad file to the first free name, "<path>.corrupt-1", then "-2" and so on, so that a
// later flush cannot overwrite it. If the rename fails, saving is switched off instead, which
// protects the file in its place.
void UserDefault::setAside(const std::string& what, const std::string& reason) {
    mEntries.clear();
    std::string target;
    for (unsigned n = 1; n < 100000; ++n) {
        std::string candidate = mPath + ".corrupt-" + std::to_string(n);
        if (!pathExists(candidate)) {
            target = std::move(candidate);
            break;
        }
    }
    // The name has to be free, because rename replaces an existing file on POSIX systems.
    if (mWritable && !target.empty() && std::rename(mPath.c_str(), target.c_str()) == 0) {
        log("UserDefault: '%s' %s (%s); kept as '%s', starting with an empty store", mPath.c_str(),
            what.c_str(), reason.c_str(), target.c_str());
        return;
    }
    if (!mWritable) {
        // The copy that owns the file decides what happens to it.
        log("UserDefault: '%s' %s (%s); starting with an empty store", mPath.c_str(), what.c_str(),
            reason.c_str());
        return;
    }
    // Keep calls that may set errno out from between the failed rename and this log, which reports
    // its reason.
    mWritable = false;
    log("UserDefault: '%s' %s (%s) and could not be moved aside (%s); starting with an empty "
        "store that this run does not save",
        mPath.c_str(), what.c_str(), reason.c_str(),
        target.empty() ? "no free name" : std::strerror(errno));
}

// The pointer goes straight into the map and holds until that entry is erased or the map is
// cleared.
const StoreValue* UserDefault::find(const std::string& key) const {
    auto it = mEntries.find(key);
    return it == mEntries.end() ? nullptr : &it->second;
}

void UserDefault::put(const std::string& key, StoreValue value) {
    auto it = mEntries.find(key);
    if (it != mEntries.end()) {
        // Storing an equal value leaves mDirty alone and so causes no write. The type counts as
        // well: integer 1 over boolean true is a change.
        if (it->second == value) {
            return;
        }
        it->second = std::move(value);
    } else {
        mEntries.emplace(key, std::move(value));
    }
    mDirty = true;
}

// Numbers and booleans convert to one another in the getters; text and data give the default.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const StoreValue* v = find(key);
    if (!v) {
        return defaultValue;
    }
    switch (v->type) {
        case StoreValue::Type::INT:
            return v->i;
        case StoreValue::Type::BOOL:
            return v->b ? 1 : 0;
        case StoreValue::Type::FLOAT:
            // The range test is false for NaN as well.
            if (v->f >= -2147483648.0f && v->f < 2147483648.0f) {
                // Cuts toward zero, so -2.7 gives -2. The upper bound is exclusive because
                // 2147483648 is one more than an int holds.
                return static_cast<int>(v->f);
            }
            return defaultValue;
        default:
            return defaultValue;
    }
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    put(key, StoreValue::ofInt(value));
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const StoreValue* v = find(key);
    if (!v) {
        return defaultValue;
    }
    switch (v->type) {
        case StoreValue::Type::BOOL:
            return v->b;
        case StoreValue::Type::INT:
            return v->i != 0;
        case StoreValue::Type::FLOAT:
            // A NaN differs from 0 and so reads as true.
            return v->f != 0;
        default:
            return defaultValue;
    }
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    put(key, StoreValue::ofBool(value));
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const StoreValue* v = find(key);
    if (!v) {
        return defaultValue;
    }
    switch (v->type) {
        case StoreValue::Type::FLOAT:
            return v->f;
        case StoreValue::Type::INT:
            // Above 2^24 a float cannot hold every integer: 16777217 comes back as 16777216.
            return static_cast<float>(v->i);
        case StoreValue::Type::BOOL:
            return v->b ? 1.0f : 0.0f;
        default:
            return defaultValue;
    }
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    put(key, StoreValue::ofFloat(value));
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const StoreValue* v = find(key);
    // No conversion here: a number stored under the key gives the default, not its digits.
    return v && v->type == StoreValue::Type::STRING ? v->bytes : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    put(key, StoreValue::ofString(value));
}

std::vector<uint8_t> UserDefault::getDataForKey(const std::string& key,
                                                const std::vector<uint8_t>& defaultValue) const {
    const StoreValue* v = find(key);
    if (!v || v->type != StoreValue::Type::DATA) {
        return defaultValue;
    }
    return std::vector<uint8_t>(v->bytes.begin(), v->bytes.end());
}

void UserDefault::setDataForKey(const std::string& key, const std::vector<uint8_t>& value) {
    put(key, StoreValue::ofData(std::string(value.begin(), value.end())));
}

void UserDefault::setDataForKey(const std::string& key, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    // A null pointer or a size of 0 stores an empty entry; the key is not removed.
    put(key, StoreValue::ofData(size > 0 && bytes ? std::string(bytes, size) : std::string()));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    // Deleting an absent key changes nothing, so it asks for no write.
    if (mEntries.erase(key) > 0) {
        mDirty = true;
    }
}

// True means that nothing is left to save, which includes the case where there was nothing to
// write.
bool UserDefault::flush() {
    if (mPath.empty() || !mDirty) {
        return true;
    }
    if (!mWritable) {
        return false;  // said once, when the path was set
    }
    // The whole map is written each time, since the END line counts and checks the whole file.
    const std::string bytes = StoreFormat::encode(mEntries);
    // FileUtils logs the reason of a failure; the values stay dirty for the next flush.
    if (!FileUtils::getInstance().writeStringToFile(bytes, mPath)) {
        return false;
    }
    mDirty = false;
    return true;
}

}  // namespace engine
