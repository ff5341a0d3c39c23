/*
 * Reads a JSON list of named pixel rectangles and pairs it with the image they are cut from.
 * parse() checks the text alone, while load() also fetches the texture and tests the rectangles
 * against its real size, so a bad region is refused at load time instead of when it is drawn. Only
 * an atlas from load() has a texture.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include <rapidjson/document.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {
// Accepts whole numbers from 0 to 16384 inclusive, so 12 and 12.0 pass while 12.5 and -1 fail.
// Values in this range fit a float exactly. On failure out is left alone.
bool wholeNumber(const rapidjson::Value& obj, const char* key, float* out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsNumber()) {
        return false;
    }
    const double v = it->value.GetDouble();
    if (!std::isfinite(v) || v < 0 || v > 16384 || std::floor(v) != v) {
        return false;
    }
    *out = static_cast<float>(v);
    return true;
}
}  // namespace

std::unique_ptr<SkeletonAtlas> SkeletonAtlas::parse(const std::string& text,
                                                    const std::string& file, std::string* error) {
    std::string ignored;
    // Lets the code below write its message whether or not the caller asked for one.
    std::string& message = error != nullptr ? *error : ignored;
    rapidjson::Document doc;
    if (!JsonText::parse(text, &doc, &message)) {
        return nullptr;
    }
    // The member test has to come before doc["image"], as rapidjson's operator[] asserts that the
    // member exists.
    if (!doc.IsObject() || !doc.HasMember("image") || !doc["image"].IsString()) {
        message = "needs \"image\", the picture file";
        return nullptr;
    }
    auto atlas = std::unique_ptr<SkeletonAtlas>(new SkeletonAtlas());
    const std::string image = doc["image"].GetString();
    const size_t slash = file.rfind('/');
    // Keeps the slash: "ui/hero.json" naming "hero.png" gives "ui/hero.png", and a file without a
    // folder leaves the name as it is.
    atlas->mImagePath = slash == std::string::npos ? image : file.substr(0, slash + 1) + image;
    auto regions = doc.FindMember("regions");
    if (regions == doc.MemberEnd() || !regions->value.IsObject()) {
        message = "needs \"regions\", an object of named rectangles";
        return nullptr;
    }
    for (auto r = regions->value.MemberBegin(); r != regions->value.MemberEnd(); ++r) {
        const std::string name = r->name.GetString();
        Rect rect;
        if (!r->value.IsObject() || !wholeNumber(r->value, "x", &rect.origin.x) ||
            !wholeNumber(r->value, "y", &rect.origin.y) ||
            !wholeNumber(r->value, "w", &rect.size.width) ||
            !wholeNumber(r->value, "h", &rect.size.height)) {
            message = "regions." + name + ": needs whole pixel numbers x, y, w and h";
            return nullptr;
        }
        // A name that appears twice keeps its last rectangle.
        atlas->mRegions[name] = rect;
    }
    return atlas;
}

std::unique_ptr<SkeletonAtlas> SkeletonAtlas::load(const std::string& file) {
    const std::string text = FileUtils::getInstance().getStringFromFile(file);
    if (text.empty()) {
        log("skeleton atlas \"%s\": the file is missing or empty", file.c_str());
        return nullptr;
    }
    std::string error;
    std::unique_ptr<SkeletonAtlas> atlas = parse(text, file, &error);
    if (!atlas) {
        log("skeleton atlas \"%s\": %s", file.c_str(), error.c_str());
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(atlas->mImagePath, &error);
    if (texture == nullptr) {
        log("skeleton atlas \"%s\": image \"%s\": %s", file.c_str(), atlas->mImagePath.c_str(),
            error.c_str());
        return nullptr;
    }
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    for (const auto& entry : atlas->mRegions) {
        const Rect& r = entry.second;
        // A region may touch the edge: x 100 with width 28 fits an image 128 wide, width 29 does
        // not. One bad region rejects the whole atlas.
        if (r.origin.x + r.size.width > w || r.origin.y + r.size.height > h) {
            log("skeleton atlas \"%s\": region \"%s\" reaches outside the %g x %g image",
                file.c_str(), entry.first.c_str(), w, h);
            return nullptr;
        }
    }
    // Stored last, so a returned atlas has regions that all lie inside its texture.
    atlas->mTexture = texture;
    return atlas;
}

bool SkeletonAtlas::findRegion(const std::string& name, Rect* rect) const {
    auto it = mRegions.find(name);
    if (it == mRegions.end()) {
        // An unknown name leaves rect unchanged.
        return false;
    }
    *rect = it->second;
    return true;
}

}  // namespace engine
