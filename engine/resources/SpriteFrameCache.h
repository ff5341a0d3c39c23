#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class PlistValue;
class SpriteFrame;
class Texture2D;

// Sprite frames by name, filled from sprite sheets: an Apple-plist XML file whose
// `frames` dictionary holds, per frame name, `frame` "{{x,y},{w,h}}", `offset` "{x,y}",
// `rotated` (true/false), `sourceColorRect` or `sourceRect` "{{x,y},{w,h}}" and
// `sourceSize` "{w,h}", and whose `metadata` names the picture in `textureFileName`
// (next to the sheet; the sheet's own name with ".png" when absent) and the `format`
// (1 or 2; 2 when absent).
//
// A sheet is loaded whole or not at all: any fault logs one line naming the sheet (and the
// frame and key) and adds no frame. A frame name that another sheet already defined now
// shows the newer sheet's picture.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads the sheet through the search paths; a sheet already loaded under this name
    // is not read again. Returns false (after one log line) when nothing was added.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same for sheet text already in memory; `sheetName` names it in messages, keys it
    // for removal, and places the texture file next to it.
    bool addSpriteFramesWithString(const std::string& plistText, const std::string& sheetName);
    // The same, putting the frames on `texture` whatever the sheet names.
    bool addSpriteFramesWithString(const std::string& plistText, const std::string& sheetName,
                                   Texture2D* texture);
    // Removes the frames this sheet defined (those no later sheet has redefined).
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Queues a sheet to be loaded later, one at a time by loadNextQueuedSheet: a first screen
    // that draws from a few sheets need not wait for the frame lists of all. A frame asked
    // for by name that no loaded sheet has loads every queued sheet before the answer, so
    // queuing never leaves a sprite without its frame. A sheet loaded or queued already is
    // not queued again.
    void addSpriteFramesLater(const std::string& plist);
    // Loads the sheet queued first; false when none was queued.
    bool loadNextQueuedSheet();
    size_t getQueuedSheetCount() const { return mQueued.size(); }

    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The same answer, for a caller that reports missing frames: on a miss, `firstMiss`
    // is true the first time this name is missed since it was last defined (or the cache
    // emptied). A play without art asks for the same missing names thousands of times, and
    // one message per name says all there is to say; a known miss costs one look-up.
    SpriteFrame* findSpriteFrame(const std::string& name, bool* firstMiss);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    size_t getSpriteFrameCount() const { return mFrameCount; }
    // True the first time a missing file of this name (a sheet) is asked about since a
    // frame of the name was last defined (or the cache emptied). Frame misses are kept by
    // findSpriteFrame, apart from these.
    bool isFirstMissOf(const std::string& name);

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;
    ~SpriteFrameCache();

private:
    // A name with a null frame is a missing frame already reported; it counts as absent
    // everywhere else.
    struct Entry {
        SpriteFrame* frame = nullptr;
        std::string sheet;  // empty for frames added one by one
    };
    struct NamedFrame {
        std::string name;
        SpriteFrame* frame;
    };

    SpriteFrameCache() = default;
    bool loadSheet(const std::string& text, const std::string& sheetName,
                   const std::string& textureDirectory, Texture2D* texture);
    bool readFrames(const PlistValue& frames, int format, Texture2D* texture,
                    std::vector<NamedFrame>* out, std::string* error) const;
    void insert(SpriteFrame* frame, const std::string& name, const std::string& sheet);
    void loadQueuedSheets();

    using FrameTable = std::unordered_map<std::string, Entry>;

    FrameTable mFrames;
    size_t mFrameCount = 0;  // the entries of mFrames with a frame
    std::map<std::string, std::vector<std::string>> mSheets;
    std::unordered_set<std::string> mReportedMisses;
    // Sheets named to addSpriteFramesLater and not loaded yet, in the order they came.
    std::vector<std::string> mQueued;
};

}  // namespace engine
