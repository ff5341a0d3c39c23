// The process-wide caches give back what they hold when the process exits. These tests fill
// them and end without purging anything: under the sanitizer preset the leak checker runs
// at exit and fails the test when a cached font, texture or shader state is left behind.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "engine/resources/BMFontConfiguration.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

namespace {

const char* const kFont =
    "info face=\"Exit\" size=10\n"
    "common lineHeight=12 base=9 scaleW=8 scaleH=8 pages=1\n"
    "page id=0 file=\"exit-page.png\"\n"
    "char id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n";

TEST(ExitCachesTest, FontsTexturesAndShaderStatesAreLeftInTheCaches) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.addMemoryFile("/jmtest-exit/exit.fnt", std::string(kFont));
    files.addMemoryFile("/jmtest-exit/exit-page.png", jmtest::makePng(8, 8, [](int, int) {
                            return engine::Color4B(255, 255, 255, 255);
                        }));
    files.addMemoryFile("/jmtest-exit/tint.fsh", std::string("void main() {}\n"));

    engine::BMFontConfiguration* font =
        engine::BMFontConfiguration::getOrLoad("/jmtest-exit/exit.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(engine::BMFontConfiguration::getOrLoad("/jmtest-exit/exit.fnt"), font);
    ASSERT_NE(engine::TextureCache::getInstance().addImage("/jmtest-exit/exit-page.png"), nullptr);
    engine::GLProgramState* tint =
        engine::GLProgramState::getOrCreateWithFragmentShaderFile("/jmtest-exit/tint.fsh");
    ASSERT_NE(tint, nullptr);
    EXPECT_NE(engine::GLProgramState::getDefault(), nullptr);
    // Nothing is purged: the caches keep all of it until the process exits.
}

}  // namespace
