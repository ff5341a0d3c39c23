/*
 * Checks how SpriteFrameCache turns sprite sheet plists into named frames, and what it forgets,
 * keeps or reports when sheets fail, are removed or wait in a queue. The helpers frame and sheet
 * write the plist text, and the fixture supplies the 16x8 picture that most of these sheets name.
 * Tests load a sheet from a file, from a string or through the queue, then look frames up by name.
 * The cache is one shared instance, so the tests depend on the base fixture to empty it around
 * each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// One <key>name</key><dict>...</dict> entry of a sheet's frames.
std::string frame(const std::string& name, const std::string& rect, bool rotated,
                  const std::string& offset = "{0,0}", const std::string& sourceSize = "",
                  const std::string& extra = "") {
    // An empty sourceSize stands for an untrimmed picture, whose full size is the size given in
    // rect.
    std::string size = sourceSize;
    if (size.empty()) {
        // "{{x,y},{w,h}}" -> "{w,h}"
        size = rect.substr(rect.find("},{") + 2);
        // For "{{4,0},{5,2}}" the search matches at index 5, so substr(7) gives "{5,2}}" and one
        // closing brace too many is dropped here. This needs rect to be written without spaces.
        size.pop_back();
    }
    // The text in extra goes inside the frame's dict unchanged, so a caller can add whole key and
    // value pairs. Nothing is escaped or checked, which is how the malformed cases get their bad
    // rectangles and points through.
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + size +
           "</string>" + extra + "</dict>\n";
}

// Wraps entries made by frame into a full plist. The texture name and format are inserted as
// given, so that tests can also pass values the cache must refuse, such as "../sheet.png" or "3".
std::string sheet(const std::string& frames, const std::string& texture = "sheet.png",
                  const std::string& format = "2") {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
           frames + "</dict>\n<key>metadata</key><dict><key>format</key><integer>" + format +
           "</integer><key>textureFileName</key><string>" + texture +
           "</string></dict>\n</dict></plist>\n";
}

class SpriteFrameCacheTest : public jmtest::ResourceTest {
protected:
    void SetUp() override {
        // Must run first: it sets the folder that addFile builds names from, and it empties the
        // caches.
        jmtest::ResourceTest::SetUp();
        // The size matters, not the colour: the bounds tests are worked out for 16 x 8, and some
        // expected messages quote it.
        addFile("sheet.png",
                jmtest::makePng(16, 8, [](int, int) { return Color4B(0, 0, 0, 255); }));
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, SheetWithRotatedFrameResolvesToTheRightRectangles) {
    const std::string plist = addFile(
        "a.plist", sheet(frame("plain.png", "{{0,0},{4,3}}", false) +
                         frame("turned.png", "{{4,0},{5,2}}", true) +
                         frame("trimmed.png", "{{9,1},{3,3}}", false, "{1,-0.5}", "{6,5}")));
    ASSERT_TRUE(cache().addSpriteFramesWithFile(plist));
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded(plist));

    SpriteFrame* plain = cache().getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 4, 3));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOriginalSize(), Size(4, 3));

    // Upright 5 x 2; in the sheet it covers 2 across and 5 down from (4, 0).
    SpriteFrame* turned = cache().getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The rect keeps the upright width and height even though the frame lies on its side; the turn
    // is told only by isRotated. Code that needs the area covered in the sheet must swap the two.
    EXPECT_EQ(turned->getRect(), Rect(4, 0, 5, 2));
    EXPECT_EQ(turned->getOriginalSize(), Size(5, 2));

    SpriteFrame* trimmed = cache().getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRect(), Rect(9, 1, 3, 3));
    // The fraction must survive, so offsets may not be rounded to whole pixels.
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -0.5f));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(6, 5));

    // All frames share the one texture of the sheet.
    EXPECT_EQ(plain->getTexture(), turned->getTexture());
    // The plist names just "sheet.png". The cache looks for it in the plist's own folder, and the
    // full path is the texture's key.
    EXPECT_EQ(plain->getTexture(),
              engine::TextureCache::getInstance().getTextureForKey(path("sheet.png")));
}

TEST_F(SpriteFrameCacheTest, RotatedFrameMustFitOnItsSide) {
    // Upright 2 x 5 rotated needs 5 across and 2 down: fine at x = 11, not at x = 12.
    ASSERT_TRUE(cache().addSpriteFramesWithString(sheet(frame("r.png", "{{11,0},{2,5}}", true)),
                                                  path("ok.plist")));
    // Starts after the good sheet, so the count below covers the refused one alone.
    jmtest::LogCapture log;
    // On its side the frame needs 12 + 5 = 17 columns of 16. Taken upright it would end at 12 + 2
    // = 14 and pass, so the refusal proves that width and height are swapped for the bounds check.
    EXPECT_FALSE(cache().addSpriteFramesWithString(sheet(frame("r2.png", "{{12,0},{2,5}}", true)),
                                                   path("bad.plist")));
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_NE(log.lines()[0].find("frame 'r2.png'"), std::string::npos) << log.joined();
    EXPECT_NE(log.lines()[0].find("outside the 16x8 texture"), std::string::npos) << log.joined();
}

// Reads files from the source tree instead of in-memory ones, so the numbers below must be changed
// together with sheet.plist in the data folder.
TEST_F(SpriteFrameCacheTest, ReadsTheCommittedSampleSheet) {
    const std::string plist = jmtest::dataDir() + "sheet.plist";
    ASSERT_TRUE(cache().addSpriteFramesWithFile(plist));
    SpriteFrame* side = cache().getSpriteFrameByName("side.png");
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->isRotated());
    EXPECT_EQ(side->getRect(), Rect(16, 0, 6, 3));
    EXPECT_EQ(side->getTexture()->getPath(), jmtest::dataDir() + "sheet.png");
    SpriteFrame* trim = cache().getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->getOffset(), Vec2(1, -1));
    EXPECT_EQ(trim->getOriginalSize(), Size(8, 8));
}

TEST_F(SpriteFrameCacheTest, RemovingASheetKeepsFramesALaterSheetRedefined) {
    const std::string first =
        addFile("first.plist", sheet(frame("shared.png", "{{0,0},{1,1}}", false) +
                                     frame("only1.png", "{{1,0},{1,1}}", false)));
    const std::string second =
        addFile("second.plist", sheet(frame("shared.png", "{{2,0},{1,1}}", false)));
    ASSERT_TRUE(cache().addSpriteFramesWithFile(first));
    ASSERT_TRUE(cache().addSpriteFramesWithFile(second));
    // The sheet loaded later wins: x is 2 from the second sheet, not 0 from the first.
    EXPECT_EQ(cache().getSpriteFrameByName("shared.png")->getRect().origin.x, 2);

    // Both names stand in the first sheet, but shared.png now belongs to the second. Removal has
    // to go by which sheet a frame came from; going by the names in the plist would take the
    // second sheet's frame as well.
    cache().removeSpriteFramesFromFile(first);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(first));
    EXPECT_EQ(cache().getSpriteFrameByName("only1.png"), nullptr);
    ASSERT_NE(cache().getSpriteFrameByName("shared.png"), nullptr);

    cache().removeSpriteFramesFromFile(second);
    EXPECT_EQ(cache().getSpriteFrameByName("shared.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, ASheetIsReadOnceAndAFrameOutlivesItsRemoval) {
    const std::string plist = addFile("a.plist", sheet(frame("x.png", "{{0,0},{2,2}}", false)));
    ASSERT_TRUE(cache().addSpriteFramesWithFile(plist));
    // The RefPtr is an owner beside the cache, which is what lets the frame be read after
    // removeAll. A plain pointer from getSpriteFrameByName carries no such promise.
    engine::RefPtr<SpriteFrame> held = cache().getSpriteFrameByName("x.png");
    // Overwriting the file does not matter: the loaded sheet is not read again.
    addFile("a.plist", std::string("garbage"));
    jmtest::LogCapture log;
    // A sheet that is already loaded counts as success. Parsing the new text would have failed and
    // logged a line, so the empty log shows that it was not tried.
    EXPECT_TRUE(cache().addSpriteFramesWithFile(plist));
    EXPECT_TRUE(log.lines().empty());
    cache().removeAll();
    EXPECT_EQ(held->getRect(), Rect(0, 0, 2, 2));
    // The frame in turn keeps its texture alive, although the cache has let go of the frame.
    EXPECT_EQ(held->getTexture()->getPixelsWide(), 16);
}

TEST_F(SpriteFrameCacheTest, AcceptsSourceRectAndSourceColorRectAndFormatOne) {
    // Both key names reach the frame's dict through extra. The third sheet below has neither of
    // them and gives format 1 in place of the helper's usual 2.
    const std::string colorRect = "<key>sourceColorRect</key><string>{{0,0},{2,2}}</string>";
    const std::string sourceRect = "<key>sourceRect</key><string>{{0,0},{2,2}}</string>";
    EXPECT_TRUE(cache().addSpriteFramesWithString(
        sheet(frame("a.png", "{{0,0},{2,2}}", false, "{0,0}", "", colorRect)), path("a.plist")));
    EXPECT_TRUE(cache().addSpriteFramesWithString(
        sheet(frame("b.png", "{{0,0},{2,2}}", false, "{0,0}", "", sourceRect)), path("b.plist")));
    EXPECT_TRUE(cache().addSpriteFramesWithString(
        sheet(frame("c.png", "{{0,0},{2,2}}", false), "sheet.png", "1"), path("c.plist")));
    EXPECT_EQ(cache().getSpriteFrameCount(), 3u);
}

TEST_F(SpriteFrameCacheTest, MissingMetadataMeansThePictureOfTheSameName) {
    const std::string text = "<plist><dict><key>frames</key><dict>" +
                             frame("a.png", "{{0,0},{2,2}}", false) + "</dict></dict></plist>";
    // The plist's name matters here: with no metadata, "sheet.plist" leads to "sheet.png", the
    // picture added by the fixture. Under another name no picture would be found.
    EXPECT_TRUE(cache().addSpriteFramesWithString(text, path("sheet.plist")));
    EXPECT_NE(cache().getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MalformedSheetLogsOneLineAndAddsNothing) {
    // Stands ahead of the broken entry in the cases that use it, so a loader that stored frames
    // while still reading would leave it behind. The lookup at the end of the loop would then find
    // it.
    const std::string good = frame("good.png", "{{0,0},{2,2}}", false);
    struct Case {
        std::string text;
        std::string expected;
    };
    // The entries for r.png, m.png and n.png are written out by hand, because frame always writes
    // its four keys with the right kinds. The rectangle of off.png runs from 15 to 17, one column
    // past the edge.
    const std::vector<Case> cases = {
        {"<plist><dict><key>frames</key>", "line 1: unexpected end of file"},
        {"<plist><array/></plist>", "top value is a <array>"},
        {"<plist><dict><key>metadata</key><dict/></dict></plist>", "key 'frames' is missing"},
        {sheet(good + frame("bad.png", "{{0,0},{2}}", false)),
         "frame 'bad.png': key 'frame' is not a rectangle"},
        {sheet(good + frame("neg.png", "{{0,0},{-1,2}}", false)),
         "frame 'neg.png': key 'frame' has a negative size"},
        {sheet(good + frame("off.png", "{{15,0},{2,2}}", false)), "lies outside the 16x8"},
        {sheet(good + frame("left.png", "{{-1,0},{1,1}}", false)), "lies outside"},
        {sheet(good + frame("o.png", "{{0,0},{1,1}}", false, "{x,0}")),
         "frame 'o.png': key 'offset' is not a point"},
        {sheet(good + frame("s.png", "{{0,0},{1,1}}", false, "{0,0}", "{1,-1}")),
         "key 'sourceSize' is negative"},
        {sheet(good + "<key>r.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
                      "<key>offset</key><string>{0,0}</string><key>rotated</key>"
                      "<string>yes</string><key>sourceSize</key><string>{1,1}</string></dict>"),
         "key 'rotated' is not <true/> or <false/>"},
        {sheet(good + "<key>m.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
                      "</dict>"),
         "frame 'm.png': key 'offset' is missing"},
        {sheet(good + "<key>n.png</key><string>x</string>"), "frame 'n.png': is not a <dict>"},
        {sheet(good, "../sheet.png"), "'textureFileName' must be a relative file name"},
        {sheet(good, "/etc/passwd"), "'textureFileName' must be a relative file name"},
        {sheet(good, "missing.png"), "texture 'missing.png': file not found"},
        {sheet(good, "sheet.png", "3"), "'format' must be the integer 1 or 2"},
    };
    for (const Case& c : cases) {
        jmtest::LogCapture log;
        // One name serves all cases, so a failed sheet must neither count as loaded nor silence
        // the message of the next failure under that name.
        const std::string name = path("broken.plist");
        EXPECT_FALSE(cache().addSpriteFramesWithString(c.text, name)) << c.expected;
        ASSERT_EQ(log.lines().size(), 1u) << c.expected << "\n" << log.joined();
        EXPECT_EQ(log.lines()[0].rfind("sprite sheet '" + name + "'", 0), 0u) << log.joined();
        EXPECT_NE(log.lines()[0].find(c.expected), std::string::npos) << c.expected << "\n"
                                                                      << log.joined();
        EXPECT_EQ(cache().getSpriteFrameByName("good.png"), nullptr) << c.expected;
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(name));
    }
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, FailedSheetDoesNotKeepAPictureOnlyItLoaded) {
    addFile("other.png", jmtest::makePng(2, 2, [](int, int) { return Color4B(); }));
    jmtest::LogCapture log;
    // The picture itself is good and has to be loaded before a 3 x 3 frame can be found too big
    // for its 2 x 2 pixels. The failure must then also undo that load, or the texture would stay
    // cached with no frame using it.
    EXPECT_FALSE(cache().addSpriteFramesWithString(
        sheet(frame("big.png", "{{0,0},{3,3}}", false), "other.png"), path("x.plist")));
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey(path("other.png")), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingSheetFileLogsItsName) {
    jmtest::LogCapture log;
    EXPECT_FALSE(cache().addSpriteFramesWithFile(path("nowhere.plist")));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "sprite sheet '" + path("nowhere.plist") + "': file not found");
    // Asked again (a board asks for its border sheet once per cell): not said again.
    EXPECT_FALSE(cache().addSpriteFramesWithFile(path("nowhere.plist")));
    // The second call still returns false; only its message is held back.
    EXPECT_EQ(log.lines().size(), 1u) << log.joined();
}

TEST_F(SpriteFrameCacheTest, NamesAlikeButForTheirStartStayApart) {
    // The same last 16 bytes, the same length but for one byte, short names on either side of
    // 8 bytes: each name finds its own frame.
    const std::vector<std::string> names = {"images/plist/a/button_normal.png",
                                            "images/plist/b/button_normal.png",
                                            "images/plist/ab/button_normal.png",
                                            "utton_normal.png",
                                            "x.png",
                                            "y.png",
                                            "abc12345.png",
                                            "abd12345.png"};
    // "utton_normal.png" is itself 16 bytes long and is the tail of the three longer names, so a
    // lookup that compared only the last 16 bytes would confuse all four.
    std::string frames;
    for (size_t i = 0; i < names.size(); ++i) {
        // The index becomes the x origin, so the origin tells which entry a lookup really found.
        // Eight 1 x 1 frames fit within the 16 columns.
        frames += frame(names[i], "{{" + std::to_string(i) + ",0},{1,1}}", false);
    }
    ASSERT_TRUE(cache().addSpriteFramesWithString(sheet(frames), path("alike.plist")));
    EXPECT_EQ(cache().getSpriteFrameCount(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        bool firstMiss = true;
        const SpriteFrame* found = cache().findSpriteFrame(names[i], &firstMiss);
        ASSERT_NE(found, nullptr) << names[i];
        EXPECT_EQ(found->getRect().origin.x, static_cast<float>(i)) << names[i];
        // Both lookups must return the very same object, not merely equal frames.
        EXPECT_EQ(cache().getSpriteFrameByName(names[i]), found) << names[i];
    }
    // Starts as false, so the true expected below can only come from the call.
    bool firstMiss = false;
    EXPECT_EQ(cache().findSpriteFrame("images/plist/c/button_normal.png", &firstMiss), nullptr);
    EXPECT_TRUE(firstMiss);
}

TEST_F(SpriteFrameCacheTest, AMissIsFirstOnceUntilTheNameIsDefined) {
    bool firstMiss = false;
    EXPECT_EQ(cache().findSpriteFrame("late.png", &firstMiss), nullptr);
    EXPECT_TRUE(firstMiss);
    // The cache remembers names it could not find, so that a caller can report a missing frame
    // once instead of at each lookup.
    EXPECT_EQ(cache().findSpriteFrame("late.png", &firstMiss), nullptr);
    EXPECT_FALSE(firstMiss);
    // A reported miss is no frame: not counted, not found, not removable.
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_EQ(cache().getSpriteFrameByName("late.png"), nullptr);
    cache().removeSpriteFrameByName("late.png");
    EXPECT_EQ(cache().findSpriteFrame("late.png", &firstMiss), nullptr);
    EXPECT_FALSE(firstMiss) << "removing a name that has no frame forgets nothing";

    const std::string plist =
        addFile("late.plist", sheet(frame("late.png", "{{1,0},{2,2}}", false)));
    // Defining the name must replace the remembered miss; otherwise the lookup below would go on
    // answering with nullptr.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(plist));
    EXPECT_EQ(cache().getSpriteFrameCount(), 1u);
    const SpriteFrame* late = cache().findSpriteFrame("late.png", &firstMiss);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getRect(), Rect(1, 0, 2, 2));

    // Gone with its sheet, the name is missed anew.
    cache().removeSpriteFramesFromFile(plist);
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_EQ(cache().findSpriteFrame("late.png", &firstMiss), nullptr);
    EXPECT_TRUE(firstMiss);
    EXPECT_EQ(cache().findSpriteFrame("late.png", &firstMiss), nullptr);
    EXPECT_FALSE(firstMiss);

    // Added one by one, then removed by name: the same.
    engine::RefPtr<SpriteFrame> single(
        SpriteFrame::create(late->getTexture(), Rect(0, 0, 1, 1), false, Vec2(), Size(1, 1)));
    ASSERT_NE(single.get(), nullptr);
    cache().addSpriteFrame(single.get(), "late.png");
    EXPECT_EQ(cache().getSpriteFrameCount(), 1u);
    // The cache hands out the object that was added, not a copy.
    EXPECT_EQ(cache().findSpriteFrame("late.png", &firstMiss), single.get());
    cache().removeSpriteFrameByName("late.png");
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_EQ(cache().findSpriteFrame("late.png", &firstMiss), nullptr);
    EXPECT_TRUE(firstMiss);

    // The miss was already recorded by the lookup above, so a new first miss after this call shows
    // that removeAll clears remembered misses along with the frames.
    cache().removeAll();
    EXPECT_EQ(cache().findSpriteFrame("late.png", &firstMiss), nullptr);
    EXPECT_TRUE(firstMiss) << "an emptied cache reports again";
}

TEST_F(SpriteFrameCacheTest, AMissedFrameNameAndAMissingSheetOfTheSameNameAreToldApart) {
    bool firstMiss = false;
    EXPECT_EQ(cache().findSpriteFrame("twin", &firstMiss), nullptr);
    ASSERT_TRUE(firstMiss);
    jmtest::LogCapture log;
    // The sheet has the same name as the missed frame. If both kinds of miss shared one record,
    // this failure would count as already reported and log nothing.
    EXPECT_FALSE(cache().addSpriteFramesWithFile("twin"));
    EXPECT_EQ(log.lines().size(), 1u) << "the sheet's miss is its own";
}

}  // namespace

namespace {

class QueuedSheetTest : public SpriteFrameCacheTest {
protected:
    void SetUp() override {
        // Has to come before the queueing, since it empties the cache and sets the folder for the
        // two files.
        SpriteFrameCacheTest::SetUp();
        mFirst = addFile("first.plist", sheet(frame("one.png", "{{0,0},{4,3}}", false)));
        mSecond = addFile("second.plist", sheet(frame("two.png", "{{4,0},{4,3}}", false)));
        cache().addSpriteFramesLater(mFirst);
        cache().addSpriteFramesLater(mSecond);
    }
    std::string mFirst;
    std::string mSecond;
};

TEST_F(QueuedSheetTest, QueuedSheetsLoadOneAtATimeInTheirOrder) {
    // Queueing alone loads nothing: both sheets wait, and there are no frames yet.
    EXPECT_EQ(cache().getQueuedSheetCount(), 2u);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(mFirst));
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);

    ASSERT_TRUE(cache().loadNextQueuedSheet());
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded(mFirst));
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(mSecond));
    EXPECT_EQ(cache().getSpriteFrameCount(), 1u);

    ASSERT_TRUE(cache().loadNextQueuedSheet());
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded(mSecond));
    // An empty queue gives false, which tells a caller that loads one sheet per step when to stop.
    EXPECT_FALSE(cache().loadNextQueuedSheet());
    EXPECT_EQ(cache().getSpriteFrameCount(), 2u);
}

TEST_F(QueuedSheetTest, AFrameAskedForBeforeItsSheetLoadsLoadsTheQueue) {
    // two.png is in the second sheet, so the lookup has to work past the first one before it can
    // answer.
    const SpriteFrame* two = cache().getSpriteFrameByName("two.png");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getRect().origin.x, 4);
    EXPECT_EQ(cache().getQueuedSheetCount(), 0u);
    // A name no sheet has finds nothing, and loads nothing twice.
    EXPECT_EQ(cache().getSpriteFrameByName("three.png"), nullptr);
    // Two frames, one from each sheet: the sheet queued first was loaded on the way as well.
    EXPECT_EQ(cache().getSpriteFrameCount(), 2u);
}

TEST_F(QueuedSheetTest, AMissReportedBeforeASheetWasQueuedDoesNotHideItsFrame) {
    // Also drops the queue filled by SetUp. Otherwise the first lookup would load the second sheet
    // and find the frame instead of missing it.
    cache().removeAll();
    bool firstMiss = false;
    EXPECT_EQ(cache().findSpriteFrame("two.png", &firstMiss), nullptr);
    EXPECT_TRUE(firstMiss);
    cache().addSpriteFramesLater(mSecond);
    // The remembered miss is out of date once another sheet waits. The lookup has to load the
    // queue before trusting it, or the frame would stay hidden.
    const SpriteFrame* two = cache().findSpriteFrame("two.png", &firstMiss);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getRect().origin.x, 4);
    EXPECT_EQ(cache().getQueuedSheetCount(), 0u);
}

TEST_F(QueuedSheetTest, LoadingOrRemovingAQueuedSheetTakesItOffTheQueue) {
    // Loading directly may skip the order of the queue: the second sheet leaves it, and the first
    // goes on waiting.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(mSecond));
    EXPECT_EQ(cache().getQueuedSheetCount(), 1u);
    // Queued again once loaded: nothing to do.
    cache().addSpriteFramesLater(mSecond);
    EXPECT_EQ(cache().getQueuedSheetCount(), 1u);
    // This sheet has no frames to remove yet, so the call only cancels its place in the queue.
    cache().removeSpriteFramesFromFile(mFirst);
    EXPECT_EQ(cache().getQueuedSheetCount(), 0u);
    // A lookup loads whatever still waits, so finding nothing proves that the first sheet was
    // really cancelled.
    EXPECT_EQ(cache().getSpriteFrameByName("one.png"), nullptr);
}

}  // namespace
