/*
 * Turns sheet text into named frames and answers look-ups by name. Both the file and the string
 * entry points end in loadSheet, which parses the text, settles the texture, has readFrames build
 * the whole list and only then changes the table through insert. Each frame in the table holds one
 * reference owned by the cache. Queued sheets are loaded one by one on request, or all together
 * when a look-up misses. The table also remembers names that were missed, as entries with a null
 * frame, so the frame count is kept apart from the table's size.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/PlistGeometry.h"
#include "engine/resources/PlistParser.h"
#include "engine/resources/PlistValue.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// Writes a rectangle the way sheets do, such as {{0,0},{32,16}}, for messages. Four %g numbers of
// at most 13 characters and 9 of punctuation make 61, well within the buffer.
std::string textOf(const Rect& r) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "{{%g,%g},{%g,%g}}", r.origin.x, r.origin.y, r.size.width,
                  r.size.height);
    return buffer;
}

// The default picture of a sheet: its own name with ".png" for the extension.
std::string defaultTextureName(const std::string& sheetName) {
    // The folder is cut off because loadSheet joins the texture directory on again:
    // "images/ui.plist" gives "ui.png".
    std::string base = sheetName.substr(ResourcePath::directoryOf(sheetName).size());
    const size_t dot = base.find_last_of('.');
    // A dot in first place is no extension, so ".plist" becomes ".plist.png".
    if (dot != std::string::npos && dot > 0) {
        base.erase(dot);
    }
    return base + ".png";
}

// Reads typed values of one frame's dictionary. Each reader returns false after writing an error
// that names the frame and the key, so calls can be chained with && and the first fault is the one
// reported. Name and dictionary are held by reference and must outlive the reader.
class FrameReader {
public:
    FrameReader(const std::string& name, const PlistValue& dict, std::string* error)
        : mName(name), mDict(dict), mError(error) {}

    // An absent optional key succeeds and leaves `out` as it was; a key that is present must be
    // well formed even when optional.
    bool rect(const char* key, bool required, Rect* out) {
        const PlistValue* v = mDict.find(key);
        if (!v) {
            return !required || missing(key);
        }
        if (!v->isString() || !PlistGeometry::parseRect(v->asString(), out)) {
            return bad(key, "is not a rectangle \"{{x,y},{w,h}}\"");
        }
        if (out->size.width < 0 || out->size.height < 0) {
            return bad(key, "has a negative size");
        }
        return true;
    }
    bool vec2(const char* key, Vec2* out) {
        const PlistValue* v = mDict.find(key);
        if (!v) {
            return missing(key);
        }
        if (!v->isString() || !PlistGeometry::parseVec2(v->asString(), out)) {
            return bad(key, "is not a point \"{x,y}\"");
        }
        return true;
    }
    bool size(const char* key, Size* out) {
        const PlistValue* v = mDict.find(key);
        if (!v) {
            return missing(key);
        }
        if (!v->isString() || !PlistGeometry::parseSize(v->asString(), out)) {
            return bad(key, "is not a size \"{w,h}\"");
        }
        if (out->width < 0 || out->height < 0) {
            return bad(key, "is negative");
        }
        return true;
    }
    bool boolean(const char* key, bool* out) {
        const PlistValue* v = mDict.find(key);
        if (!v) {
            *out = false;
            return true;
        }
        if (!v->isBoolean()) {
            return bad(key, "is not <true/> or <false/>");
        }
        *out = v->asBoolean();
        return true;
    }
    bool fail(const std::string& message) {
        *mError = "frame '" + mName + "': " + message;
        return false;
    }

private:
    bool missing(const char* key) { return fail(std::string("key '") + key + "' is missing"); }
    bool bad(const char* key, const char* what) {
        return fail(std::string("key '") + key + "' " + what);
    }

    const std::string& mName;
    const PlistValue& mDict;
    std::string* mError;
};

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeAll();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    // The sheet leaves the queue before it is read, so one that fails is not tried again by the
    // next look-up that misses.
    auto queued = std::find(mQueued.begin(), mQueued.end(), plist);
    if (queued != mQueued.end()) {
        mQueued.erase(queued);
    }
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = plist.empty() ? std::string() : files.fullPathForFilename(plist);
    if (fullPath.empty()) {
        // Only a missing file is limited to one message per name; the other failures log each
        // time.
        if (isFirstMissOf(plist)) {
            log("sprite sheet '%s': file not found", plist.c_str());
        }
        return false;
    }
    const std::string text = files.getStringFromFile(fullPath);
    if (text.empty()) {
        log("sprite sheet '%s': file is empty or unreadable", plist.c_str());
        return false;
    }
    // The texture is looked for beside the file actually found, while the sheet stays keyed by the
    // name the caller gave. Later checks and removals must use that same name.
    return loadSheet(text, plist, ResourcePath::directoryOf(fullPath), nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithString(const std::string& plistText,
                                                 const std::string& sheetName) {
    return loadSheet(plistText, sheetName, ResourcePath::directoryOf(sheetName), nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithString(const std::string& plistText,
                                                 const std::string& sheetName, Texture2D* texture) {
    if (!texture) {
        log("sprite sheet '%s': no texture given", sheetName.c_str());
        return false;
    }
    // With a texture given the directory is never used, so it is empty. The metadata is still
    // checked.
    return loadSheet(plistText, sheetName, std::string(), texture);
}

// Nothing in the frame table or the sheet list changes until the text, the metadata, the texture
// and every frame have passed. A null `texture` means it is loaded from `textureDirectory`.
bool SpriteFrameCache::loadSheet(const std::string& text, const std::string& sheetName,
                                 const std::string& textureDirectory, Texture2D* texture) {
    const char* sheet = sheetName.c_str();
    PlistValue root;
    std::string error;
    if (!PlistParser::parse(text, &root, &error)) {
        log("sprite sheet '%s': %s", sheet, error.c_str());
        return false;
    }
    if (!root.isDictionary()) {
        log("sprite sheet '%s': the top value is a <%s>, not a <dict>", sheet,
            PlistValue::typeName(root.getType()));
        return false;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDictionary()) {
        log("sprite sheet '%s': key 'frames' is missing or not a <dict>", sheet);
        return false;
    }
    const PlistValue* metadata = root.find("metadata");
    if (metadata && !metadata->isDictionary()) {
        log("sprite sheet '%s': key 'metadata' is not a <dict>", sheet);
        return false;
    }
    int format = 2;
    std::string textureName = defaultTextureName(sheetName);
    if (metadata) {
        if (const PlistValue* f = metadata->find("format")) {
            if (f->getType() != PlistValue::Type::INTEGER ||
                (f->asInteger() != 1 && f->asInteger() != 2)) {
                log("sprite sheet '%s': metadata 'format' must be the integer 1 or 2", sheet);
                return false;
            }
            format = static_cast<int>(f->asInteger());
        }
        if (const PlistValue* t = metadata->find("textureFileName")) {
            if (!t->isString() || !ResourcePath::isSafeRelativeName(t->asString())) {
                log("sprite sheet '%s': metadata 'textureFileName' must be a relative file "
                    "name inside the sheet's folder",
                    sheet);
                return false;
            }
            textureName = t->asString();
        }
    }

    bool loadedTextureHere = false;
    if (!texture) {
        const std::string path = ResourcePath::join(textureDirectory, textureName);
        TextureCache& textures = TextureCache::getInstance();
        // Asked before addImage, since afterwards the texture is in the cache either way and it
        // could not be told whether this call brought it in.
        loadedTextureHere = textures.getTextureForKey(path) == nullptr;
        texture = textures.addImage(path, &error);
        if (!texture) {
            log("sprite sheet '%s': texture '%s': %s", sheet, textureName.c_str(), error.c_str());
            return false;
        }
    }

    std::vector<NamedFrame> loaded;
    if (!readFrames(*frames, format, texture, &loaded, &error)) {
        log("sprite sheet '%s': %s", sheet, error.c_str());
        if (loadedTextureHere && texture->getReferenceCount() == 1) {
            TextureCache::getInstance().removeTexture(texture);
        }
        return false;
    }
    // The old frames go only now, so a failed reload leaves the earlier version in place. This
    // also takes the name off the queue, which keeps a loaded sheet from being queued as well.
    removeSpriteFramesFromFile(sheetName);
    // The entry is made even when `frames` is empty, so such a sheet counts as loaded too.
    auto& names = mSheets[sheetName];
    for (NamedFrame& f : loaded) {
        // insert takes the cache's own reference; the release then gives up the one readFrames
        // handed over.
        insert(f.frame, f.name, sheetName);
        f.frame->release();
        names.push_back(f.name);
    }
    return true;
}

// On success each frame in `out` carries one reference that the caller must release. On failure
// those are released, `out` is emptied and `error` names the frame at fault.
bool SpriteFrameCache::readFrames(const PlistValue& frames, int format, Texture2D* texture,
                                  std::vector<NamedFrame>* out, std::string* error) const {
    auto releaseAll = [out] {
        for (NamedFrame& f : *out) {
            f.frame->release();
        }
        out->clear();
    };
    const float textureWidth = static_cast<float>(texture->getPixelsWide());
    const float textureHeight = static_cast<float>(texture->getPixelsHigh());
    for (const auto& [name, value] : frames.asDictionary()) {
        // Made before the type check so that its message can name the frame. The reader only looks
        // keys up once the value is known to be a dictionary.
        FrameReader reader(name, value, error);
        if (!value.isDictionary()) {
            reader.fail("is not a <dict>");
            releaseAll();
            return false;
        }
        Rect rect;
        Rect colorRect;
        Vec2 offset;
        Size sourceSize;
        bool rotated = false;
        // Format 1 ignores `rotated` and leaves it false; format 2 reads it, and an absent key
        // means false.
        bool ok = reader.rect("frame", true, &rect) && reader.vec2("offset", &offset) &&
                  reader.size("sourceSize", &sourceSize) &&
                  reader.rect("sourceColorRect", false, &colorRect) &&
                  reader.rect("sourceRect", false, &colorRect) &&
                  (format < 2 || reader.boolean("rotated", &rotated));
        if (ok) {
            // A rotated picture lies on its side in the texture.
            const float across = rotated ? rect.size.height : rect.size.width;
            const float down = rotated ? rect.size.width : rect.size.height;
            // Touching the far edge is allowed. In a 64x64 texture, {{10,20},{30,50}} rotated
            // covers 50 across and 30 down, ending at 60 and 50, so it fits; upright it would end
            // at 40 and 70 and be refused.
            if (rect.origin.x < 0 || rect.origin.y < 0 || rect.origin.x + across > textureWidth ||
                rect.origin.y + down > textureHeight) {
                char size[64];
                std::snprintf(size, sizeof size, "%dx%d", texture->getPixelsWide(),
                              texture->getPixelsHigh());
                ok = reader.fail("rectangle " + textOf(rect) + (rotated ? " (rotated)" : "") +
                                 " lies outside the " + size + " texture");
            }
        }
        if (!ok) {
            releaseAll();
            return false;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, sourceSize);
        if (!frame) {
            reader.fail("cannot be made into a sprite frame");
            releaseAll();
            return false;
        }
        // create returns an autoreleased frame; this reference keeps it alive until loadSheet has
        // stored it.
        frame->retain();
        out->push_back({name, frame});
    }
    return true;
}

// Stores a frame under a name, replacing what was there. The new frame is retained before the old
// one is released, so storing the same frame again cannot destroy it.
void SpriteFrameCache::insert(SpriteFrame* frame, const std::string& name,
                              const std::string& sheet) {
    frame->retain();
    if (!mReportedMisses.empty()) {
        mReportedMisses.erase(name);
    }
    auto [found, added] = mFrames.try_emplace(name, Entry{frame, sheet});
    if (!added) {
        // A null frame here is a remembered miss: there is nothing to release or to subtract.
        // Replacing a real frame takes one off the count and the line below adds it back.
        if (found->second.frame) {
            found->second.frame->release();
            --mFrameCount;
        }
        found->second = {frame, sheet};
    }
    ++mFrameCount;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    mQueued.erase(std::remove(mQueued.begin(), mQueued.end(), plist), mQueued.end());
    auto sheet = mSheets.find(plist);
    if (sheet == mSheets.end()) {
        return;
    }
    for (const std::string& name : sheet->second) {
        auto found = mFrames.find(name);
        // A name redefined since belongs to another sheet and stays. If sheet A and then sheet B
        // define "hero", removing A leaves B's frame.
        if (found != mFrames.end() && found->second.frame && found->second.sheet == plist) {
            found->second.frame->release();
            --mFrameCount;
            mFrames.erase(found);
        }
    }
    // Erased last, because the loop above walks the name list stored in this entry.
    mSheets.erase(sheet);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return mSheets.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFramesLater(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist) ||
        std::find(mQueued.begin(), mQueued.end(), plist) != mQueued.end()) {
        return;
    }
    mQueued.push_back(plist);
}

bool SpriteFrameCache::loadNextQueuedSheet() {
    if (mQueued.empty()) {
        return false;
    }
    // Copied, because the next line destroys the queue's own string.
    const std::string plist = mQueued.front();
    mQueued.erase(mQueued.begin());
    addSpriteFramesWithFile(plist);
    // True means that a sheet was taken off the queue, not that it loaded; this lets
    // loadQueuedSheets go on past a bad sheet.
    return true;
}

void SpriteFrameCache::loadQueuedSheets() {
    while (loadNextQueuedSheet()) {
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = mFrames.find(name);
    if ((found == mFrames.end() || !found->second.frame) && !mQueued.empty()) {
        // The one cache is never const itself; only the answer is, to its callers.
        const_cast<SpriteFrameCache*>(this)->loadQueuedSheets();
        // Loading may have added entries and rehashed the table, so the old iterator cannot be
        // used.
        found = mFrames.find(name);
    }
    // A remembered miss has a null frame, so it gives the same answer as an absent name.
    return found == mFrames.end() ? nullptr : found->second.frame;
}

// With nothing queued this is a single look-up. The first miss of "hero" adds a null entry and
// sets `firstMiss` to true; the second finds that entry and sets it to false. insert later fills
// the entry, and removing that frame erases it, so the next miss counts as first again.
SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name, bool* firstMiss) {
    if (!mQueued.empty()) {
        auto found = mFrames.find(name);
        if (found == mFrames.end() || !found->second.frame) {
            loadQueuedSheets();
        }
    }
    // A name seen for the first time that no sheet has is kept as a reported miss.
    auto [found, added] = mFrames.try_emplace(name);
    *firstMiss = added;
    return found->second.frame;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        // The empty sheet name marks the frame as belonging to no sheet. If it replaces a sheet's
        // frame, removing that sheet later leaves it in place.
        insert(frame, name, std::string());
    }
}

// The sheet that defined the frame still counts as loaded and still lists the name, which is why
// removeSpriteFramesFromFile looks each name up again. A remembered miss is left as it is.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = mFrames.find(name);
    if (found != mFrames.end() && found->second.frame) {
        found->second.frame->release();
        --mFrameCount;
        mFrames.erase(found);
    }
}

bool SpriteFrameCache::isFirstMissOf(const std::string& name) {
    return mReportedMisses.insert(name).second;
}

void SpriteFrameCache::removeAll() {
    mReportedMisses.clear();
    mQueued.clear();
    FrameTable frames;
    // The table is moved out and the other members are reset before any frame is released, so code
    // that runs during a release finds an empty cache and cannot disturb the loop.
    frames.swap(mFrames);
    mFrameCount = 0;
    mSheets.clear();
    for (auto& entry : frames) {
        if (entry.second.frame) {
            entry.second.frame->release();
        }
    }
}

}  // namespace engine
