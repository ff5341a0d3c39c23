// The sprite sheets must load the way the engine reads them: a texture of the stated size
// beside each plist, every frame inside it, no two frames sharing pixels, and every frame
// actually drawn.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/assets/AssetFolder.h"
#include "tests/assets/FrameIndex.h"
#include "tests/assets/ImageFile.h"

using namespace assettest;

namespace {

class SpriteSheets : public ::testing::Test {
protected:
    void SetUp() override {
        index.load(AssetFolder::forBuild(), readNameList(manifestPath("sheets.txt")));
        ASSERT_TRUE(index.errors().empty()) << joinNames(index.errors());
    }

    std::string texturePath(const std::string& sheet) const {
        const std::string& plist = index.paths().at(sheet);
        return plist.substr(0, plist.rfind('/') + 1) + index.sheets().at(sheet).textureFileName;
    }

    FrameIndex index;
};

bool overlaps(const SheetFrame& a, const SheetFrame& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

}  // namespace

TEST_F(SpriteSheets, TextureMatchesItsDescription) {
    for (const auto& [sheet, desc] : index.sheets()) {
        SCOPED_TRACE(sheet);
        EXPECT_EQ(desc.format, 2);
        Image texture;
        ASSERT_TRUE(loadImage(texturePath(sheet), texture))
            << "cannot decode " << texturePath(sheet);
        EXPECT_EQ(texture.width, desc.width);
        EXPECT_EQ(texture.height, desc.height);
        // Phones' GLES2 drivers are only safe with power-of-two textures up to 2048.
        EXPECT_TRUE(isPowerOfTwo(texture.width) && isPowerOfTwo(texture.height));
        EXPECT_LE(texture.width, 2048);
        EXPECT_LE(texture.height, 2048);
        EXPECT_FALSE(desc.frames.empty());
    }
}

TEST_F(SpriteSheets, FramesLieInsideTheTextureAndDoNotOverlap) {
    for (const auto& [sheet, desc] : index.sheets()) {
        SCOPED_TRACE(sheet);
        for (size_t i = 0; i < desc.frames.size(); ++i) {
            const SheetFrame& f = desc.frames[i];
            // A rotated frame is stored with its width and height swapped.
            const int w = f.rotated ? f.h : f.w;
            const int h = f.rotated ? f.w : f.h;
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= desc.width && f.y + f.h <= desc.height)
                << f.name << " lies outside the texture";
            EXPECT_TRUE(w > 0 && h > 0) << f.name;
            EXPECT_EQ(f.sourceW, w) << f.name;
            EXPECT_EQ(f.sourceH, h) << f.name;
            EXPECT_TRUE(f.sourceX >= 0 && f.sourceY >= 0 && f.sourceX + f.sourceW <= f.sizeW &&
                        f.sourceY + f.sourceH <= f.sizeH)
                << f.name << ": sourceColorRect outside sourceSize";
            for (size_t j = i + 1; j < desc.frames.size(); ++j) {
                EXPECT_FALSE(overlaps(f, desc.frames[j]))
                    << f.name << " overlaps " << desc.frames[j].name;
            }
        }
    }
}

TEST_F(SpriteSheets, EveryFrameShowsSomething) {
    // The one frame that is empty on purpose: what a piece shows under its animated layout.
    const std::string kEmpty = "images/atlas3/transparent_candy_sprite.png";
    for (const auto& [sheet, desc] : index.sheets()) {
        Image texture;
        ASSERT_TRUE(loadImage(texturePath(sheet), texture)) << sheet;
        for (const SheetFrame& f : desc.frames) {
            if (f.name == kEmpty) {
                EXPECT_FALSE(texture.anyVisible(f.x, f.y, f.w, f.h))
                    << f.name << " should be empty";
            } else {
                EXPECT_TRUE(texture.anyVisible(f.x, f.y, f.w, f.h))
                    << f.name << " on " << sheet << " is blank";
            }
        }
    }
}

// The board scales each piece by its content size to fill a cell, and a piece drawn through a
// layout takes its content size from the transparent stand-in; the merge glow is a parent
// sprite with the piece centred on it. All of these only line up if they share one size.
TEST_F(SpriteSheets, PiecesAndGoalIconsShareOneCanvas) {
    const std::vector<std::string> folders = {"images/plist/candy/", "images/plist/candy2/",
                                              "images/plist/candy_ani/", "images/plist/goal/"};
    int w = 0;
    int h = 0;
    for (const auto& [sheet, desc] : index.sheets()) {
        for (const SheetFrame& f : desc.frames) {
            if (f.name == "images/atlas3/transparent_candy_sprite.png") {
                w = f.sizeW;
                h = f.sizeH;
            }
        }
    }
    ASSERT_GT(w, 0);
    int checked = 0;
    for (const auto& [sheet, desc] : index.sheets()) {
        for (const SheetFrame& f : desc.frames) {
            for (const std::string& folder : folders) {
                if (f.name.rfind(folder, 0) == 0) {
                    EXPECT_EQ(f.sizeW, w) << f.name;
                    EXPECT_EQ(f.sizeH, h) << f.name;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 100);
}
