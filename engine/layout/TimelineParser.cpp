/*
 * Reads the timeline part of a layout's JSON into TimelineData, stopping at the first problem with
 * a message that carries the JSON path of the offending value. parse reads the clips and tracks
 * through parseClip and parseTrack, and parseTrack in turn uses splitPath for the node path and
 * parseKey for its keys. Along the way parse notes the largest frame in use, and it reads the
 * duration last because it is checked against that frame or derived from it. The data is built in
 * a local object, so a failure hands nothing half-filled to the caller.
 */
#include "engine/layout/TimelineParser.h"

#include <algorithm>
#include <limits>

#include "engine/layout/LayoutJson.h"

namespace engine {

namespace {

using J = LayoutJson;

constexpr float kMaxFps = 240;

// Ties a property name in the file to its enum value. A new property needs a row here, a case in
// parseKey and a place in the message for unknown names in parseTrack.
struct NamedProperty {
    const char* name;
    TimelineProperty property;
};

constexpr NamedProperty kProperties[] = {
    {"position", TimelineProperty::POSITION}, {"scale", TimelineProperty::SCALE},
    {"rotation", TimelineProperty::ROTATION}, {"opacity", TimelineProperty::OPACITY},
    {"color", TimelineProperty::COLOR},       {"visible", TimelineProperty::VISIBLE},
    {"frame", TimelineProperty::FRAME},
};

}  // namespace

// Returns null with the error set on failure. The four members are optional: an empty object gives
// the default 60 fps, duration 0 and no clips or tracks.
std::shared_ptr<TimelineData> TimelineParser::parse(const rapidjson::Value& v,
                                                    const std::string& file,
                                                    const std::string& path, std::string* error) {
    if (!J::checkObject(v, path, {"fps", "duration", "clips", "tracks"}, error)) {
        return nullptr;
    }
    auto data = std::make_shared<TimelineData>();
    data->file = file;
    if (const auto* fps = J::find(v, "fps")) {
        if (!J::readNumberInRange(*fps, J::member(path, "fps"), 0, kMaxFps, &data->fps, error)) {
            return nullptr;
        }
        // Zero is the lower bound of the range given above, so it gets a check of its own with a
        // clearer message.
        if (data->fps <= 0) {
            J::fail(J::member(path, "fps"), "expected a number above 0", error);
            return nullptr;
        }
    }

    // The largest frame anything uses; the duration must cover it.
    int lastUsed = 0;
    std::string lastUsedPath;
    // Remembers the largest frame and where it stands, for the duration message below. The
    // empty-path test lets the first call record its place even at frame 0; after that, a tie
    // keeps the earlier place.
    auto use = [&](int frame, const std::string& where) {
        if (frame > lastUsed || lastUsedPath.empty()) {
            lastUsed = std::max(lastUsed, frame);
            lastUsedPath = where;
        }
    };

    if (const auto* clips = J::find(v, "clips")) {
        const std::string clipsPath = J::member(path, "clips");
        if (!clips->IsArray()) {
            J::fail(clipsPath, "expected an array of clips", error);
            return nullptr;
        }
        for (rapidjson::SizeType i = 0; i < clips->Size(); ++i) {
            const std::string clipPath = J::element(clipsPath, i);
            AnimationInfo clip;
            if (!parseClip((*clips)[i], clipPath, &clip, error)) {
                return nullptr;
            }
            // findClip returns the first match, so a second clip of the same name could not be
            // reached by name.
            if (data->findClip(clip.name)) {
                J::fail(J::member(clipPath, "name"),
                        "a clip named \"" + clip.name + "\" is already defined", error);
                return nullptr;
            }
            // The end covers the whole clip, since parseClip has made sure that the start is not
            // greater. This must run before the clip is moved from.
            use(clip.endIndex, J::member(clipPath, "end"));
            data->clips.push_back(std::move(clip));
        }
    }

    if (const auto* tracks = J::find(v, "tracks")) {
        const std::string tracksPath = J::member(path, "tracks");
        if (!tracks->IsArray()) {
            J::fail(tracksPath, "expected an array of tracks", error);
            return nullptr;
        }
        for (rapidjson::SizeType i = 0; i < tracks->Size(); ++i) {
            const std::string trackPath = J::element(tracksPath, i);
            TimelineTrack track;
            if (!parseTrack((*tracks)[i], trackPath, &track, error)) {
                return nullptr;
            }
            // Compares the split names together with the property. One node may have a position
            // track and a scale track, but two position tracks would compete for the same value.
            for (const TimelineTrack& other : data->tracks) {
                if (other.path == track.path && other.property == track.property) {
                    J::fail(trackPath, "a track for this node and property is already defined",
                            error);
                    return nullptr;
                }
            }
            // The last key has the track's largest frame, because parseTrack accepts just
            // increasing frames. It also refuses an empty key array, which makes back() and size()
            // - 1 valid here.
            use(track.keys.back().frame,
                J::member(J::element(J::member(trackPath, "keys"), track.keys.size() - 1),
                          "frame"));
            data->tracks.push_back(std::move(track));
        }
    }

    if (const auto* duration = J::find(v, "duration")) {
        const std::string durationPath = J::member(path, "duration");
        // The limit is one below the largest int, so adding 1 to a duration cannot overflow. Clip
        // bounds and key frames have the same limit.
        if (!J::readIntInRange(*duration, durationPath, 0, std::numeric_limits<int>::max() - 1,
                               &data->duration, error)) {
            return nullptr;
        }
        // With a clip ending at 30, a last key at 45 and a duration of 40, the error points at
        // that key's frame. A duration above the last used frame is fine and leaves a stretch with
        // no keys at the end.
        if (lastUsed > data->duration) {
            J::fail(lastUsedPath,
                    "frame " + std::to_string(lastUsed) + " lies beyond the duration " +
                        std::to_string(data->duration),
                    error);
            return nullptr;
        }
    } else {
        // Without a stated duration, the timeline ends at the last used frame: 45 for a clip
        // ending at 30 and a last key at 45.
        data->duration = lastUsed;
    }
    return data;
}

// All three members are required. On failure out may be partly filled, so the caller must drop it,
// as parse does.
bool TimelineParser::parseClip(const rapidjson::Value& v, const std::string& path,
                               AnimationInfo* out, std::string* error) {
    if (!J::checkObject(v, path, {"name", "start", "end"}, error)) {
        return false;
    }
    const auto* name = J::find(v, "name");
    const auto* start = J::find(v, "start");
    const auto* end = J::find(v, "end");
    if (!name || !start || !end) {
        return J::fail(path, "a clip needs \"name\", \"start\" and \"end\"", error);
    }
    if (!J::readString(*name, J::member(path, "name"), &out->name, error)) {
        return false;
    }
    if (out->name.empty()) {
        return J::fail(J::member(path, "name"), "the clip name is empty", error);
    }
    const int kMax = std::numeric_limits<int>::max() - 1;
    if (!J::readIntInRange(*start, J::member(path, "start"), 0, kMax, &out->startIndex, error) ||
        !J::readIntInRange(*end, J::member(path, "end"), 0, kMax, &out->endIndex, error)) {
        return false;
    }
    // Equal start and end pass: as both ends are included, that is a clip of one frame.
    if (out->endIndex < out->startIndex) {
        return J::fail(J::member(path, "end"), "the clip ends before it starts", error);
    }
    return true;
}

// Splits a node path at its slashes: "a/b" gives "a" and "b". Empty text gives an empty list,
// which stands for the node the timeline runs on. The path parameter is the JSON place for the
// error message, not the text being split.
bool TimelineParser::splitPath(const std::string& text, const std::string& path,
                               std::vector<std::string>* out, std::string* error) {
    out->clear();
    if (text.empty()) {
        return true;
    }
    size_t begin = 0;
    while (true) {
        const size_t slash = text.find('/', begin);
        // Without a further slash, the count is so large that substr takes the rest of the text.
        // For "a/" the second round begins exactly at the end of the text, which substr allows,
        // and gives the empty name that is refused below. A leading or doubled slash ends there
        // too.
        const std::string name = text.substr(begin, slash - begin);
        if (name.empty()) {
            return J::fail(path, "the node path \"" + text + "\" has an empty name in it", error);
        }
        out->push_back(name);
        if (slash == std::string::npos) {
            return true;
        }
        begin = slash + 1;
    }
}

// Reads the property before the keys, because the form of a key's value depends on it. On failure
// out may hold some of the keys already.
bool TimelineParser::parseTrack(const rapidjson::Value& v, const std::string& path,
                                TimelineTrack* out, std::string* error) {
    if (!J::checkObject(v, path, {"node", "property", "keys"}, error)) {
        return false;
    }
    const auto* node = J::find(v, "node");
    const auto* property = J::find(v, "property");
    const auto* keys = J::find(v, "keys");
    if (!node || !property || !keys) {
        return J::fail(path, "a track needs \"node\", \"property\" and \"keys\"", error);
    }
    const std::string nodePath = J::member(path, "node");
    // Keeps the path both as written and split; the split form is the one compared when looking
    // for duplicate tracks.
    if (!J::readString(*node, nodePath, &out->pathText, error) ||
        !splitPath(out->pathText, nodePath, &out->path, error)) {
        return false;
    }
    std::string name;
    const std::string propertyPath = J::member(path, "property");
    if (!J::readString(*property, propertyPath, &name, error)) {
        return false;
    }
    bool known = false;
    for (const NamedProperty& p : kProperties) {
        if (name == p.name) {
            out->property = p.property;
            known = true;
        }
    }
    // Needed because out->property already holds POSITION by default, so an unknown name would
    // otherwise pass for a position track.
    if (!known) {
        return J::fail(propertyPath,
                       "unknown property \"" + name +
                           "\" (expected position, scale, rotation, opacity, color, visible "
                           "or frame)",
                       error);
    }
    const std::string keysPath = J::member(path, "keys");
    // Refusing an empty array here keeps the rule that a track has at least one key, which parse
    // relies on when it reads the last one.
    if (!keys->IsArray() || keys->Empty()) {
        return J::fail(keysPath, "expected a non-empty array of keys", error);
    }
    for (rapidjson::SizeType i = 0; i < keys->Size(); ++i) {
        const std::string keyPath = J::element(keysPath, i);
        TimelineKey key;
        if (!parseKey((*keys)[i], keyPath, out->property, &key, error)) {
            return false;
        }
        // Equal frames are refused as well, so two neighbouring keys are at least one frame apart
        // and dividing by their distance cannot divide by zero. Frames 0, 10, 10 fail at the third
        // key.
        if (!out->keys.empty() && key.frame <= out->keys.back().frame) {
            return J::fail(J::member(keyPath, "frame"),
                           "keys must come in increasing frame order (frame " +
                               std::to_string(key.frame) + " after " +
                               std::to_string(out->keys.back().frame) + ")",
                           error);
        }
        out->keys.push_back(std::move(key));
    }
    return true;
}

// Fills only the part of the key that belongs to the property; the other fields keep their
// defaults. The caller passes a fresh key, so nothing is left over from the key before.
bool TimelineParser::parseKey(const rapidjson::Value& v, const std::string& path,
                              TimelineProperty property, TimelineKey* out, std::string* error) {
    if (!J::checkObject(v, path, {"frame", "value", "ease"}, error)) {
        return false;
    }
    const auto* frame = J::find(v, "frame");
    const auto* value = J::find(v, "value");
    if (!frame || !value) {
        return J::fail(path, "a key needs \"frame\" and \"value\"", error);
    }
    if (!J::readIntInRange(*frame, J::member(path, "frame"), 0, std::numeric_limits<int>::max() - 1,
                           &out->frame, error)) {
        return false;
    }
    // The ease is optional and stays LINEAR when absent. An unknown name is an error rather than a
    // silent fall back to linear.
    if (const auto* ease = J::find(v, "ease")) {
        std::string name;
        const std::string easePath = J::member(path, "ease");
        if (!J::readString(*ease, easePath, &name, error)) {
            return false;
        }
        if (!TimelineEasing::fromName(name, &out->ease)) {
            return J::fail(easePath, "unknown ease \"" + name + "\"", error);
        }
    }
    const std::string valuePath = J::member(path, "value");
    // Temporaries for the readers that give a pair or a colour; their parts are then copied into
    // the float array that the numeric properties share.
    Vec2 pair;
    Color3B color;
    switch (property) {
        case TimelineProperty::POSITION:
            if (!J::readVec2(*value, valuePath, &pair, error)) {
                return false;
            }
            out->value[0] = pair.x;
            out->value[1] = pair.y;
            return true;
        case TimelineProperty::SCALE:
            if (!J::readScale(*value, valuePath, &pair, error)) {
                return false;
            }
            out->value[0] = pair.x;
            out->value[1] = pair.y;
            return true;
        case TimelineProperty::ROTATION:
            return J::readNumber(*value, valuePath, &out->value[0], error);
        case TimelineProperty::OPACITY:
            // Opacity is kept as a float on the 0 to 255 scale, not as a fraction.
            return J::readNumberInRange(*value, valuePath, 0, 255, &out->value[0], error);
        case TimelineProperty::COLOR:
            if (!J::readColor(*value, valuePath, &color, error)) {
                return false;
            }
            // The colour parts are stored as floats without scaling, so a red of 255 becomes 255.0
            // and not 1.0.
            out->value[0] = color.r;
            out->value[1] = color.g;
            out->value[2] = color.b;
            return true;
        case TimelineProperty::VISIBLE:
            // Visibility and images have fields of their own, so for these two properties the
            // value array stays at zero.
            return J::readBool(*value, valuePath, &out->visible, error);
        case TimelineProperty::FRAME:
            return J::readImage(*value, valuePath, &out->image, error);
    }
    return true;
}

}  // namespace engine
