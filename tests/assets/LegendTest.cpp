// The review legend: one tile per piece code of the level format, in the order of its index,
// each showing the frame the game shows for that code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assets/AssetFolder.h"
#include "tests/assets/FrameIndex.h"
#include "tests/assets/ImageFile.h"
#include "tools/assetgen/core/PieceLegend.h"

using namespace assettest;
using assetgen::PieceLegend;

namespace {

struct Entry {
    int code = 0;
    std::string frame;
};

std::vector<Entry> readIndex() {
    std::vector<Entry> entries;
    std::ifstream in(JM_ASSETGEN_REVIEW_DIR "/legend.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Entry e;
        fields >> e.code >> e.frame;
        entries.push_back(e);
    }
    return entries;
}

// The codes of the piece table in docs/level-format.md, in its order.
std::vector<int> documentedCodes() {
    std::string doc;
    EXPECT_TRUE(readFile(JM_SOURCE_DIR "/docs/level-format.md", doc));
    std::vector<int> codes;
    const size_t table = doc.find("| code | name in the code | picture |");
    EXPECT_NE(table, std::string::npos);
    std::istringstream lines(doc.substr(table));
    std::string line;
    std::getline(lines, line);  // the header
    std::getline(lines, line);  // its rule
    while (std::getline(lines, line) && line.rfind("| ", 0) == 0) {
        codes.push_back(std::atoi(line.c_str() + 2));
    }
    return codes;
}

class Legend : public ::testing::Test {
protected:
    void SetUp() override {
        entries = readIndex();
        ASSERT_TRUE(loadImage(JM_ASSETGEN_REVIEW_DIR "/legend.png", legend));
        index.load(AssetFolder::forBuild(), readNameList(manifestPath("sheets.txt")));
        ASSERT_TRUE(index.errors().empty()) << joinNames(index.errors());
    }

    const SheetFrame* frame(const std::string& name) const {
        for (const auto& [sheet, desc] : index.sheets()) {
            for (const SheetFrame& f : desc.frames) {
                if (f.name == name) {
                    return &f;
                }
            }
        }
        return nullptr;
    }
    const Image& texture(const std::string& sheet) {
        auto it = textures.find(sheet);
        if (it == textures.end()) {
            const std::string& plist = index.paths().at(sheet);
            Image image;
            loadImage(
                plist.substr(0, plist.rfind('/') + 1) + index.sheets().at(sheet).textureFileName,
                image);
            it = textures.emplace(sheet, image).first;
        }
        return it->second;
    }
    // Mean difference per channel between the opaque pixels of `name` as the sheet holds it
    // and what tile `tile` of the legend shows there; -1 when there is nothing to compare.
    double difference(size_t tile, const std::string& name) {
        const SheetFrame* f = frame(name);
        if (f == nullptr || f->rotated) {
            return -1;
        }
        const Image& sheet = texture(index.sheetOf(name));
        const int left = static_cast<int>(tile % PieceLegend::kColumns) * PieceLegend::kTileW +
                         PieceLegend::kPictureX + (PieceLegend::kPictureSide - f->sizeW) / 2;
        const int top = static_cast<int>(tile / PieceLegend::kColumns) * PieceLegend::kTileH +
                        PieceLegend::kPictureY + (PieceLegend::kPictureSide - f->sizeH) / 2;
        long total = 0;
        long count = 0;
        for (int y = 0; y < f->h; ++y) {
            for (int x = 0; x < f->w; ++x) {
                const unsigned char* s =
                    &sheet.rgba[(static_cast<size_t>(f->y + y) * sheet.width + f->x + x) * 4];
                if (s[3] != 255) {
                    continue;
                }
                const unsigned char* l =
                    &legend.rgba[(static_cast<size_t>(top + f->sourceY + y) * legend.width + left +
                                  f->sourceX + x) *
                                 4];
                for (int c = 0; c < 3; ++c) {
                    total += std::abs(static_cast<int>(s[c]) - static_cast<int>(l[c]));
                }
                count += 3;
            }
        }
        return count == 0 ? -1 : static_cast<double>(total) / static_cast<double>(count);
    }

    std::vector<Entry> entries;
    Image legend;
    FrameIndex index;
    std::map<std::string, Image> textures;
};

}  // namespace

TEST_F(Legend, HasATileForEveryDocumentedCodeAndPaperAndLock) {
    std::vector<int> expected = documentedCodes();
    expected.push_back(3000);
    expected.push_back(10000);
    ASSERT_EQ(expected.size(), 112u);
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].code, expected[i]) << "tile " << i;
    }
    EXPECT_EQ(legend.width, PieceLegend::kColumns * PieceLegend::kTileW);
    EXPECT_EQ(legend.height, 12 * PieceLegend::kTileH);
}

TEST_F(Legend, EachTileShowsItsPiecesFrame) {
    ASSERT_FALSE(entries.empty());
    int compared = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(std::to_string(entries[i].code) + " " + entries[i].frame);
        ASSERT_NE(frame(entries[i].frame), nullptr) << "not on any sheet";
        const double own = difference(i, entries[i].frame);
        if (own < 0) {
            continue;
        }
        ++compared;
        // The sheets hold palette colours, the legend the colours as drawn.
        EXPECT_LT(own, 8.0);
    }
    EXPECT_GT(compared, 100);
    // The comparison tells pictures apart: a red piece's tile is not the yellow one's frame,
    // nor the lock's tile the paper's.
    EXPECT_GT(difference(0, entries[1].frame), 30.0);
    EXPECT_GT(difference(entries.size() - 1, entries[entries.size() - 2].frame), 30.0);
}
