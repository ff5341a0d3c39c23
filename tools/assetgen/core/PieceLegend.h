#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Declared only, so that tests can read the tile geometry without cairo.
struct RenderedFrame;

// The level designer's key to the piece codes of level files: one tile per code a level may
// place (the kinds, then paper and lock, which are digits of the code), each with the
// piece's picture and the code under it, in rising order. Beside the picture goes a text
// index, one line per tile in the same order: "CODE FRAME", the frame the tile shows.
class PieceLegend {
public:
    static constexpr int kColumns = 10;
    static constexpr int kTileW = 132;
    static constexpr int kTileH = 160;
    // The picture's square in a tile; a frame is drawn at its own size, centred, when it
    // fits (piece frames do), so the tile shows the very pixels of the frame.
    static constexpr int kPictureX = 11;
    static constexpr int kPictureY = 8;
    static constexpr int kPictureSide = 110;
    static constexpr int kPaperCode = 3000;
    static constexpr int kLockCode = 10000;

    struct Tile {
        int code;
        std::string frame;
    };

    // The tiles in order. A code whose picture is not among `frames` is left out and named
    // in `missing`.
    static std::vector<Tile> tiles(const std::vector<RenderedFrame>& frames,
                                   std::vector<std::string>* missing);
    static bool write(const std::string& picturePath, const std::string& indexPath,
                      const std::vector<RenderedFrame>& frames);
};

}  // namespace assetgen
