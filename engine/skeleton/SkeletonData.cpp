/*
 * Turns skeleton JSON into checked bone, slot and animation lists, and evaluates keyframes at a
 * given time. parse() reads bones first because slots and timelines name bones, and those names
 * are resolved to indices here so that playback does no lookups. Any error abandons the whole
 * skeleton, with the first message kept. The playback code indexes by these results without
 * checking again, so the guarantees made while reading matter later: valid bone indices, parents
 * before children and keys in time order.
 */
#include "engine/skeleton/SkeletonData.h"

#include <rapidjson/document.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"

namespace engine {

namespace {

using Value = rapidjson::Value;

// Reads optional and required members and holds the error text. Its methods return false on
// failure, so callers chain them with || and stop at the first bad member.
class Reader {
public:
    explicit Reader(std::string* error) : mError(error) {}

    bool fail(const std::string& where, const std::string& what) {
        // Keeps the first message, which is the most specific one. This works because parse()
        // clears the text before reading begins.
        if (mError != nullptr && mError->empty()) {
            *mError = where + ": " + what;
        }
        return false;
    }

    // A missing member counts as success and leaves out untouched, so whatever the caller put
    // there beforehand is the default. A member of the wrong type is an error.
    bool number(const Value& obj, const char* key, const std::string& where, float* out) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) {
            return true;  // keeps the default
        }
        if (!it->value.IsNumber() || !std::isfinite(it->value.GetDouble())) {
            return fail(where + "." + key, "must be a number");
        }
        *out = static_cast<float>(it->value.GetDouble());
        return true;
    }

    bool text(const Value& obj, const char* key, const std::string& where, bool required,
              std::string* out) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) {
            // An optional string that is absent also keeps the caller's value, as readKeys() uses
            // for its easing name.
            return required ? fail(where, std::string("needs \"") + key + "\"") : true;
        }
        if (!it->value.IsString()) {
            return fail(where + "." + key, "must be a string");
        }
        *out = it->value.GetString();
        return true;
    }

private:
    std::string* mError;
};

// Fills data.bones in file order, and a bone's position there becomes its index everywhere else.
bool readBones(const Value& doc, SkeletonData& data, Reader& r) {
    auto it = doc.FindMember("bones");
    if (it == doc.MemberEnd() || !it->value.IsArray() || it->value.Empty()) {
        return r.fail("bones", "must be a list of at least one bone");
    }
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        const Value& b = it->value[i];
        const std::string where = "bones[" + std::to_string(i) + "]";
        if (!b.IsObject()) {
            return r.fail(where, "must be an object");
        }
        SkeletonData::Bone bone;
        std::string parent;
        if (!r.text(b, "name", where, true, &bone.name) ||
            !r.text(b, "parent", where, false, &parent) || !r.number(b, "x", where, &bone.x) ||
            !r.number(b, "y", where, &bone.y) || !r.number(b, "rotation", where, &bone.rotation) ||
            !r.number(b, "scaleX", where, &bone.scaleX) ||
            !r.number(b, "scaleY", where, &bone.scaleY)) {
            return false;
        }
        // Names must be unique because slots, parents and timelines find their bone by name alone.
        if (data.findBone(bone.name) >= 0) {
            return r.fail(where + ".name", "\"" + bone.name + "\" is named twice");
        }
        if (!parent.empty()) {
            // The current bone is not in the list yet, so it cannot be its own parent, and cycles
            // are impossible. applyTracks() depends on this order to find a parent's matrix ready.
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) {
                return r.fail(where + ".parent",
                              "\"" + parent + "\" is not a bone listed before this one");
            }
        }
        data.bones.push_back(bone);
    }
    return true;
}

bool readSlots(const Value& doc, SkeletonData& data, Reader& r) {
    auto it = doc.FindMember("slots");
    if (it == doc.MemberEnd()) {
        // Slots are optional: a skeleton without any still has bones to animate and query.
        return true;
    }
    if (!it->value.IsArray()) {
        return r.fail("slots", "must be a list");
    }
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        const Value& s = it->value[i];
        const std::string where = "slots[" + std::to_string(i) + "]";
        if (!s.IsObject()) {
            return r.fail(where, "must be an object");
        }
        SkeletonData::Slot slot;
        std::string bone;
        // Read as a float so that the range can be tested before narrowing to a byte; the fraction
        // is then dropped, making 127.9 into 127.
        float opacity = 255;
        if (!r.text(s, "name", where, true, &slot.name) || !r.text(s, "bone", where, true, &bone) ||
            !r.text(s, "region", where, true, &slot.region) || !r.number(s, "x", where, &slot.x) ||
            !r.number(s, "y", where, &slot.y) || !r.number(s, "rotation", where, &slot.rotation) ||
            !r.number(s, "scaleX", where, &slot.scaleX) ||
            !r.number(s, "scaleY", where, &slot.scaleY) ||
            !r.number(s, "opacity", where, &opacity)) {
            return false;
        }
        slot.bone = data.findBone(bone);
        // A slot must have a bone, since draw() uses this index directly.
        if (slot.bone < 0) {
            return r.fail(where + ".bone", "\"" + bone + "\" is not a bone");
        }
        if (opacity < 0 || opacity > 255) {
            return r.fail(where + ".opacity", "must be 0 to 255");
        }
        slot.opacity = static_cast<unsigned char>(opacity);
        data.slots.push_back(slot);
    }
    return true;
}

// Appends one channel's keys to out, which must be empty on entry because the order test compares
// each key with the last one there.
bool readKeys(const Value& list, SkeletonData::Channel channel, const std::string& where,
              std::vector<SkeletonData::Key>* out, Reader& r) {
    if (!list.IsArray()) {
        return r.fail(where, "must be a list of keys");
    }
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const Value& k = list[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!k.IsObject()) {
            return r.fail(at, "must be an object");
        }
        SkeletonData::Key key;
        if (channel == SkeletonData::SCALE) {
            // Scale multiplies the setup pose, so a value left out must be 1 to change nothing.
            key.x = key.y = 1;
        }
        std::string ease = "linear";
        if (!r.number(k, "time", at, &key.time) || !r.text(k, "ease", at, false, &ease)) {
            return false;
        }
        if (channel == SkeletonData::ROTATE) {
            // The angle is stored in x, so all channels share one key type and one sample()
            // function.
            if (!r.number(k, "angle", at, &key.x)) {
                return false;
            }
        } else if (!r.number(k, "x", at, &key.x) || !r.number(k, "y", at, &key.y)) {
            return false;
        }
        // Equal times are allowed and make a jump: after a first key at 0, two keys at 1 with x 0
        // and x 10 give 10 from time 1 on.
        if (key.time < 0 || (!out->empty() && key.time < out->back().time)) {
            return r.fail(at + ".time", "keys must be in time order, from 0");
        }
        if (!TimelineEasing::fromName(ease, &key.ease)) {
            return r.fail(at + ".ease", "unknown easing \"" + ease + "\"");
        }
        out->push_back(key);
    }
    return true;
}

// Needs data.bones complete, as each timeline is tied to its bone by index.
bool readAnimations(const Value& doc, SkeletonData& data, Reader& r) {
    auto it = doc.FindMember("animations");
    if (it == doc.MemberEnd()) {
        return true;
    }
    if (!it->value.IsObject()) {
        return r.fail("animations", "must be an object of named animations");
    }
    // The order must match the Channel values, because the loop index below is cast to a Channel
    // and also picks the key list.
    static const char* const kChannels[SkeletonData::kChannelCount] = {"translate", "rotate",
                                                                       "scale"};
    for (auto a = it->value.MemberBegin(); a != it->value.MemberEnd(); ++a) {
        SkeletonData::Animation animation;
        animation.name = a->name.GetString();
        const std::string where = "animations." + animation.name;
        if (!a->value.IsObject()) {
            return r.fail(where, "must be an object");
        }
        // The duration is optional here, since the keys can extend it below.
        if (!r.number(a->value, "duration", where, &animation.duration)) {
            return false;
        }
        auto bones = a->value.FindMember("bones");
        if (bones != a->value.MemberEnd()) {
            if (!bones->value.IsObject()) {
                return r.fail(where + ".bones", "must be an object keyed by bone name");
            }
            for (auto b = bones->value.MemberBegin(); b != bones->value.MemberEnd(); ++b) {
                const std::string boneWhere = where + ".bones." + b->name.GetString();
                SkeletonData::BoneTimeline timeline;
                timeline.bone = data.findBone(b->name.GetString());
                // An unknown bone is an error instead of being skipped: applyTracks() uses the
                // index without a test.
                if (timeline.bone < 0 || !b->value.IsObject()) {
                    return r.fail(boneWhere, "must name a bone and hold its channels");
                }
                for (int c = 0; c < SkeletonData::kChannelCount; ++c) {
                    auto ch = b->value.FindMember(kChannels[c]);
                    if (ch != b->value.MemberEnd() &&
                        !readKeys(ch->value, static_cast<SkeletonData::Channel>(c),
                                  boneWhere + "." + kChannels[c], &timeline.keys[c], r)) {
                        return false;
                    }
                    // Keys are in time order, so the last one is the latest. A stated duration of
                    // 1 with a key at 1.5 becomes 1.5, while a stated 2 stays and holds the final
                    // pose for the rest.
                    if (!timeline.keys[c].empty() &&
                        timeline.keys[c].back().time > animation.duration) {
                        animation.duration = timeline.keys[c].back().time;
                    }
                }
                animation.bones.push_back(std::move(timeline));
            }
        }
        data.animations.push_back(std::move(animation));
    }
    return true;
}

}  // namespace

// Gives the index or -1. While bones are still being read it sees just those already added, which
// is how readBones() enforces parents first.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& a : animations) {
        if (a.name == name) {
            // Points into the animations list, so it is valid as long as this data lives and the
            // list is unchanged. The first of two equal names wins.
            return &a;
        }
    }
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text,
                                                        const std::string& file,
                                                        std::string* error) {
    std::string ignored;
    std::string& message = error != nullptr ? *error : ignored;
    // Old text from the caller would make Reader::fail() drop the new message.
    message.clear();
    rapidjson::Document doc;
    if (!JsonText::parse(text, &doc, &message)) {
        return nullptr;
    }
    if (!doc.IsObject()) {
        message = "the file must hold one object";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->file = file;
    Reader reader(&message);
    // The order is required: slots and animations look their bones up in the list that readBones()
    // fills. The data is returned only when all three succeed.
    if (!readBones(doc, *data, reader) || !readSlots(doc, *data, reader) ||
        !readAnimations(doc, *data, reader)) {
        return nullptr;
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& file) {
    const std::string text = FileUtils::getInstance().getStringFromFile(file);
    // Missing and empty files look the same here, hence the shared message.
    if (text.empty()) {
        log("skeleton \"%s\": the file is missing or empty", file.c_str());
        return nullptr;
    }
    std::string error;
    auto data = parse(text, file, &error);
    if (!data) {
        log("skeleton \"%s\": %s", file.c_str(), error.c_str());
    }
    return data;
}

// Finds a channel's value at time t by interpolating between the two keys around it, and holds the
// end values outside their range. False means there are no keys, and x and y are then unchanged.
bool SkeletonData::sample(const std::vector<Key>& keys, float t, float* x, float* y) {
    if (keys.empty()) {
        return false;
    }
    // Returning here also ensures that t is past the first key when the search begins.
    if (t <= keys.front().time) {
        *x = keys.front().x;
        *y = keys.front().y;
        return true;
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        // The first key later than t closes the segment, so a is at or before t. Keys at 0 and 2
        // with x 0 and 10 give, at t 0.5, a fraction of 0.25 and x 2.5 under linear easing.
        if (t < b.time) {
            const float span = b.time - a.time;
            // The easing belongs to the key that opens the segment, so the last key's easing has
            // no effect.
            const float f = span > 0 ? TimelineEasing::apply(a.ease, (t - a.time) / span) : 1.0f;
            *x = a.x + (b.x - a.x) * f;
            *y = a.y + (b.y - a.y) * f;
            return true;
        }
    }
    *x = keys.back().x;
    *y = keys.back().y;
    // At or past the last key its value is held, as happens when the duration outlasts the
    // channel.
    return true;
}

}  // namespace engine
