/*
 * Checks custom fragment shaders from source text to pixels: uniforms, sharing and batching of
 * program states, and the fallback when a shader does not build. The fixture collects log lines
 * and provides a grey texture with 200 in each colour channel, so expected colours are 200 times a
 * uniform. Most tests create a state, set its uniforms, draw with it in a frame, then read pixels,
 * draw call counts and the log. The last one drives a GL program directly, without drawing.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/backends/gl/GLProgram.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/ShaderSources.h"
#include "engine/resources/Texture2D.h"
#include "tests/render/gl/GLTestSupport.h"

namespace rendertest {
namespace {

using engine::Color4B;
using engine::Rect;
using ::testing::HasSubstr;

// Each colour channel has its own factor: red u_amount, green u_mix.x, blue u_mix.y. A wrong or
// missing uniform therefore shows up in the channel it belongs to.
const char* const kScaleShader = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float u_amount;
uniform vec2 u_mix;
void main() {
    vec4 c = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = vec4(c.r * u_amount, c.g * u_mix.x, c.b * u_mix.y, c.a);
}
)";

// Uses an undeclared name, so it fails when compiled and never gets as far as linking.
const char* const kBrokenShader = "precision mediump float; void main() { gl_FragColor = nope; }";

class Shaders : public GLTest {
protected:
    // The base SetUp comes first, so anything logged while the renderer starts does not count in
    // mLog.
    void SetUp() override {
        GLTest::SetUp();
        mPrevious = engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
        mTexture = solidTexture(4, 4, Color4B(200, 200, 200, 255));
    }
    void TearDown() override {
        // The sink captures this, so it must be replaced before the fixture is destroyed. Doing it
        // first also keeps lines logged during the renderer's shutdown out of mLog.
        engine::setLogSink(mPrevious);
        mTexture.reset();
        GLTest::TearDown();
    }
    // Pairs the given fragment shader with the standard textured vertex shader. The name is what
    // the tests later look for in the log message.
    engine::GLProgramState* state(const char* fragment, const char* name) {
        return engine::GLProgramState::createWithSources(
            engine::ShaderSources::POSITION_TEXTURE_COLOR_VERT, fragment, name);
    }

    std::vector<std::string> mLog;
    engine::LogSink mPrevious;
    engine::RefPtr<engine::Texture2D> mTexture;
};

TEST_F(Shaders, NamedUniformsReachTheFragmentShader) {
    engine::RefPtr<engine::GLProgramState> s(state(kScaleShader, "scale"));
    s->setUniformFloat("u_amount", 0.5f);
    s->setUniformVec2("u_mix", engine::Vec2(1.0f, 0.25f));
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(0, 0, 40, 40), Color4B(255, 255, 255, 255), mTexture.get(), s.get());
    // Drawn without a program right after the custom one, so it would come out tinted if the
    // custom program stayed in use.
    quad(renderer(), Rect(50, 0, 40, 40), Color4B(255, 255, 255, 255), mTexture.get());
    renderer().endFrame();
    const Frame f = readFrame();
    // From the texture's 200: red 200 * 0.5 = 100, green 200 * 1 = 200, blue 200 * 0.25 = 50.
    EXPECT_TRUE(near(f.at(20, 20), Color4B(100, 200, 50, 255)));
    EXPECT_TRUE(near(f.at(70, 20), Color4B(200, 200, 200, 255))) << "standard program after it";
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(mLog.empty()) << mLog.front();
}

TEST_F(Shaders, AShaderFileIsOneSharedStateAndOneBatch) {
    auto& files = engine::FileUtils::getInstance();
    files.addMemoryFile("shaders/scale.fsh", std::string(kScaleShader));
    engine::GLProgramState* a =
        engine::GLProgramState::getOrCreateWithFragmentShaderFile("shaders/scale.fsh");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(engine::GLProgramState::getOrCreateWithFragmentShaderFile("shaders/scale.fsh"), a);
    a->setUniformFloat("u_amount", 0.0f);
    a->setUniformVec2("u_mix", engine::Vec2(0.5f, 1.0f));
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    // The five quads share texture, blend function and program state, so they can go out in one
    // draw call although they do not touch each other.
    for (int i = 0; i < 5; ++i) {
        quad(renderer(), Rect(i * 20.0f, 0, 15, 15), Color4B(255, 255, 255, 255), mTexture.get(),
             a);
    }
    renderer().endFrame();
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
    // x = 87 lies in the fifth quad, which spans 80 to 95, so the last quad of the batch is known
    // to have the uniforms too.
    EXPECT_TRUE(near(readFrame().at(87, 7), Color4B(0, 100, 200, 255)));
    // The cache outlives a single test, so it is emptied here. The pointer a is not owned by the
    // test and must not be used after this.
    engine::GLProgramState::purgeCache();
    files.removeMemoryFile("shaders/scale.fsh");
}

TEST_F(Shaders, UniformChangesShowOnTheNextFrame) {
    engine::RefPtr<engine::GLProgramState> s(state(kScaleShader, "scale"));
    s->setUniformVec2("u_mix", engine::Vec2(1, 1));
    // The same state is drawn twice with only u_amount changed, so red must go from 200 to 0.
    // u_mix is set once before the loop and has to keep its value in both frames.
    for (float amount : {1.0f, 0.0f}) {
        s->setUniformFloat("u_amount", amount);
        renderer().beginFrame(Color4B(0, 0, 0, 255));
        quad(renderer(), Rect(0, 0, 40, 40), Color4B(255, 255, 255, 255), mTexture.get(), s.get());
        renderer().endFrame();
        EXPECT_TRUE(near(readFrame().at(20, 20),
                         Color4B(static_cast<uint8_t>(200 * amount), 200, 200, 255)));
    }
}

// Uniforms hold for a whole draw call. Merging these two quads would draw both with one u_amount,
// although shader source and texture are the same.
TEST_F(Shaders, StatesWithOtherUniformsDoNotShareABatch) {
    engine::RefPtr<engine::GLProgramState> full(state(kScaleShader, "full"));
    engine::RefPtr<engine::GLProgramState> none(state(kScaleShader, "none"));
    full->setUniformFloat("u_amount", 1);
    none->setUniformFloat("u_amount", 0);
    for (auto* s : {full.get(), none.get()}) {
        s->setUniformVec2("u_mix", engine::Vec2(1, 1));
    }
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(0, 0, 40, 40), Color4B(255, 255, 255, 255), mTexture.get(), full.get());
    quad(renderer(), Rect(50, 0, 40, 40), Color4B(255, 255, 255, 255), mTexture.get(), none.get());
    renderer().endFrame();
    const Frame f = readFrame();
    EXPECT_TRUE(near(f.at(20, 20), Color4B(200, 200, 200, 255)));
    EXPECT_TRUE(near(f.at(70, 20), Color4B(0, 200, 200, 255)));
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 2u);
}

TEST_F(Shaders, BrokenShaderIsLoggedOnceAndDrawsWithTheStandardProgram) {
    engine::RefPtr<engine::GLProgramState> broken(state(kBrokenShader, "broken.fsh"));
    // The same broken state is drawn in three frames, yet one log line and one failed program are
    // expected, so the failure has to be remembered rather than met again on each frame.
    for (int frame = 0; frame < 3; ++frame) {
        renderer().beginFrame(Color4B(0, 0, 0, 255));
        quad(renderer(), Rect(0, 0, 40, 40), Color4B(255, 255, 255, 255), mTexture.get(),
             broken.get());
        // Falling back means batching with ordinary sprites of the same texture.
        quad(renderer(), Rect(50, 0, 40, 40), Color4B(255, 255, 255, 255), mTexture.get());
        renderer().endFrame();
    }
    // A fatal check, because the lines below index mLog[0].
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_THAT(mLog[0], HasSubstr("broken.fsh"));
    EXPECT_THAT(mLog[0], HasSubstr("standard program"));
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(200, 200, 200, 255)));
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer().getProgramCache().failedCount(), 1u);
}

TEST_F(Shaders, ShaderThatDoesNotLinkFallsBackToo) {
    // Compiles on its own, but reads a varying the vertex shader does not write.
    const char* unlinked = R"(
precision mediump float;
varying vec3 v_missing;
void main() { gl_FragColor = vec4(v_missing, 1.0); }
)";
    engine::RefPtr<engine::GLProgramState> s(state(unlinked, "unlinked.fsh"));
    renderer().beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer(), Rect(0, 0, 40, 40), Color4B(255, 255, 255, 255), mTexture.get(), s.get());
    renderer().endFrame();
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_THAT(mLog[0], HasSubstr("unlinked.fsh"));
    // The texture's own 200s show that the standard program drew the quad. A failed link must end
    // the same way as a failed compile.
    EXPECT_TRUE(near(readFrame().at(20, 20), Color4B(200, 200, 200, 255)));
}

// Compiles and the link are only asked about once the link is done: the message must still
// name the stage that failed.
TEST_F(Shaders, AProgramBegunAndFinishedLaterNamesTheStageThatFailed) {
    const char* vert = engine::ShaderSources::POSITION_TEXTURE_COLOR_VERT;
    const char* frag = engine::ShaderSources::POSITION_TEXTURE_COLOR_FRAG;
    const char* brokenVert = "attribute vec4 a_position; void main() { gl_Position = nope; }";
    const char* unlinked =
        "precision mediump float; varying vec3 v_missing;\n"
        "void main() { gl_FragColor = vec4(v_missing, 1.0); }";
    struct Case {
        const char* vertex;
        const char* fragment;
        // The text the error must begin with, which names the failing stage.
        const char* errorStart;  // null: it builds
    };
    for (const Case& c :
         {Case{vert, frag, nullptr}, Case{brokenVert, frag, "vertex shader: "},
          Case{vert, kBrokenShader, "fragment shader: "}, Case{vert, unlinked, "link: "}}) {
        engine::GLProgram program;
        std::string error;
        // begin succeeds for the broken sources as well, since compile and link results are only
        // asked for in finish.
        ASSERT_TRUE(program.begin(c.vertex, c.fragment, &error)) << error;
        EXPECT_EQ(program.handle(), 0u) << "usable before it is finished";
        const bool built = program.finish(&error);
        EXPECT_EQ(built, c.errorStart == nullptr) << error;
        if (c.errorStart != nullptr) {
            // rfind with position 0 can match only at the very start, so this tests for a prefix
            // and not for the text anywhere in the message.
            EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
            EXPECT_EQ(program.handle(), 0u);
        } else {
            EXPECT_NE(program.handle(), 0u);
            // GL reports -1 for a uniform the program does not have, so this shows that the matrix
            // uniform was found.
            EXPECT_NE(program.mvpLocation(), -1);
        }
    }
}

}  // namespace
}  // namespace rendertest
