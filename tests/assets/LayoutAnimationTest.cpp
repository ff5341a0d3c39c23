// The animated layouts must move: each effect of the game's effect table plays once in no more
// time than the board gives it and is gone at its end, each animated piece loops "animation0"
// without a jump, the board's own layout rests invisibly and shows something in each of its
// animations, and nothing of a screen or dialog lies off the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/level/CandyTables.h"
#include "game/pieces/EffectTable.h"
#include "tests/assets/FrameIndex.h"
#include "tests/assets/LayoutWorld.h"

using namespace assettest;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool startsWith(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0;
}

class AnimatedLayouts : public LayoutWorld {
protected:
    struct Loaded {
        engine::Node* root = nullptr;
        engine::ActionTimeline* timeline = nullptr;
    };

    Loaded load(const std::string& file) {
        Loaded l;
        l.root = engine::LayoutReader::createNode(file);
        if (l.root == nullptr) {
            return l;
        }
        mScene->addChild(l.root);
        l.timeline = engine::LayoutReader::createTimeline(file);
        if (l.timeline != nullptr) {
            l.root->runAction(l.timeline);
        }
        return l;
    }
};

// The effect table's layout files, each once.
std::vector<std::string> effectLayouts() {
    std::set<std::string> names;
    for (int n = 0; n < kEffectNameCount; ++n) {
        const char* name = szEffectNames[n];
        if (name != nullptr && endsWith(name, ".csb")) {
            names.insert(name);
        }
    }
    return std::vector<std::string>(names.begin(), names.end());
}

// Effects that end on something that stays: the piggy that flies on to its goal, and the
// portal markers, which are also shown on their cells as pieces.
bool keepsItsLastFrame(const std::string& file) {
    return startsWith(file, "Goal_") || startsWith(file, "efx_portal_");
}

}  // namespace

// Where pieces die the board shows the effect for 1.0 s (Board::showEffect with the piece's
// lifetime); the longest effect, the cup of a reshuffle, is removed after 2.1 s.
TEST_F(AnimatedLayouts, EffectsMoveFinishInTimeAndLeaveNothing) {
    const std::vector<std::string> files = effectLayouts();
    ASSERT_GT(files.size(), 50u);
    std::vector<std::string> problems;
    for (const std::string& file : files) {
        Loaded l = load(file);
        if (l.timeline == nullptr) {
            problems.push_back(file + ": no timeline, so it would stand still");
            continue;
        }
        const double seconds = l.timeline->getDuration() / l.timeline->getFps();
        const double limit = startsWith(file, "efx_die_") ? 1.0 : 2.1;
        if (seconds < 0.3 || seconds > limit) {
            problems.push_back(file + ": lasts " + std::to_string(seconds) + " s");
        }
        l.timeline->gotoFrameAndPlay(0, false);
        frames(1);
        const std::vector<NodeState> first = snapshot(l.root);
        bool moves = false;
        for (int f = 0; f <= l.timeline->getDuration(); ++f) {
            frames(1);
            moves = moves || !changedNodes(first, snapshot(l.root)).empty();
        }
        if (!moves) {
            problems.push_back(file + ": nothing moves");
        }
        frames(2);
        if (!keepsItsLastFrame(file)) {
            for (const std::string& s : shownSprites(l.root)) {
                problems.push_back(file + ": " + s + " still shows at the end");
            }
        }
        l.root->removeFromParent();
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << joinNames(problems);
}

// A looping piece must look the same at both ends of its loop, or it would twitch once a loop.
TEST_F(AnimatedLayouts, PiecesLoopAnimation0WithoutAJump) {
    std::set<std::string> files;
    for (int kind = 0; kind < kCandySpriteNameCount; ++kind) {
        const char* name = szCandySpriteNames[kind];
        if (name != nullptr && endsWith(name, ".csb")) {
            files.insert(name);
        }
    }
    ASSERT_GT(files.size(), 40u);
    std::vector<std::string> problems;
    for (const std::string& file : files) {
        Loaded l = load(file);
        const engine::AnimationInfo clip = l.timeline != nullptr
                                               ? l.timeline->getAnimationInfo("animation0")
                                               : engine::AnimationInfo();
        if (clip.name.empty()) {
            problems.push_back(file + ": no animation0");
            continue;
        }
        l.timeline->gotoFrameAndPause(clip.startIndex);
        const std::vector<NodeState> start = snapshot(l.root);
        bool moves = false;
        for (int f = clip.startIndex + 1; f <= clip.endIndex && !moves; ++f) {
            l.timeline->gotoFrameAndPause(f);
            moves = !changedNodes(start, snapshot(l.root)).empty();
        }
        l.timeline->gotoFrameAndPause(clip.endIndex);
        const std::vector<NodeState> end = snapshot(l.root);
        if (!moves) {
            problems.push_back(file + ": stands still");
        }
        // The frozen piece plays once, as it spreads; it must end at rest, fully shown.
        if (file == "Candy_Init_27_0_1.csb") {
            engine::Node* body = nodeAt(l.root, "body");
            if (body == nullptr || body->getOpacity() != 255 ||
                std::fabs(body->getScaleX() - 1) > 0.01) {
                problems.push_back(file + ": does not end at rest");
            }
        } else {
            for (const std::string& path : changedNodes(start, end)) {
                problems.push_back(file + ": " + path + " jumps where the loop starts again");
            }
        }
        l.root->removeFromParent();
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << joinNames(problems);
}

// The board plays "normal" when it is built and then each animation once: at rest and at the
// end of every animation none of the layout's lights may stay on the board, the board's root
// must be back in place, and each animation must show something on the way.
TEST_F(AnimatedLayouts, BoardEffectRestsInvisiblyBetweenItsAnimations) {
    Loaded l = load("effect/board_effect.csb");
    ASSERT_NE(l.timeline, nullptr);
    engine::Node* root = nodeAt(l.root, "root");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> problems;
    auto checkRest = [&](const std::string& when) {
        for (const std::string& s : shownSprites(root)) {
            problems.push_back("after " + when + ": " + s + " still shows");
        }
        if (root->getPosition().x != 0 || root->getPosition().y != 0 ||
            std::fabs(root->getScaleX() - 1) > 1e-4 || std::fabs(root->getScaleY() - 1) > 1e-4) {
            problems.push_back("after " + when + ": the root is not back in place");
        }
    };
    ASSERT_TRUE(l.timeline->play("normal", false));
    frames(2);
    checkRest("normal");
    for (const char* clip : {"fivefive", "fivesimple", "biglinear", "bigcross", "linears"}) {
        const engine::AnimationInfo info = l.timeline->getAnimationInfo(clip);
        ASSERT_FALSE(info.name.empty()) << clip;
        bool showed = false;
        l.timeline->play(clip, false);
        for (int f = info.startIndex; f <= info.endIndex + 1; ++f) {
            frames(1);
            showed = showed || !shownSprites(root).empty();
        }
        if (!showed) {
            problems.push_back(std::string(clip) + " shows nothing");
        }
        checkRest(clip);
    }
    EXPECT_TRUE(problems.empty()) << joinNames(problems);
}

// Screens and dialogs are laid out at the design resolution: every widget must lie on it.
TEST_F(AnimatedLayouts, ScreenAndDialogWidgetsLieOnTheScreen) {
    std::vector<std::string> files = {"TargetBar.csb", "BoosterLayer.csb", "GameStartingScene.csb",
                                      "GameLoadingScene.csb", "LevelSelect.csb"};
    for (const std::string& f : builtLayoutFiles()) {
        if (startsWith(f, "dialog/") && endsWith(f, "Dlg.csb")) {
            files.push_back(f);
        }
    }
    ASSERT_GT(files.size(), 15u);
    std::vector<std::string> problems;
    for (const std::string& file : files) {
        Loaded l = load(file);
        ASSERT_NE(l.root, nullptr) << file;
        std::function<void(engine::Node*, const std::string&)> visit =
            [&](engine::Node* n, const std::string& path) {
                if (!n->isVisible()) {
                    return;
                }
                if (dynamic_cast<engine::ui::Widget*>(n) != nullptr) {
                    const engine::Size& size = n->getContentSize();
                    const engine::Vec2 a = n->convertToWorldSpace(engine::Vec2(0, 0));
                    const engine::Vec2 b =
                        n->convertToWorldSpace(engine::Vec2(size.width, size.height));
                    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
                    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
                    if (left < -0.5f || bottom < -0.5f || right > 768.5f || top > 1356.5f) {
                        problems.push_back(file + ": " + path + " reaches off the screen");
                    }
                }
                for (engine::Node* c : n->getChildren()) {
                    visit(c, path + "/" + c->getName());
                }
            };
        visit(l.root, l.root->getName());
        l.root->removeFromParent();
    }
    EXPECT_TRUE(problems.empty()) << joinNames(problems);
}
