#pragma once

#include <deque>
#include <string>
#include <vector>

#include "tools/assetgen/layout/Json.h"
#include "tools/assetgen/layout/LayoutNode.h"

namespace assetgen {

// The name of an easing curve. A class of its own so that a number can never be taken for
// one: key(frame, x, y) is always a pair.
struct Ease {
    Ease(const char* n) : name(n) {}  // NOLINT: implicit on purpose, eases are written as text
    const char* name;
};

// One keyframed property of one node: {"node", "property", "keys"}.
class KeyTrack {
public:
    KeyTrack(std::string path, std::string property)
        : mPath(std::move(path)), mProperty(std::move(property)) {}

    // A number: opacity, rotation, or a uniform scale.
    KeyTrack& key(int frame, double value, Ease ease = "linear");
    // A pair: position, or a scale per axis.
    KeyTrack& key(int frame, double x, double y, Ease ease = "linear");
    // Visibility.
    KeyTrack& show(int frame, bool visible);
    // A colour tint.
    KeyTrack& tint(int frame, int r, int g, int b, Ease ease = "linear");
    // A picture change on a Sprite or ImageView.
    KeyTrack& image(int frame, const ImageRef& image);

    const std::string& path() const { return mPath; }
    const std::string& property() const { return mProperty; }
    struct Key {
        int frame;
        Json value;
        std::string ease;
    };
    const std::vector<Key>& keys() const { return mKeys; }
    const std::vector<ImageRef>& images() const { return mImages; }
    Json toJson() const;

private:
    KeyTrack& add(int frame, Json value, Ease ease);

    std::string mPath;
    std::string mProperty;
    std::vector<Key> mKeys;
    std::vector<ImageRef> mImages;
};

struct Clip {
    std::string name;
    int start = 0;
    int end = 0;
};

// The "timeline" object of a layout file. The duration is the largest frame a clip or a key
// uses unless set; frames are at 60 per second unless set.
class Timeline {
public:
    Timeline& fps(double f);
    Timeline& duration(int frames);
    Timeline& clip(const std::string& name, int start, int end);
    // A track for (path, property); asking twice gives the same track, since the format allows
    // one track per property and node.
    KeyTrack& track(const std::string& path, const std::string& property);

    double framesPerSecond() const { return mFps; }
    // The last frame: the one set, or the largest one used.
    int lastFrame() const;
    const std::vector<Clip>& clips() const { return mClips; }
    const std::deque<KeyTrack>& tracks() const { return mTracks; }
    bool empty() const { return mClips.empty() && mTracks.empty(); }
    Json toJson() const;

private:
    double mFps = 60;
    int mDuration = -1;
    std::vector<Clip> mClips;
    // A deque, so that a track handed out stays put while more are added.
    std::deque<KeyTrack> mTracks;
};

}  // namespace assetgen
