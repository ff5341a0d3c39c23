#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/FileLock.h"
#include "engine/platform/StoreFormat.h"

namespace engine {

// The settings store: typed values under text keys, kept in memory and written to one file
// by flush(). Main thread only.
//
// Every read names the default returned for an absent key. A key read as another type than
// it was written gives the default too, except that integers, booleans and floats read as
// one another (a boolean is 0 or 1; a float read as an integer is truncated toward zero,
// and one out of the integer range gives the default).
//
// The file never loses what was flushed before: a flush replaces it atomically, so an
// interrupted flush leaves the previous content. A missing file means a new player; a file
// that cannot be read back exactly (torn, altered, not ours) is moved aside to
// "<path>.corrupt-<n>" (n = 1, 2, ... never overwriting an earlier one), one line is logged,
// and the store starts empty. A file that exists but cannot be read at all (an I/O error)
// is moved aside the same way, so that the next flush cannot overwrite what it may hold;
// if it cannot be moved, this run does not write the file at all.
//
// One running copy of the game owns the file: it holds an advisory lock on "<path>.lock"
// while the path is set, and removes the temporary files that killed writers left. A second
// copy finds the lock taken, logs one line, reads the values but never writes them (flush
// returns false), so that two copies never tear or overwrite each other's progress.
class UserDefault {
public:
    static UserDefault* getInstance();

    // The file read now and written by flush. Values held before are dropped. An empty
    // path keeps the store in memory only.
    void setStorePath(const std::string& path);
    const std::string& getStorePath() const { return mPath; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    void setFloatForKey(const std::string& key, float value);
    std::string getStringForKey(const std::string& key,
                                const std::string& defaultValue = std::string()) const;
    void setStringForKey(const std::string& key, const std::string& value);
    std::vector<uint8_t> getDataForKey(const std::string& key,
                                       const std::vector<uint8_t>& defaultValue = {}) const;
    void setDataForKey(const std::string& key, const std::vector<uint8_t>& value);
    void setDataForKey(const std::string& key, const void* data, size_t size);

    bool hasKey(const std::string& key) const { return mEntries.count(key) > 0; }
    void deleteValueForKey(const std::string& key);
    size_t size() const { return mEntries.size(); }

    // Writes the values to the file when they changed since the last successful flush or
    // load. True when the file holds them afterwards (always true in memory-only mode).
    bool flush();
    bool isDirty() const { return mDirty; }
    // False when this run must not write the file: another copy of the game owns it, or a
    // file that failed to load could not be moved aside.
    bool isWritable() const { return mWritable; }
    static std::string lockPathFor(const std::string& path) { return path + ".lock"; }

    // For tests: forget every value and the path (memory-only again).
    void reset();

private:
    UserDefault() = default;
    void takeOwnership();
    void load();
    void setAside(const std::string& what, const std::string& reason);
    void put(const std::string& key, StoreValue value);
    const StoreValue* find(const std::string& key) const;

    std::string mPath;
    StoreFormat::Entries mEntries;
    bool mDirty = false;
    bool mWritable = true;
    FileLock mLock;
};

}  // namespace engine
