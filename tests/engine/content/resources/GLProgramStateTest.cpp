/*
 * Tests shader program states in three respects: the names declared in the default program's
 * sources, uniforms kept by name and type, and the handling of a fragment shader file that cannot
 * be used. The uniform test works on a state made from dummy sources, so it exercises only the
 * stored values and the revision number that grows when they are set.
 */
#include <gtest/gtest.h>

#include "engine/render/GLProgramState.h"
#include "engine/render/ShaderSources.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

using engine::GLProgramState;
using engine::Vec2;

namespace {

class GLProgramStateTest : public jmtest::ResourceTest {};

TEST_F(GLProgramStateTest, StandardProgramUsesTheDocumentedNames) {
    GLProgramState* standard = GLProgramState::getDefault();
    ASSERT_NE(standard, nullptr);
    // Repeated calls must return the same object, so a change made to it would be seen by each
    // user of the default state.
    EXPECT_EQ(GLProgramState::getDefault(), standard);
    const std::string& vert = standard->getVertexSource();
    for (const char* name :
         {"attribute vec4 a_position", "attribute vec2 a_texCoord", "attribute vec4 a_color",
          "uniform mat4 u_MVPMatrix", "varying lowp vec4 v_fragmentColor",
          "varying mediump vec2 v_texCoord"}) {
        EXPECT_NE(vert.find(name), std::string::npos) << name;
    }
    EXPECT_NE(standard->getFragmentSource().find("uniform sampler2D CC_Texture0"),
              std::string::npos);
    // The shared default state must carry no uniform values of its own.
    EXPECT_TRUE(standard->getUniforms().empty());
}

TEST_F(GLProgramStateTest, UniformsAreNamedAndTyped) {
    GLProgramState* state = GLProgramState::createWithSources("v", "f", "test");
    ASSERT_NE(state, nullptr);
    // Taken before the setters, because the test relies only on the number growing, not on its
    // start value or on how far each call moves it.
    const unsigned revision = state->getUniformRevision();
    state->setUniformFloat("blurRadius", 2.0f);
    state->setUniformVec2("resolution", Vec2(81, 64));
    EXPECT_GT(state->getUniformRevision(), revision);
    float f = 0;
    Vec2 v;
    EXPECT_TRUE(state->getUniformFloat("blurRadius", &f));
    EXPECT_EQ(f, 2.0f);
    EXPECT_TRUE(state->getUniformVec2("resolution", &v));
    EXPECT_EQ(v, Vec2(81, 64));
    // Asking with the wrong type or a name never set finds nothing.
    EXPECT_FALSE(state->getUniformFloat("resolution", &f));
    // A failed lookup is told by the return value, so f and v are not examined after these calls.
    EXPECT_FALSE(state->getUniformVec2("blurRadius", &v));
    EXPECT_FALSE(state->getUniformFloat("sampleNum", &f));
    // Setting a name again with another type replaces it.
    state->setUniformFloat("resolution", 3.0f);
    EXPECT_TRUE(state->getUniformFloat("resolution", &f));
    EXPECT_FALSE(state->getUniformVec2("resolution", &v));
    // Three names were asked for but two were set. Setting resolution again as a float took the
    // place of its vector entry, and looking up sampleNum did not create one.
    EXPECT_EQ(state->getUniforms().size(), 2u);
}

TEST_F(GLProgramStateTest, UnreadableShaderFileLogsOneLineAndGivesNull) {
    const std::string empty = addFile("empty.fsh", std::string());
    // An absent file and a file that exists but is empty must end the same way: null and one log
    // line with the quoted path.
    for (const std::string& name : {path("none.fsh"), empty}) {
        jmtest::LogCapture log;
        EXPECT_EQ(GLProgramState::getOrCreateWithFragmentShaderFile(name), nullptr);
        ASSERT_EQ(log.lines().size(), 1u) << log.joined();
        EXPECT_NE(log.lines()[0].find("'" + name + "'"), std::string::npos);
    }
}

}  // namespace
