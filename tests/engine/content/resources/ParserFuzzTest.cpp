// Corpus-driven fuzzing of every parser of outside files, in the normal build: valid
// samples are mutated with a fixed seed (byte changes, cuts, insertions, copies) and
// each result is loaded. Whatever the input, a load either succeeds silently with sane
// data or fails with exactly one log line and nothing loaded; the sanitizer build catches
// memory faults on the way. JM_FUZZ_ITERATIONS overrides the count per parser.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Label.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/Image.h"
#include "engine/resources/PlistParser.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

namespace {

// An unset variable, text that does not start with a number, zero and negative values all lead to
// the default of 3000.
int iterations() {
    const char* env = std::getenv("JM_FUZZ_ITERATIONS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 3000;
}

// Produces damaged copies of an input and leaves the input itself unchanged. The random state runs
// on from call to call, so the text of iteration 500 depends on all the calls before it. To
// reproduce a failure, run the loop from its start with the same seed instead of calling mutate
// once.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : mRandom(seed) {}

    std::string mutate(const std::string& input) {
        std::string s = input;
        // One to four changes are stacked, so an input can have several faults at once.
        const int rounds = 1 + static_cast<int>(below(4));
        for (int i = 0; i < rounds; ++i) {
            mutateOnce(&s);
        }
        return s;
    }

private:
    // Gives a number from 0 to n - 1. For n of 0 it returns 0, which avoids a division by zero.
    size_t below(size_t n) { return n == 0 ? 0 : mRandom() % n; }

    char interesting() {
        static const char chars[] = "<>/=\"'&;{},-.0123456789 \n\t\xff\x80xe!?[]";
        // The 1 taken off leaves out the terminating null of the literal.
        return chars[below(sizeof chars - 1)];
    }

    // An earlier round may have emptied the string, so each case must cope with length 0.
    void mutateOnce(std::string* s) {
        switch (below(7)) {
            case 0:  // change a byte to anything
                if (!s->empty()) {
                    (*s)[below(s->size())] = static_cast<char>(mRandom() & 0xff);
                }
                break;
            case 1:  // change a byte to a character the formats care about
                if (!s->empty()) {
                    (*s)[below(s->size())] = interesting();
                }
                break;
            case 2:  // cut the end
                // The new length runs from 0 to the present size, so the cut may remove everything
                // or nothing.
                s->resize(below(s->size() + 1));
                break;
            case 3: {  // delete a run
                const size_t at = below(s->size() + 1);
                // The position may equal the size, which erase accepts, and a count past the end
                // is clipped. With 10 characters, position 8 and count 16, the last two go.
                s->erase(at, below(16) + 1);
                break;
            }
            case 4: {  // insert characters
                const size_t at = below(s->size() + 1);
                const size_t n = below(8) + 1;
                for (size_t i = 0; i < n; ++i) {
                    // The iterator is taken again for each insertion because the previous one may
                    // have moved the buffer.
                    s->insert(s->begin() + static_cast<long>(at), interesting());
                }
                break;
            }
            case 5: {  // copy a run of the input elsewhere
                if (s->empty()) {
                    break;
                }
                const size_t from = below(s->size());
                // The run is copied out before the insertion and holds 1 to 64 characters, fewer
                // when the end of the string is near.
                const std::string run = s->substr(from, below(64) + 1);
                s->insert(below(s->size() + 1), run);
                break;
            }
            default: {  // make a number huge or negative
                // The search starts at a random place, so it can also land inside a number: 12 may
                // become 1-2 as well as -12. With no digit from there on, this round changes
                // nothing.
                const size_t at = s->find_first_of("0123456789", below(s->size() + 1));
                if (at != std::string::npos) {
                    s->insert(at, below(2) ? "-" : "99999999999");
                }
                break;
            }
        }
    }

    std::mt19937 mRandom;
};

class ParserFuzzTest : public jmtest::ResourceTest {
protected:
    // Empties the pool and the caches so that the next iteration, which reuses the same names,
    // really loads its input instead of getting a cached result. Pointers obtained during an
    // iteration must not be used after this call.
    void endIteration() {
        engine::AutoreleasePool::getInstance().clear();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::BMFontConfiguration::purgeCache();
        engine::TextureCache::getInstance().removeAll();
    }
    // A failed load must leave one line; a good one none.
    static void expectLogFor(bool ok, const jmtest::LogCapture& log, int i,
                             const std::string& input) {
        if (ok) {
            EXPECT_TRUE(log.lines().empty()) << "iteration " << i << "\n"
                                             << log.joined() << "input:\n"
                                             << input;
        } else {
            EXPECT_EQ(log.lines().size(), 1u) << "iteration " << i << "\n"
                                              << log.joined() << "input:\n"
                                              << input;
        }
    }
};

TEST_F(ParserFuzzTest, Images) {
    const std::vector<std::string> seeds = {
        jmtest::readSourceFile("tests/engine/content/data/sheet.png"),
        jmtest::readSourceFile("tests/engine/content/data/font.png"),
        jmtest::readSourceFile("tests/engine/content/data/tiny.jpg"),
    };
    for (const std::string& seed : seeds) {
        ASSERT_FALSE(seed.empty());
    }
    Mutator mutator(1);
    int failures = 0;
    for (int i = 0; i < iterations(); ++i) {
        // The seeds take turns: with three of them, iteration 4 uses the second.
        const std::string input = mutator.mutate(seeds[static_cast<size_t>(i) % seeds.size()]);
        // The JPEG seed is stored under this .png name too, so the loader cannot rely on the
        // extension to know the format.
        const std::string file =
            addFile("fuzz.png", std::vector<uint8_t>(input.begin(), input.end()));
        jmtest::LogCapture log;
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
        // Checked right after the load, so lines logged by the later ensurePixels call are not
        // counted. The fixed text keeps raw image bytes out of the failure message.
        expectLogFor(texture != nullptr, log, i, "(binary)");
        if (texture) {
            // Loaded textures keep no pixels until asked; the file decodes again.
            EXPECT_TRUE(texture->getPixels().empty());
            ASSERT_TRUE(texture->ensurePixels());
            // Four bytes per pixel. The casts come before the multiplication so that the product
            // is not computed in int.
            ASSERT_EQ(texture->getPixels().size(),
                      static_cast<size_t>(texture->getPixelsWide()) *
                          static_cast<size_t>(texture->getPixelsHigh()) * 4);
        } else {
            ++failures;
        }
        endIteration();
        // Stops at the first bad iteration, since later ones would bury its report under repeats.
        if (HasFailure()) {
            return;
        }
    }
    // The mutations must actually reach the error paths.
    EXPECT_GT(failures, iterations() / 10);
}

TEST_F(ParserFuzzTest, PropertyLists) {
    // The second seed is short and packs several value types, entities and a CDATA section
    // together, so a random change is likely to hit syntax.
    const std::vector<std::string> seeds = {
        jmtest::readSourceFile("tests/engine/content/data/sheet.plist"),
        "<plist><dict><key>a</key><array><integer>1</integer><real>2.5</real><true/>"
        "<string>x &amp; &#x41;<![CDATA[<y>]]></string></array></dict></plist>",
    };
    Mutator mutator(2);
    int failures = 0;
    for (int i = 0; i < iterations(); ++i) {
        const std::string input = mutator.mutate(seeds[static_cast<size_t>(i) % seeds.size()]);
        const std::string file = addFile("fuzz.plist", input);
        jmtest::LogCapture log;
        engine::PlistValue root;
        const bool ok = engine::PlistParser::parseFile(file, &root);
        expectLogFor(ok, log, i, input);
        if (!ok) {
            ++failures;
            // With no log line the search result is replaced by npos, so the check fails cleanly
            // instead of indexing an empty list.
            EXPECT_NE(log.lines().empty() ? std::string::npos : log.lines()[0].find(file),
                      std::string::npos);
        }
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(failures, iterations() / 10);
}

TEST_F(ParserFuzzTest, SpriteSheets) {
    // Added once and left intact, because only the sheet's text is mutated. Clearing the caches
    // between iterations does not require adding it again.
    addFile("sheet.png", jmtest::readSourceBytes("tests/engine/content/data/sheet.png"));
    const std::string seed = jmtest::readSourceFile("tests/engine/content/data/sheet.plist");
    ASSERT_FALSE(seed.empty());
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    Mutator mutator(3);
    int failures = 0;
    for (int i = 0; i < iterations(); ++i) {
        const std::string input = mutator.mutate(seed);
        jmtest::LogCapture log;
        const bool ok = cache.addSpriteFramesWithString(input, path("fuzz.plist"));
        expectLogFor(ok, log, i, input);
        if (ok) {
            // Frames that loaded lie inside their texture.
            for (const char* name : {"tile.png", "trim.png", "side.png"}) {
                engine::SpriteFrame* f = cache.getSpriteFrameByName(name);
                // A mutation may have altered a frame's name in a sheet that still loads, so a
                // missing frame is no failure.
                if (!f) {
                    continue;
                }
                const engine::Rect& r = f->getRect();
                // A rotated frame keeps its upright size in the rect but lies on its side in the
                // texture. One of 10 by 20 takes 20 pixels across and 10 down.
                const float across = f->isRotated() ? r.size.height : r.size.width;
                const float down = f->isRotated() ? r.size.width : r.size.height;
                EXPECT_LE(r.origin.x + across, f->getTexture()->getPixelsWide());
                EXPECT_LE(r.origin.y + down, f->getTexture()->getPixelsHigh());
            }
        } else {
            ++failures;
            // A sheet that fails partway must not leave its earlier frames behind. The count can
            // be compared with 0 because the previous iteration ended with an empty cache.
            EXPECT_EQ(cache.getSpriteFrameCount(), 0u) << "iteration " << i;
        }
        endIteration();
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(failures, iterations() / 10);
}

TEST_F(ParserFuzzTest, BitmapFonts) {
    addFile("font.png", jmtest::readSourceBytes("tests/engine/content/data/font.png"));
    const std::string seed = jmtest::readSourceFile("tests/engine/content/data/font.fnt");
    ASSERT_FALSE(seed.empty());
    Mutator mutator(4);
    int failures = 0;
    for (int i = 0; i < iterations(); ++i) {
        const std::string input = mutator.mutate(seed);
        const std::string file = addFile("fuzz.fnt", input);
        jmtest::LogCapture log;
        // Going through a label also runs the layout on fonts with odd metrics. The text has A and
        // V in both orders, spaces and a line break, and ends in a UTF-8 lead byte with nothing
        // after it.
        engine::Label* label = engine::Label::createWithBMFont(file, "A V1\nVA 1\xC3");
        expectLogFor(label != nullptr, log, i, input);
        if (label) {
            EXPECT_GE(label->getContentSize().height, 0);
            // Texture coordinates outside 0 to 1 would mean that a glyph is drawn from beyond its
            // page.
            for (const engine::Label::Glyph& g : label->getGlyphs()) {
                EXPECT_GE(g.uvMin.x, 0);
                EXPECT_LE(g.uvMax.x, 1);
                EXPECT_GE(g.uvMin.y, 0);
                EXPECT_LE(g.uvMax.y, 1);
            }
        } else {
            ++failures;
        }
        endIteration();
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(failures, iterations() / 10);
}

}  // namespace
