/*
 * Checks what LayoutReader builds from layout files and what it logs when it can't. Tests register
 * JSON text under a file name, load it through createNode or createTimeline, and look at the
 * resulting nodes, actions and captured log lines. The first half covers valid files: properties,
 * node classes, embedded layouts and their timelines. The second half covers failures, where a
 * malformed file gives null and one line naming the place, while a missing image is only logged.
 * Reports of missing files are remembered by the reader until purgeCache, so the number of lines
 * depends on what was loaded before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "tests/engine/content/layout/LayoutTestSupport.h"

using engine::ActionTimeline;
using engine::LayoutReader;
using engine::Node;
using engine::Vec2;
using ::testing::ElementsAre;
namespace ui = engine::ui;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class LayoutReaderTest : public jmtest::LayoutTest {};

TEST_F(LayoutReaderTest, NestedNodesAreFoundByNameWithTheirProperties) {
    addFrame("ui/panel.png", 200, 100);
    addFrame("ui/btn.png", 60, 30);
    const std::string file = addLayout("dlg.csb", R"({
      "version": 1,
      "root": { "type": "Node", "name": "root", "children": [
        { "type": "Sprite", "name": "panel", "tag": 4, "position": [384, 700],
          "scale": [2, 3], "rotation": 30, "opacity": 128, "color": [255, 0, 0], "z": 5,
          "image": { "frame": "ui/panel.png" },
          "children": [
            { "type": "Node", "name": "row", "anchor": [0.5, 0.5], "size": [10, 20],
              "visible": false, "children": [
                { "type": "Button", "name": "btn_play", "position": [30, 15],
                  "normal": { "frame": "ui/btn.png" }, "enabled": false }
            ] }
          ] },
        { "type": "Node", "name": "behind", "z": -1 }
      ] }
    })");

    // The capture starts once the frames and the file are registered, so the empty log below
    // speaks for the load alone: both frames were found and no key was complained about.
    jmtest::LogCapture log;
    Node* root = LayoutReader::createNode(file);
    ASSERT_NE(root, nullptr) << log.joined();
    EXPECT_TRUE(log.lines().empty()) << log.joined();
    EXPECT_EQ(root->getName(), "root");

    Node* panel = root->getChildByName("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), 4);
    EXPECT_EQ(panel->getPosition(), Vec2(384, 700));
    EXPECT_FLOAT_EQ(panel->getScaleX(), 2);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 3);
    EXPECT_FLOAT_EQ(panel->getRotation(), 30);
    EXPECT_EQ(panel->getOpacity(), 128);
    EXPECT_EQ(panel->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(panel->getLocalZOrder(), 5);
    // The file gives the panel neither an anchor nor a size. The anchor is the Sprite default, and
    // the size is that of the 200 by 100 frame, not multiplied by the scale of 2 and 3.
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getContentSize(), engine::Size(200, 100));
    // z orders the children: the node behind comes first.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // "behind" is written after "panel" in the file but has z -1 against 5, so file order alone
    // would fail here.
    EXPECT_EQ(root->getChildren()[0]->getName(), "behind");

    Node* row = panel->getChildByName("row");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(row->getContentSize(), engine::Size(10, 20));
    // A plain Node has its anchor at (0, 0) by default, so this value can only come from the
    // "anchor" key.
    EXPECT_EQ(row->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // The button sits three levels below the root, inside a row that is not visible. The search by
    // name has to go through the whole tree and must not skip hidden branches.
    auto* button = dynamic_cast<ui::Button*>(root->findDescendantByName("btn_play"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), row);
    EXPECT_FALSE(button->isEnabled());
    // No "size" is given for the button, so it takes the 60 by 30 of its normal frame.
    EXPECT_EQ(button->getContentSize(), engine::Size(60, 30));
    EXPECT_EQ(button->getPosition(), Vec2(30, 15));
}

// One row of the type table: a bare node object, which the test wraps into a full file, the name
// that selects the class check, and the anchor expected when the file sets none.
struct TypeCase {
    const char* json;
    const char* expectedClass;
    Vec2 defaultAnchor;
};

// Loads a minimal file for each row of the table and compares the class and anchor of the root
// node. A new row needs a matching branch in the chain below: with an unknown class name, matches
// stays false and the case fails.
TEST_F(LayoutReaderTest, EachTypeBecomesItsEngineClassWithItsDefaultAnchor) {
    addFrame("f.png", 8, 8);
    const TypeCase cases[] = {
        {R"({"type": "Node"})", "Node", Vec2(0, 0)},
        {R"({"type": "Layer"})", "Layer", Vec2(0.5f, 0.5f)},
        {R"({"type": "LayerColor", "color": [0, 0, 0], "opacity": 180})", "LayerColor",
         Vec2(0.5f, 0.5f)},
        {R"({"type": "Sprite", "image": {"frame": "f.png"}})", "Sprite", Vec2(0.5f, 0.5f)},
        {R"({"type": "ImageView", "image": {"frame": "f.png"}})", "ImageView", Vec2(0.5f, 0.5f)},
        {R"({"type": "Button", "normal": {"frame": "f.png"}})", "Button", Vec2(0.5f, 0.5f)},
        {R"({"type": "Text", "text": "Hi", "fontSize": 12})", "Text", Vec2(0.5f, 0.5f)},
        {R"({"type": "LoadingBar", "image": {"frame": "f.png"}, "percent": 40})", "LoadingBar",
         Vec2(0.5f, 0.5f)},
    };
    int i = 0;
    for (const TypeCase& c : cases) {
        // Each case gets its own file name, t0.csb, t1.csb and so on, so nothing the reader keeps
        // by name can answer for another case.
        const std::string file =
            addLayout("t" + std::to_string(i++) + ".csb",
                      std::string(R"({"version": 1, "root": )") + c.json + "}");
        Node* node = LayoutReader::createNode(file);
        ASSERT_NE(node, nullptr) << c.json;
        const std::string cls = c.expectedClass;
        bool matches = false;
        if (cls == "Node") {
            // Node and Layer are compared by exact type. A dynamic_cast also accepts derived
            // classes, and to Node it would succeed for whatever createNode returns.
            matches = typeid(*node) == typeid(Node);
        } else if (cls == "Layer") {
            matches = typeid(*node) == typeid(engine::Layer);
        } else if (cls == "LayerColor") {
            matches = dynamic_cast<engine::LayerColor*>(node) != nullptr;
        } else if (cls == "Sprite") {
            matches = dynamic_cast<engine::Sprite*>(node) != nullptr;
        } else if (cls == "ImageView") {
            matches = dynamic_cast<ui::ImageView*>(node) != nullptr;
        } else if (cls == "Button") {
            matches = dynamic_cast<ui::Button*>(node) != nullptr;
        } else if (cls == "Text") {
            matches = dynamic_cast<ui::Text*>(node) != nullptr;
        } else if (cls == "LoadingBar") {
            auto* bar = dynamic_cast<ui::LoadingBar*>(node);
            // The null test comes first because a failed cast leaves bar null. Comparing the
            // percent as well shows that the value 40 from the file reached the widget.
            matches = bar && bar->getPercent() == 40;
        }
        EXPECT_TRUE(matches) << c.json;
        EXPECT_EQ(node->getAnchorPoint(), c.defaultAnchor) << c.json;
    }
}

// Uses a real font from the test data, since the size under test comes from measuring glyphs. The
// layout itself gives no size.
TEST_F(LayoutReaderTest, TextBMFontTakesItsSizeFromTheFont) {
    addFile("font.fnt", jmtest::readSourceFile("tests/engine/content/data/font.fnt"));
    addFile("font.png", jmtest::readSourceBytes("tests/engine/content/data/font.png"));
    const std::string file = addLayout("bm.csb", R"({"version": 1, "root":
        {"type": "TextBMFont", "name": "lbl", "font": "font.fnt", "text": "AV"}})");
    auto* text = dynamic_cast<ui::TextBMFont*>(LayoutReader::createNode(file));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "AV");
    // The label measures the text; the widget's box follows it.
    ASSERT_NE(text->getLabel(), nullptr);
    EXPECT_EQ(text->getContentSize(), text->getLabel()->getContentSize());
    // Two empty boxes would also be equal, so the comparison above proves something only together
    // with a width above zero.
    EXPECT_GT(text->getContentSize().width, 0);
}

// Embeds the same file twice with different keys. What the outer entry states wins over the inner
// root, what it leaves out stays as the inner file has it, and each copy has its own nodes and its
// own timeline.
TEST_F(LayoutReaderTest, EmbeddedLayoutTakesOverridesAndKeepsTheRest) {
    addLayout("inner.csb", R"({"version": 1,
      "root": {"type": "Node", "name": "innerRoot", "position": [1, 2], "scale": 0.5,
               "children": [{"type": "Node", "name": "deep", "position": [5, 5]}]},
      "timeline": {"clips": [{"name": "normal", "start": 0, "end": 10}],
                   "tracks": [{"node": "deep", "property": "position",
                               "keys": [{"frame": 0, "value": [7, 7]},
                                        {"frame": 10, "value": [17, 7]}]}]}})");
    // The first entry overrides name, tag and position. The second leaves out the name and
    // position but asks for a clip to play, so the two differ in what they keep and in whether
    // their timeline runs.
    const std::string outer = addLayout("outer.csb", R"({"version": 1,
      "root": {"type": "Node", "children": [
        {"type": "Layout", "file": "inner.csb", "name": "booster1", "tag": 3,
         "position": [100, 50]},
        {"type": "Layout", "file": "inner.csb", "tag": 9, "play": {"clip": "normal"}}]}})");

    Node* root = LayoutReader::createNode(outer);
    ASSERT_NE(root, nullptr);
    Node* booster = root->getChildByName("booster1");
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->getTag(), 3);
    EXPECT_EQ(booster->getPosition(), Vec2(100, 50));
    // The outer entry has no "scale", so the inner root's 0.5 remains.
    EXPECT_FLOAT_EQ(booster->getScaleX(), 0.5f);
    ASSERT_NE(root->getChildByName("innerRoot"), nullptr) << "the second keeps the inner name";

    // The embedded timeline is attached under the node's tag, standing on frame 0.
    auto* timeline = dynamic_cast<ActionTimeline*>(booster->getActionByTag(3));
    ASSERT_NE(timeline, nullptr);
    EXPECT_FALSE(timeline->isPlaying());
    // The inner file puts "deep" at (5, 5), yet it stands at (7, 7): the key of frame 0 is applied
    // during loading, even though the timeline isn't playing.
    EXPECT_EQ(booster->getChildByName("deep")->getPosition(), Vec2(7, 7));

    auto* playing =
        dynamic_cast<ActionTimeline*>(root->getChildByName("innerRoot")->getActionByTag(9));
    ASSERT_NE(playing, nullptr);
    EXPECT_TRUE(playing->isPlaying());
    // The "play" object names only the clip, so this pins looping as the default when "loop" is
    // left out.
    EXPECT_TRUE(playing->isLooping());

    // The embedded timeline animates its own copy once the tree is on screen.
    mScene->addChild(root);
    timeline->play("normal", false);
    frames(6);
    // The track moves x from 7 to 17 over 10 timeline frames, one unit per frame, so 12 is frame
    // 5. The six engine frames therefore advance the timeline by five.
    EXPECT_EQ(booster->getChildByName("deep")->getPosition(), Vec2(12, 7));
}

// Guards against a loaded tree being handed out twice, or sharing state with whatever the reader
// keeps for the file.
TEST_F(LayoutReaderTest, TwoLoadsGiveIndependentTrees) {
    const std::string file =
        addLayout("a.csb", R"({"version": 1, "root": {"type": "Node", "name": "r"}})");
    Node* a = LayoutReader::createNode(file);
    Node* b = LayoutReader::createNode(file);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    a->setName("changed");
    EXPECT_EQ(b->getName(), "r");
    // A third load after the rename shows that the change to the first tree did not reach the
    // source that later trees are built from.
    EXPECT_EQ(LayoutReader::createNode(file)->getName(), "r");
}

// A missing "timeline" is a valid file, not a failure. Null alone therefore doesn't tell a caller
// whether something went wrong; the log does.
TEST_F(LayoutReaderTest, AFileWithoutTimelineGivesNoTimelineAndNoMessage) {
    const std::string file = addLayout("a.csb", R"({"version": 1, "root": {"type": "Node"}})");
    jmtest::LogCapture log;
    EXPECT_EQ(LayoutReader::createTimeline(file), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

// A missing image, unlike a malformed file, doesn't stop the load. Both ways to name an image are
// covered, a sprite frame and a plain file.
TEST_F(LayoutReaderTest, AMissingImageIsLoggedAndTheNodeStillBuilt) {
    const std::string file = addLayout("a.csb", R"({"version": 1, "root": {"type": "Node",
        "children": [{"type": "Sprite", "name": "s", "image": {"frame": "nope.png"}},
                     {"type": "ImageView", "name": "v", "image": {"file": "nope.png"}}]}})");
    jmtest::LogCapture log;
    Node* root = LayoutReader::createNode(file);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->getChildByName("s"), nullptr);
    EXPECT_NE(root->getChildByName("v"), nullptr);
    // One line for each missing image, in the order of the children, so the index below matches
    // the index in the path. The count is asserted because both entries are read next.
    ASSERT_EQ(log.lines().size(), 2u) << log.joined();
    EXPECT_NE(log.lines()[0].find("a.csb"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("root.children[0].image"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("nope.png"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("root.children[1].image"), std::string::npos);
}

// One malformed file and a piece of the message it must cause. Only a part is compared, so the
// rest of the wording can change without touching the table.
struct BadCase {
    const char* json;
    const char* expected;  // part of the one log line
};

// Each case breaks one rule, so that the single expected line can come from one cause only. The
// paths in the messages follow the file's structure, such as root.children[0].position, with array
// indexes counted from zero.
TEST_F(LayoutReaderTest, MalformedFilesGiveNullAndOneLineNamingThePlace) {
    const BadCase cases[] = {
        {R"({"version": 1, "root": {"type": "Node",})", "line 1, column"},
        {"{\n  \"version\": 1,\n  \"root\": {\"type\": \"Node\"}\n  \"x\": 1\n}", "line 4"},
        {R"([1, 2])", "one JSON object"},
        {R"({"root": {"type": "Node"}})", "version: missing"},
        {R"({"version": 2, "root": {"type": "Node"}})", "version: unsupported"},
        {R"({"version": 1})", "root: missing"},
        {R"({"version": 1, "root": {"name": "x"}})", "root: a node needs a \"type\""},
        {R"({"version": 1, "root": {"type": "Widget"}})", "root.type: unknown node type"},
        {R"({"version": 1, "root": {"type": "Node", "postion": [1, 2]}})",
         "root.postion: unknown key"},
        {R"({"version": 1, "root": {"type": "Node", "name": "a", "name": "b"}})",
         "root.name: key given twice"},
        {R"({"version": 1, "root": {"type": "Node", "children": [{"type": "Node",
            "position": [1]}]}})",
         "root.children[0].position: expected [x, y]"},
        {R"({"version": 1, "root": {"type": "Node", "position": ["1", 2]}})",
         "root.position: expected [x, y]"},
        {R"({"version": 1, "root": {"type": "Node", "opacity": 256}})",
         "root.opacity: expected a whole number from 0 to 255"},
        {R"({"version": 1, "root": {"type": "Node", "color": [1, 2]}})", "root.color"},
        {R"({"version": 1, "root": {"type": "Node", "scale": 1e300}})", "root.scale"},
        {R"({"version": 1, "root": {"type": "Node", "name": "a/b"}})", "must not contain '/'"},
        {R"({"version": 1, "root": {"type": "Sprite", "size": [1, 1]}})", "root.size: unknown key"},
        {R"({"version": 1, "root": {"type": "Node", "size": [-1, 1]}})", "root.size"},
        {R"({"version": 1, "root": {"type": "Sprite", "image": {"file": "a", "frame": "b"}}})",
         "root.image: expected exactly one"},
        {R"({"version": 1, "root": {"type": "Sprite", "blend": "screen"}})", "root.blend"},
        {R"({"version": 1, "root": {"type": "TextBMFont", "text": "x"}})", "needs a \"font\""},
        {R"({"version": 1, "root": {"type": "Text", "fontSize": 0}})", "root.fontSize"},
        {R"({"version": 1, "root": {"type": "LoadingBar", "percent": 120}})", "root.percent"},
        {R"({"version": 1, "root": {"type": "LoadingBar", "direction": "up"}})", "root.direction"},
        {R"({"version": 1, "root": {"type": "Button", "title": {"txt": "a"}}})",
         "root.title.txt: unknown key"},
        {R"({"version": 1, "root": {"type": "Layout"}})", "needs a \"file\""},
        {R"({"version": 1, "root": {"type": "Layout", "file": "none.csb"}})",
         "root.file: embedded \"none.csb\": file not found"},
        {R"({"version": 1, "root": {"type": "Node", "children": {}}})",
         "root.children: expected an array"},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"fps": 0}})", "timeline.fps"},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"clips": [
            {"name": "a", "start": 5, "end": 2}]}})",
         "timeline.clips[0].end: the clip ends before it starts"},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"clips": [
            {"name": "a", "start": 0, "end": 2}, {"name": "a", "start": 0, "end": 1}]}})",
         "timeline.clips[1].name: a clip named \"a\""},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"duration": 5, "clips": [
            {"name": "a", "start": 0, "end": 9}]}})",
         "timeline.clips[0].end: frame 9 lies beyond the duration 5"},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"tracks": [
            {"node": "", "property": "size", "keys": [{"frame": 0, "value": 1}]}]}})",
         "timeline.tracks[0].property: unknown property"},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"tracks": [
            {"node": "", "property": "position", "keys": []}]}})",
         "timeline.tracks[0].keys: expected a non-empty array"},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"tracks": [
            {"node": "", "property": "position", "keys": [{"frame": 4, "value": [0, 0]},
                                                         {"frame": 4, "value": [1, 1]}]}]}})",
         "timeline.tracks[0].keys[1].frame: keys must come in increasing frame order"},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"tracks": [
            {"node": "", "property": "rotation", "keys": [{"frame": 0, "value": 1,
                                                          "ease": "wobble"}]}]}})",
         "timeline.tracks[0].keys[0].ease: unknown ease \"wobble\""},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"tracks": [
            {"node": "", "property": "visible", "keys": [{"frame": 0, "value": 1}]}]}})",
         "timeline.tracks[0].keys[0].value: expected true or false"},
        {R"({"version": 1, "root": {"type": "Node", "children": [{"type": "Node",
            "name": "a"}]}, "timeline": {"tracks": [{"node": "a/b", "property": "opacity",
            "keys": [{"frame": 0, "value": 1}]}]}})",
         "timeline.tracks[0].node: no node at path \"a/b\""},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"tracks": [
            {"node": "a//b", "property": "opacity", "keys": [{"frame": 0, "value": 1}]}]}})",
         "timeline.tracks[0].node: the node path \"a//b\" has an empty name"},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"tracks": [
            {"node": "", "property": "frame", "keys": [{"frame": 0,
                                                       "value": {"frame": "x.png"}}]}]}})",
         "a frame track needs a Sprite or ImageView"},
        {R"({"version": 1, "root": {"type": "Node"}, "timeline": {"tracks": [
            {"node": "", "property": "opacity", "keys": [{"frame": 0, "value": 1}]},
            {"node": "", "property": "opacity", "keys": [{"frame": 1, "value": 1}]}]}})",
         "timeline.tracks[1]: a track for this node and property is already defined"},
    };
    int i = 0;
    for (const BadCase& c : cases) {
        const std::string file = addLayout("bad" + std::to_string(i++) + ".csb", c.json);
        jmtest::LogCapture log;
        EXPECT_EQ(LayoutReader::createNode(file), nullptr) << c.json;
        // Exactly one line: a second one would mean that the reader went on after the first error
        // or reported it again on the way out. It also protects the access to lines()[0].
        ASSERT_EQ(log.lines().size(), 1u) << c.json << "\n" << log.joined();
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find("layout \"" + file + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\ngot: " << line;
        log.clear();
        // The same file must fail here too, even when the error lies in the node tree and not in
        // the timeline. The log was cleared before, so the one line counted below comes from this
        // call: a broken file is reported on each request.
        EXPECT_EQ(LayoutReader::createTimeline(file), nullptr) << c.json;
        EXPECT_EQ(log.lines().size(), 1u) << log.joined();
    }
}

TEST_F(LayoutReaderTest, ALayoutNestedTooDeepIsRefusedInOneLine) {
    // 100,000 children deep: refused before anything walks the tree.
    std::string json = R"({"version": 1, "root": )";
    // Each pass adds 30 characters and opens two levels, an object and its "children" array. The
    // text is built with loops, so the test itself needs no deep recursion.
    for (int i = 0; i < 100000; ++i) {
        json += R"({"type": "Node", "children": [)";
    }
    json += R"({"type": "Node"})";
    // Closes what the first loop opened. The file is thus well-formed JSON, and depth is the only
    // reason left to refuse it.
    for (int i = 0; i < 100000; ++i) {
        json += "]}";
    }
    json += "}";
    const std::string file = addLayout("deep.csb", json);
    jmtest::LogCapture log;
    EXPECT_EQ(LayoutReader::createNode(file), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    // The column can be worked out: the prefix has 23 characters and opens one level, and each
    // node adds 30 characters and two levels. After 63 nodes the depth is 127, the brace of the
    // 64th makes 128, and its bracket is the first beyond the limit, at 23 + 64 * 30 = 1943.
    // Changing the text built above, even by a space, moves this number.
    EXPECT_EQ(log.lines()[0], "layout \"" + file +
                                  "\": line 1, column 1943: nested deeper than 128 arrays and "
                                  "objects; the file is refused");
}

TEST_F(LayoutReaderTest, MissingAndEmptyFilesAreReported) {
    jmtest::LogCapture log;
    EXPECT_EQ(LayoutReader::createNode("missing.csb"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "layout \"missing.csb\": file not found");

    // An empty file exists, so it fails at a different point than a missing one. Only the file
    // name is checked in its message, not the wording.
    const std::string empty = addLayout("empty.csb", "");
    log.clear();
    EXPECT_EQ(LayoutReader::createNode(empty), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("empty.csb"), std::string::npos);
}

// Missing files are reported once per name, while files that exist but are malformed are reported
// on each load.
TEST_F(LayoutReaderTest, AMissingLayoutIsReportedOnceAndABrokenOneEachTime) {
    jmtest::LogCapture log;
    EXPECT_EQ(LayoutReader::createNode("gone.csb"), nullptr);
    EXPECT_EQ(LayoutReader::createNode("gone.csb"), nullptr);
    EXPECT_EQ(LayoutReader::createTimeline("gone.csb"), nullptr);
    EXPECT_EQ(LayoutReader::createNode("also-gone.csb"), nullptr);
    // Four calls leave two lines. The second createNode and the createTimeline for "gone.csb" stay
    // silent, so both entry points share the memory of what was reported, and the other name still
    // gets its own line.
    EXPECT_THAT(log.lines(), ElementsAre("layout \"gone.csb\": file not found",
                                         "layout \"also-gone.csb\": file not found"));

    const std::string broken = addLayout("broken.csb", R"({"version": 1})");
    log.clear();
    EXPECT_EQ(LayoutReader::createNode(broken), nullptr);
    EXPECT_EQ(LayoutReader::createNode(broken), nullptr);
    EXPECT_EQ(log.lines().size(), 2u) << log.joined();

    // A purged cache reports again.
    LayoutReader::purgeCache();
    log.clear();
    EXPECT_EQ(LayoutReader::createNode("gone.csb"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u) << log.joined();
}

// The cycle runs over two files, a.csb to b.csb and back, once through a root and once through a
// child. A check that only compares a file with the one it directly embeds would miss it.
TEST_F(LayoutReaderTest, ALayoutThatEmbedsItselfIsRejectedWithoutLooping) {
    addLayout("a.csb", R"({"version": 1, "root": {"type": "Layout", "file": "b.csb"}})");
    addLayout("b.csb", R"({"version": 1, "root": {"type": "Node", "children": [
        {"type": "Layout", "file": "a.csb"}]}})");
    jmtest::LogCapture log;
    EXPECT_EQ(LayoutReader::createNode("a.csb"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_NE(log.lines()[0].find("cycle"), std::string::npos) << log.lines()[0];
    // The load began with a.csb, but the entry that closes the circle stands in b.csb, so the
    // message has to name the embedded file as well.
    EXPECT_NE(log.lines()[0].find("embedded \"b.csb\""), std::string::npos) << log.lines()[0];
}

// Builds a chain in which each file embeds the next and the last is a plain node. If the limit
// were 2, depth would be 3 and the chain d0, d1, d2, d3: three embeddings from d0, one too many,
// and two from d1, just allowed.
TEST_F(LayoutReaderTest, EmbeddingDeeperThanTheLimitIsRejected) {
    const size_t depth = LayoutReader::kMaxEmbedDepth + 1;
    for (size_t i = 0; i < depth; ++i) {
        // The raw string ends right after the letter d, so that the number can be joined in: for i
        // = 0 the file d0.csb embeds "d1.csb".
        addLayout("d" + std::to_string(i) + ".csb",
                  R"({"version": 1, "root": {"type": "Layout", "file": "d)" +
                      std::to_string(i + 1) + R"(.csb"}})");
    }
    addLayout("d" + std::to_string(depth) + ".csb", R"({"version": 1, "root": {"type": "Node"}})");
    jmtest::LogCapture log;
    EXPECT_EQ(LayoutReader::createNode("d0.csb"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("deep"), std::string::npos) << log.lines()[0];
    // One level less is fine.
    EXPECT_NE(LayoutReader::createNode("d1.csb"), nullptr);
}

}  // namespace
