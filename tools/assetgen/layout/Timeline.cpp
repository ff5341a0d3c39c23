/*
 * Gathers keyframes and named clips in memory and turns them into the JSON of a layout's timeline.
 * A caller asks Timeline for a track and chains key calls on it; the typed calls wrap their value
 * as JSON and meet in one private append. Nothing is sorted or checked on the way, so frame order
 * and ranges are the caller's to keep. Timeline::toJson then takes the length from lastFrame and
 * one object from each track.
 */
#include "tools/assetgen/layout/Timeline.h"

#include <algorithm>

namespace assetgen {

KeyTrack& KeyTrack::add(int frame, Json value, Ease ease) {
    // Keys stay in the order of the calls, and toJson treats the one added last as the end of the
    // motion.
    mKeys.push_back(Key{frame, std::move(value), ease.name});
    return *this;
}

KeyTrack& KeyTrack::key(int frame, double value, Ease ease) {
    return add(frame, Json::real(value), ease);
}

KeyTrack& KeyTrack::key(int frame, double x, double y, Ease ease) {
    return add(frame, Json::pair(x, y), ease);
}

KeyTrack& KeyTrack::show(int frame, bool visible) {
    return add(frame, Json::boolean(visible), "linear");
}

KeyTrack& KeyTrack::tint(int frame, int r, int g, int b, Ease ease) {
    return add(frame, Json::rgb(r, g, b), ease);
}

KeyTrack& KeyTrack::image(int frame, const ImageRef& image) {
    // The picture is also kept as an ImageRef, so images() can list it without reading the JSON
    // back.
    mImages.push_back(image);
    return add(frame, image.toJson(), "linear");
}

Json KeyTrack::toJson() const {
    Json j = Json::object();
    j.set("node", Json::string(mPath));
    j.set("property", Json::string(mProperty));
    Json keys = Json::array();
    for (size_t i = 0; i < mKeys.size(); ++i) {
        const Key& k = mKeys[i];
        Json key = Json::object();
        key.set("frame", Json::integer(k.frame));
        key.set("value", k.value);
        // The ease shapes the way to the next key; on the last key and on held properties it
        // means nothing, so it is left out there.
        const bool held = mProperty == "visible" || mProperty == "frame";
        // A linear ease is dropped too: keys at 0 "quadOut", 10 "linear" and 20 "quadIn" write an
        // ease only on the first.
        if (i + 1 < mKeys.size() && !held && k.ease != "linear") {
            key.set("ease", Json::string(k.ease));
        }
        keys.push(std::move(key));
    }
    j.set("keys", std::move(keys));
    return j;
}

Timeline& Timeline::fps(double f) {
    mFps = f;
    return *this;
}

Timeline& Timeline::duration(int frames) {
    mDuration = frames;
    return *this;
}

Timeline& Timeline::clip(const std::string& name, int start, int end) {
    mClips.push_back(Clip{name, start, end});
    return *this;
}

KeyTrack& Timeline::track(const std::string& path, const std::string& property) {
    for (KeyTrack& t : mTracks) {
        if (t.path() == path && t.property() == property) {
            return t;
        }
    }
    mTracks.emplace_back(path, property);
    return mTracks.back();
}

int Timeline::lastFrame() const {
    // Zero counts as set; only a negative duration falls through to the search. With clips ending
    // at 60 and a last key at 75 the result is 75, and an empty timeline gives 0.
    if (mDuration >= 0) {
        return mDuration;
    }
    int last = 0;
    for (const Clip& c : mClips) {
        last = std::max(last, c.end);
    }
    for (const KeyTrack& t : mTracks) {
        for (const KeyTrack::Key& k : t.keys()) {
            last = std::max(last, k.frame);
        }
    }
    return last;
}

Json Timeline::toJson() const {
    Json j = Json::object();
    j.set("fps", Json::real(mFps));
    j.set("duration", Json::integer(lastFrame()));
    if (!mClips.empty()) {
        Json clips = Json::array();
        for (const Clip& c : mClips) {
            Json clip = Json::object();
            clip.set("name", Json::string(c.name));
            clip.set("start", Json::integer(c.start));
            clip.set("end", Json::integer(c.end));
            clips.push(std::move(clip));
        }
        j.set("clips", std::move(clips));
    }
    Json tracks = Json::array();
    for (const KeyTrack& t : mTracks) {
        tracks.push(t.toJson());
    }
    j.set("tracks", std::move(tracks));
    return j;
}

}  // namespace assetgen
