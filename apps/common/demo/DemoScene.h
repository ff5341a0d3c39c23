#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
class Label;
class Sprite;
class Touch;
}  // namespace engine

namespace demo {

// The engine demo shown until the game's own first scene plugs in: one of everything the
// renderer draws (colour layer, sheet sprites, custom and broken shaders, TrueType and
// bitmap-font text, a loading bar, nested clipping scroll views) and a board of 90 pieces
// from one sheet that answers taps. Positions are in DemoLayout.h.
class DemoScene : public engine::Scene {
public:
    static DemoScene* create(uint32_t seed);
    bool initWithSeed(uint32_t seed);

    int getTapCount() const { return mTaps; }

protected:
    DemoScene() = default;

private:
    void addTopRow();
    void addBoard(uint32_t seed);
    void addBar();
    void addScrollViews();
    void addCounter();
    void listenForInput();
    bool onBoardTouch(engine::Touch* touch);

    std::vector<engine::Sprite*> mPieces;  // row-major, owned by the board node
    std::vector<unsigned char> mBlue;  // bytes, not std::vector<bool>: smaller web code
    engine::Label* mCounter = nullptr;
    int mTaps = 0;
};

}  // namespace demo
