// Every generated layout, read by the engine's own layout reader: it must load without a
// message (a missing picture or font is only logged, so the log must stay empty), hold every
// node the game looks up with the type the code casts it to, offer every clip the game plays,
// and its timelines must find every node they animate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/assets/AssetFolder.h"
#include "tests/assets/FrameIndex.h"
#include "tests/assets/LayoutList.h"
#include "tests/assets/LayoutWorld.h"

using namespace assettest;

namespace {

// Reads the layout list afresh for each test, on top of the engine set up by LayoutWorld. Tests
// that need the rules walk `entries`; those that need the files on disk ask builtLayoutFiles()
// instead.
class BuiltLayouts : public LayoutWorld {
protected:
    void SetUp() override {
        LayoutWorld::SetUp();
        std::vector<std::string> errors;
        entries = readLayoutList(manifestPath("layouts.txt"), errors);
        // A fatal failure in SetUp keeps the test body from running, so no test works from a list
        // that was only partly read.
        ASSERT_TRUE(errors.empty()) << joinNames(errors);
        // Without a lower bound, an almost empty list would let the loops over `entries` pass with
        // little checked.
        ASSERT_GE(entries.size(), 130u);
        // Drops what the setup itself logged, so that the tests see only lines they caused.
        takeLog();
    }

    // The node tree and its timeline running on it, in the scene; null when either is missing.
    engine::Node* load(const std::string& file, engine::ActionTimeline** timeline) {
        // A file without a timeline still gives its node, with `*timeline` null; when the node
        // fails, the timeline is not tried. The tree goes into the scene before the timeline runs
        // on it, since frames() drives the director and so reaches only what hangs in the running
        // scene.
        engine::Node* root = engine::LayoutReader::createNode(file);
        *timeline = root != nullptr ? engine::LayoutReader::createTimeline(file) : nullptr;
        if (root != nullptr) {
            mScene->addChild(root);
            if (*timeline != nullptr) {
                root->runAction(*timeline);
            }
        }
        return root;
    }

    std::vector<LayoutListEntry> entries;
};

std::string describe(const LayoutListEntry& e, const LayoutRule& r) {
    return e.file + " (layouts.txt:" + std::to_string(r.line) + ")";
}

// Checks one rule of layouts.txt against the loaded tree; "" when it holds.
std::string checkRule(const LayoutListEntry& e, const LayoutRule& r, engine::Node* root,
                      engine::ActionTimeline* timeline) {
    const std::string where = describe(e, r);
    switch (r.kind) {
        case LayoutRule::Kind::Node: {
            engine::Node* n = nodeAt(root, r.path);
            if (n == nullptr) {
                return where + ": no node " + r.path;
            }
            // A rule without a type has "" here, which hasLayoutType accepts for every node, so
            // then only the node's presence counts.
            if (!hasLayoutType(n, r.type)) {
                return where + ": " + r.path + " is a " + layoutTypeOf(n) + ", not a " + r.type;
            }
            return "";
        }
        case LayoutRule::Kind::Clip:
            // The clip is looked for in the layout's own timeline; a layout without one fails like
            // a layout that lacks the clip.
            if (timeline == nullptr || !timeline->IsAnimationInfoExists(r.name)) {
                return where + ": no clip " + r.name;
            }
            return "";
        case LayoutRule::Kind::EmbeddedClip: {
            engine::Node* n = nodeAt(root, r.path);
            // The timeline of an embedded layout is looked up as an action on the carrying node,
            // under that node's own tag. The cast gives null both when there is no such action and
            // when it is some other kind of action, so one test below covers the two.
            auto* carried =
                n != nullptr ? dynamic_cast<engine::ActionTimeline*>(n->getActionByTag(n->getTag()))
                             : nullptr;
            if (carried == nullptr) {
                return where + ": " + r.path + " carries no timeline under its tag";
            }
            if (!carried->IsAnimationInfoExists(r.name)) {
                return where + ": the timeline of " + r.path + " has no clip " + r.name;
            }
            return "";
        }
        case LayoutRule::Kind::Each:
        case LayoutRule::Kind::EachAnimated: {
            engine::Node* parent = nodeAt(root, r.path);
            // A parent without children is a failure too: the loop below would otherwise have
            // nothing to check and the rule would hold for an empty list.
            if (parent == nullptr || parent->getChildren().empty()) {
                return where + ": no node " + r.path + " with children";
            }
            // The first child that breaks the rule ends the check, so one rule yields at most one
            // problem, naming that child.
            for (engine::Node* c : parent->getChildren()) {
                const std::string at = where + ": " + r.path + "/" + c->getName();
                if (r.kind == LayoutRule::Kind::EachAnimated) {
                    // Finding a timeline is not enough: a child with a negative tag is refused
                    // even when the lookup under that tag succeeds.
                    if (dynamic_cast<engine::ActionTimeline*>(c->getActionByTag(c->getTag())) ==
                            nullptr ||
                        c->getTag() < 0) {
                        return at + " carries no timeline under a tag of its own";
                    }
                    continue;
                }
                engine::Node* child = c->getChildByName(r.name);
                if (child == nullptr) {
                    return at + " has no " + r.name;
                }
                // For "each list btn Button" every child of "list" needs a "btn", and each of
                // those must be a Button.
                if (!hasLayoutType(child, r.type)) {
                    return at + "/" + r.name + " is a " + layoutTypeOf(child) + ", not a " + r.type;
                }
            }
            return "";
        }
        case LayoutRule::Kind::Plays:
            return "";  // needs frames to run; checked by its own test
    }
    return "";
}

}  // namespace

// Works from the files on disk, not from the list, so a layout that no rule mentions is read as
// well. Nothing is put in the scene or played here.
TEST_F(BuiltLayouts, EveryFileLoadsWithoutAMessage) {
    const std::vector<std::string> files = builtLayoutFiles();
    ASSERT_GE(files.size(), 130u);
    std::vector<std::string> problems;
    for (const std::string& file : files) {
        engine::Node* root = engine::LayoutReader::createNode(file);
        // The result is not needed: many a layout may have no timeline, and what counts is whether
        // reading it logs anything.
        engine::LayoutReader::createTimeline(file);
        if (root == nullptr) {
            problems.push_back(file + ": not read");
        }
        // Emptied once per file, so the lines stand right after the "not read" entry of the file
        // that caused them.
        for (const std::string& line : takeLog()) {
            problems.push_back(line);
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << joinNames(problems);
}

// Loads each listed layout once and runs all its rules against that one tree. Problems are
// gathered and reported together, so a single run shows everything that is missing.
TEST_F(BuiltLayouts, HoldEveryNodeAndClipTheGameLooksUp) {
    std::vector<std::string> problems;
    int checked = 0;
    for (const LayoutListEntry& e : entries) {
        engine::ActionTimeline* timeline = nullptr;
        engine::Node* root = load(e.file, &timeline);
        if (root == nullptr) {
            problems.push_back(e.file + ": does not load");
            // The rules of a layout that does not load are passed over, as each would only repeat
            // the same failure.
            continue;
        }
        for (const LayoutRule& r : e.rules) {
            std::string problem = checkRule(e, r, root, timeline);
            if (!problem.empty()) {
                problems.push_back(problem);
            }
            // Counts failed rules too, and "plays" rules, which checkRule passes without a look;
            // it shows that the list held rules, not that they were met.
            ++checked;
        }
    }
    EXPECT_GT(checked, 250);
    EXPECT_TRUE(problems.empty()) << problems.size() << " missing:\n" << joinNames(problems);
}

// A timeline that does not find a node it animates skips the track and logs it when it
// starts; playing every clip of every file (and each "plays" pairing) must stay silent.
TEST_F(BuiltLayouts, EveryTimelineFindsTheNodesItAnimates) {
    std::vector<std::string> problems;
    int timelines = 0;
    for (const std::string& file : builtLayoutFiles()) {
        engine::ActionTimeline* timeline = nullptr;
        engine::Node* root = load(file, &timeline);
        if (timeline == nullptr) {
            // A layout without a timeline animates nothing, and is not counted either.
            continue;
        }
        ++timelines;
        frames(1);
        for (const engine::AnimationInfo& clip : timeline->getAnimationInfos()) {
            EXPECT_TRUE(timeline->play(clip.name, false)) << file << " " << clip.name;
            // A clip from frame 10 to 40 gets 32 frames, one more than the 31 it spans, so that
            // its end is reached before the next clip starts.
            frames(clip.endIndex - clip.startIndex + 2);
        }
        // The clips need not cover the whole timeline, so it is also run once from frame 0 through
        // its full duration.
        timeline->gotoFrameAndPlay(0, false);
        frames(timeline->getDuration() + 2);
        // Takes the tree out before the next file is loaded, so that it is not stepped along with
        // that one.
        root->removeFromParent();
        for (const std::string& line : takeLog()) {
            problems.push_back(file + ": " + line);
        }
    }
    // The second pass takes the pairings where a timeline from one file is played on a node of
    // another layout. Each rule gets a freshly loaded tree.
    for (const LayoutListEntry& e : entries) {
        for (const LayoutRule& r : e.rules) {
            if (r.kind != LayoutRule::Kind::Plays) {
                continue;
            }
            engine::ActionTimeline* own = nullptr;
            engine::Node* root = load(e.file, &own);
            // The path is followed only in a tree that loaded; a missing tree, node or timeline
            // ends in the same message below.
            engine::Node* node = root != nullptr ? nodeAt(root, r.path) : nullptr;
            engine::ActionTimeline* played = engine::LayoutReader::createTimeline(r.name);
            if (node == nullptr || played == nullptr) {
                problems.push_back(describe(e, r) + ": cannot play " + r.name + " on " + r.path);
                continue;
            }
            // Run on the node the rule names and not on the root, since the nodes it animates are
            // to be found below that node.
            node->runAction(played);
            played->gotoFrameAndPlay(0, true);
            frames(played->getDuration() + 2);
            for (const std::string& line : takeLog()) {
                problems.push_back(describe(e, r) + ": " + line);
            }
        }
    }
    // Keeps the test from passing because hardly any timeline was found to play.
    EXPECT_GT(timelines, 100);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << joinNames(problems);
}

// The checks above must be able to fail: a tiny layout that lacks what its rules ask for.
TEST_F(BuiltLayouts, RulesReportWhatALayoutLacks) {
    // The tree is a root with one plain, childless node called "panel", built by hand so that each
    // rule below has a known answer.
    engine::Node* root = engine::Node::create();
    engine::Node* panel = engine::Node::create();
    panel->setName("panel");
    root->addChild(panel);
    LayoutListEntry e{"tiny.csb", {}};
    const LayoutRule present{LayoutRule::Kind::Node, "panel", "", "", 1};
    // layoutTypeOf finds none of its special types in "panel" and answers "Node", which the
    // message then sets against "Button".
    const LayoutRule wrongType{LayoutRule::Kind::Node, "panel", "", "Button", 2};
    // The first step finds "panel", the second finds no child, so nodeAt returns null.
    const LayoutRule absent{LayoutRule::Kind::Node, "panel/btn_close", "", "", 3};
    const LayoutRule noClip{LayoutRule::Kind::Clip, "", "animation0", "", 4};
    // Fails on the childless "panel" before the name "btn" is looked at.
    const LayoutRule noChildren{LayoutRule::Kind::Each, "panel", "btn", "", 5};
    // The rule that holds shows that the others fail for what they ask and not because every rule
    // fails.
    EXPECT_EQ(checkRule(e, present, root, nullptr), "");
    EXPECT_NE(checkRule(e, wrongType, root, nullptr).find("is a Node, not a Button"),
              std::string::npos);
    EXPECT_NE(checkRule(e, absent, root, nullptr).find("no node panel/btn_close"),
              std::string::npos);
    EXPECT_NE(checkRule(e, noClip, root, nullptr).find("no clip animation0"), std::string::npos);
    EXPECT_NE(checkRule(e, noChildren, root, nullptr).find("with children"), std::string::npos);
}
