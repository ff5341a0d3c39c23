/*
 * Poses a bone hierarchy from keyed animations and draws one sprite per slot at its bone's place.
 * update() advances the clock of each track, and applyTracks() then rebuilds the local poses and
 * world matrices from the setup pose. draw() and the bone getters read those stored results, so
 * whatever changes a track calls applyTracks() before returning. Bones, slots and animations stay
 * in the shared, constant SkeletonData; the node holds the playback state and the sprites, index
 * for index with the data's lists.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonAtlas.h"

namespace engine {

namespace {
// The same transform a node with anchor (0, 0) has: scale, then clockwise rotation, then
// translation.
AffineTransform localTransform(float x, float y, float rotation, float sx, float sy) {
    // The minus sign turns clockwise degrees into the counterclockwise angle that the matrix uses:
    // a rotation of 90 gives cs 0 and sn -1, so the first four values are 0, -sx, sy, 0.
    const double radians = -static_cast<double>(rotation) * 3.14159265358979323846 / 180.0;
    const float cs = static_cast<float>(std::cos(radians));
    const float sn = static_cast<float>(std::sin(radians));
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}
}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithFiles(const std::string& skeletonFile,
                                                      const std::string& atlasFile, float scale) {
    std::shared_ptr<const SkeletonData> data = SkeletonData::load(skeletonFile);
    std::shared_ptr<const SkeletonAtlas> atlas = SkeletonAtlas::load(atlasFile);
    // Both files are loaded before either is tested, so two bad files are both reported in one
    // attempt.
    if (!data || !atlas) {
        return nullptr;
    }
    return createWithData(std::move(data), std::move(atlas), scale);
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data,
                                                     std::shared_ptr<const SkeletonAtlas> atlas,
                                                     float scale) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithData(std::move(data), std::move(atlas), scale)) {
        // Deleted directly, as the node has not been handed to autorelease() yet.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data,
                                     std::shared_ptr<const SkeletonAtlas> atlas, float scale) {
    if (!Node::init() || !data || !atlas) {
        return false;
    }
    mData = std::move(data);
    mAtlas = std::move(atlas);
    mSkeletonScale = scale;
    // Sized once here; applyTracks() writes by bone index and relies on both having one element
    // per bone.
    mPose.resize(mData->bones.size());
    mWorld.resize(mData->bones.size());
    for (const SkeletonData::Slot& slot : mData->slots) {
        Rect rect;
        Sprite* sprite = nullptr;
        // An atlas that was only parsed has no texture, and then no slot gets a sprite. A missing
        // picture is logged but does not fail the node.
        if (mAtlas->getTexture() != nullptr && mAtlas->findRegion(slot.region, &rect)) {
            sprite = Sprite::createWithTexture(mAtlas->getTexture(), rect);
        } else {
            log("skeleton \"%s\": slot \"%s\": the atlas has no region \"%s\"", mData->file.c_str(),
                slot.name.c_str(), slot.region.c_str());
        }
        if (sprite != nullptr) {
            // These values are relative to the bone; draw() supplies the bone's own transform.
            sprite->setPosition(slot.x, slot.y);
            sprite->setRotation(slot.rotation);
            sprite->setScale(slot.scaleX, slot.scaleY);
            sprite->setOpacity(slot.opacity);
        }
        // A null is stored as well, so that index i means the same slot here and in mData->slots.
        mSlotSprites.emplace_back(sprite);
    }
    // With no tracks yet this yields the setup pose, so the node can be drawn and queried before
    // its first update.
    applyTracks();
    scheduleUpdate();
    return true;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonData::Animation* animation = mData->findAnimation(name);
    if (animation == nullptr) {
        log("skeleton \"%s\": there is no animation \"%s\"", mData->file.c_str(), name.c_str());
        return false;
    }
    // Replaces the whole track, so its time restarts at 0 even for the same animation. The pointer
    // leads into mData, which the node keeps alive.
    mTracks[track] = Track{animation, 0, loop};
    applyTracks();
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    mTracks.erase(track);
    // Bones that the track moved fall back at once to what the remaining tracks key, or to the
    // setup pose.
    applyTracks();
}

std::string SkeletonAnimation::getCurrentAnimation(int track) const {
    auto it = mTracks.find(track);
    return it != mTracks.end() && it->second.animation ? it->second.animation->name : "";
}

float SkeletonAnimation::getTrackTime(int track) const {
    auto it = mTracks.find(track);
    return it != mTracks.end() ? it->second.time : 0;
}

bool SkeletonAnimation::isTrackComplete(int track) const {
    auto it = mTracks.find(track);
    if (it == mTracks.end() || it->second.animation == nullptr) {
        // A track with nothing on it counts as complete, so waiting on an empty track ends
        // immediately.
        return true;
    }
    // update() holds a finished time at exactly the duration, which makes this comparison
    // reliable. A looping track is never complete.
    return !it->second.loop && it->second.time >= it->second.animation->duration;
}

void SkeletonAnimation::update(float dt) {
    for (auto& entry : mTracks) {
        Track& t = entry.second;
        if (t.animation == nullptr) {
            continue;
        }
        const float duration = t.animation->duration;
        t.time += dt;
        // fmod() by a duration of 0 would give NaN and spoil the pose; such an animation stays at
        // its first moment.
        if (duration <= 0) {
            t.time = 0;
        } else if (t.loop) {
            // With duration 2, time 1.9 and a step of 0.3, a looping track wraps to 0.2, while one
            // that plays once stops at 2. A step longer than several loops is handled as well.
            t.time = std::fmod(t.time, duration);
        } else if (t.time > duration) {
            t.time = duration;
        }
    }
    applyTracks();
}

void SkeletonAnimation::applyTracks() {
    const std::vector<SkeletonData::Bone>& bones = mData->bones;
    // Starting from the setup pose each time keeps the offsets from piling up frame after frame.
    for (size_t i = 0; i < bones.size(); ++i) {
        mPose[i] =
            Pose{bones[i].x, bones[i].y, bones[i].rotation, bones[i].scaleX, bones[i].scaleY};
    }
    // Channels key offsets from the setup pose: added translation and rotation, multiplied
    // scale. A later track replaces what an earlier one keyed on the same channel.
    std::vector<Pose> keyed(bones.size());
    // Flags as bytes: std::vector<bool>'s bit references cost the web build a kilobyte.
    std::vector<unsigned char> has[SkeletonData::kChannelCount];
    for (auto& h : has) {
        h.assign(bones.size(), 0);
    }
    // The map iterates in ascending track number, which is what gives higher tracks the last word.
    for (const auto& entry : mTracks) {
        const Track& t = entry.second;
        if (t.animation == nullptr) {
            continue;
        }
        for (const SkeletonData::BoneTimeline& timeline : t.animation->bones) {
            const size_t b = static_cast<size_t>(timeline.bone);
            float x = 0, y = 0;
            // sample() returns false for a channel without keys, so a lower track's value stays in
            // place.
            if (SkeletonData::sample(timeline.keys[SkeletonData::TRANSLATE], t.time, &x, &y)) {
                // Assigned, not added: over a setup rotation of 5, track 0 keying 30 and track 1
                // keying 10 give 15, not 45.
                keyed[b].x = x;
                keyed[b].y = y;
                has[SkeletonData::TRANSLATE][b] = true;
            }
            // The angle arrives in x; y has no meaning for this channel.
            if (SkeletonData::sample(timeline.keys[SkeletonData::ROTATE], t.time, &x, &y)) {
                keyed[b].rotation = x;
                has[SkeletonData::ROTATE][b] = true;
            }
            if (SkeletonData::sample(timeline.keys[SkeletonData::SCALE], t.time, &x, &y)) {
                keyed[b].scaleX = x;
                keyed[b].scaleY = y;
                has[SkeletonData::SCALE][b] = true;
            }
        }
    }
    for (size_t b = 0; b < bones.size(); ++b) {
        if (has[SkeletonData::TRANSLATE][b]) {
            mPose[b].x += keyed[b].x;
            mPose[b].y += keyed[b].y;
        }
        if (has[SkeletonData::ROTATE][b]) {
            mPose[b].rotation += keyed[b].rotation;
        }
        if (has[SkeletonData::SCALE][b]) {
            mPose[b].scaleX *= keyed[b].scaleX;
            mPose[b].scaleY *= keyed[b].scaleY;
        }
        const Pose& p = mPose[b];
        const AffineTransform local = localTransform(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        // A negative parent marks a root. The skeleton scale enters there alone and reaches the
        // other bones through their parents, so it is applied once.
        const int parent = bones[b].parent;
        // Parents come first in the file, so theirs is ready.
        mWorld[b] = parent >= 0
                        ? mWorld[static_cast<size_t>(parent)].concat(local)
                        : localTransform(0, 0, 0, mSkeletonScale, mSkeletonScale).concat(local);
    }
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& transform) {
    for (size_t i = 0; i < mSlotSprites.size(); ++i) {
        Sprite* sprite = mSlotSprites[i].get();
        if (sprite == nullptr) {
            continue;
        }
        const size_t bone = static_cast<size_t>(mData->slots[i].bone);
        // The bone's matrix applies inside the node's transform, and the sprite adds its own slot
        // offset when visited. Passing the displayed opacity makes the pictures fade with the
        // node.
        sprite->visit(renderer, transform.concat(mWorld[bone]), getDisplayedOpacity());
    }
}

AffineTransform SkeletonAnimation::getBoneTransform(const std::string& bone) const {
    const int b = mData->findBone(bone);
    return b >= 0 ? mWorld[static_cast<size_t>(b)] : AffineTransform::identity();
}

bool SkeletonAnimation::getBoneLocal(const std::string& bone, float out[5]) const {
    const int b = mData->findBone(bone);
    if (b < 0) {
        // An unknown bone leaves out untouched.
        return false;
    }
    const Pose& p = mPose[static_cast<size_t>(b)];
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.rotation;
    out[3] = p.scaleX;
    out[4] = p.scaleY;
    return true;
}

Sprite* SkeletonAnimation::getSlotSprite(size_t i) const {
    return i < mSlotSprites.size() ? mSlotSprites[i].get() : nullptr;
}

}  // namespace engine
