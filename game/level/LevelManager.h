#pragma once

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/platform/JsonSkim.h"
#include "game/level/Level.h"

// Reads the level file once and hands out level records. One manager per process.
class LevelManager {
public:
    static constexpr const char* kLevelFile = "level/levels.json";

    // The manager, created (and the level file loaded) on first use.
    static LevelManager* getInstance();
    // Deletes the manager; the next getInstance loads the file again.
    static void destroyInstance();

    LevelManager();
    ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    // Reads kLevelFile through the engine's file utilities. A missing or broken file leaves
    // the manager with no levels and logs one line; the level checker tells a designer more.
    bool load();
    // Parses level-file text; what load does once it has the text. On failure the manager
    // has no levels and `error` (when given) says why, without the file name.
    bool loadFromString(const std::string& text, std::string* error = nullptr);
    // loadFromString for a caller that plays a level or a few of the text: the whole text is
    // checked and its records found, but a record is read into a document only when its
    // level is first asked for (a tool playing one level per process reads one record).
    // The same answers, errors and messages as loadFromString. A text already held, read
    // either way, is not read again.
    bool loadRecordsFromString(const std::string& text, std::string* error = nullptr);
    // The same for a caller done with the text: the manager keeps it instead of a copy. On
    // failure the text is left as it was.
    bool loadRecordsFromString(std::string&& text, std::string* error = nullptr);

    // A new record of level index + 1, or null when there is no such level.
    std::unique_ptr<Level> getLevel(int index) const;
    // Makes level `number` (from 1) the current level; false when there is no such level.
    bool setCurrentLevel(int number);
    Level* getCurrentLevel() const { return mCurrentLevel.get(); }
    int getLevelCount() const { return mLevelCount; }

private:
    static LevelManager* _instance;
    // A level's record takes a few kilobytes of values.
    static constexpr size_t kRecordPoolChunk = 16 * 1024;

    // loadRecordsFromString; `take` (when given) is `text`, to be moved from once it is read.
    bool loadRecords(const std::string& text, std::string* take, std::string* error);
    const rapidjson::Value* levelArray() const;
    // The record of level index + 1, read now if it was left for later; null when it cannot
    // be read.
    const rapidjson::Value* record(int index) const;
    void forget();

    // The whole file, when it was read whole.
    rapidjson::Document mDocument;
    // When it is read record by record: where each record lies in mLoadedText, and the
    // records read so far (null until then), whose values live in the pool. A cache that
    // the const look-ups fill.
    std::vector<engine::JsonSkim::Span> mRecordSpans;
    mutable rapidjson::MemoryPoolAllocator<> mRecordPool{kRecordPoolChunk};
    mutable std::vector<std::unique_ptr<rapidjson::Value>> mRecords;
    // The text mDocument was read from, while it holds levels.
    std::string mLoadedText;
    int mLevelCount = 0;
    std::unique_ptr<Level> mCurrentLevel;
    // The record replaced by the last setCurrentLevel: a play scene that is still closing
    // may hold it for one more scene change.
    std::unique_ptr<Level> mPreviousLevel;
};
