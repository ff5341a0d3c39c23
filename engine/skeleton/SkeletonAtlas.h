#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// The picture a skeleton's slots cut their regions from (docs/skeleton-format.md): one image
// file and named rectangles in its pixels, measured from the top-left corner.
class SkeletonAtlas {
public:
    // Null (and `error` says where) for text that breaks the format. The image is named
    // relative to the atlas file's folder and is not loaded here.
    static std::unique_ptr<SkeletonAtlas> parse(const std::string& text, const std::string& file,
                                                std::string* error);
    // Reads the atlas and loads its image; null after one log line.
    static std::unique_ptr<SkeletonAtlas> load(const std::string& file);

    // False for an unknown region.
    bool findRegion(const std::string& name, Rect* rect) const;
    const std::string& getImagePath() const { return mImagePath; }
    Texture2D* getTexture() const { return mTexture.get(); }
    size_t getRegionCount() const { return mRegions.size(); }

private:
    std::string mImagePath;
    std::map<std::string, Rect> mRegions;
    RefPtr<Texture2D> mTexture;
};

}  // namespace engine
