#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace assettest {

// The engine set up for the built asset folder the way the game sets itself up: the asset
// folder and its "effect" and "dialog" folders on the search path, every sprite sheet of
// manifest/sheets.txt loaded, a running scene. Log lines are collected, since the layout
// reader reports a missing picture or font, and a timeline a missing node, only by logging.
class LayoutWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // n frames of game time at 60 per second.
    void frames(int n);
    // Log lines since the last call, and forgets them.
    std::vector<std::string> takeLog();

    engine::Scene* mScene = nullptr;

private:
    std::vector<std::string> mLog;
    std::vector<std::string> mSavedPaths;
    std::string mSavedRoot;
};

// Every layout file in the built asset folder, relative to it, sorted.
std::vector<std::string> builtLayoutFiles();

// The node at "a/b/c" below `root` ("" is `root`), each step the first child of that name,
// as the game looks nodes up; null when a step is missing.
engine::Node* nodeAt(engine::Node* root, const std::string& path);

// The layout format's name of the node's type ("Sprite", "Button", ...), checked the way
// code checks it, with dynamic_cast; "Node" for anything else.
std::string layoutTypeOf(engine::Node* node);
bool hasLayoutType(engine::Node* node, const std::string& type);

// What a node shows at the current frame, for telling whether an animation moves.
struct NodeState {
    std::string path;
    float x, y, sx, sy, rotation;
    int opacity;
    bool visible;
    int r, g, b;
};
std::vector<NodeState> snapshot(engine::Node* root);
// The paths of the nodes whose state differs by more than a rounding step (rotations are
// compared modulo a full turn); a node that is unseen in both (hidden, fully transparent or
// scaled to nothing) counts as unchanged. Only the node's own values are compared.
std::vector<std::string> changedNodes(const std::vector<NodeState>& a,
                                      const std::vector<NodeState>& b);

// Sprites that would show on screen: visible up the tree, with opacity and scale above zero
// once their ancestors' are multiplied in.
std::vector<std::string> shownSprites(engine::Node* root);

}  // namespace assettest
