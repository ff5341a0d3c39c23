/*
 * Defines the GLSL text of the standard program, and the names of its inputs as separate
 * constants. GL finds attributes and uniforms by name, so each constant must match its declaration
 * in the source texts letter for letter.
 */
#include "engine/render/ShaderSources.h"

namespace engine {

const char* const ShaderSources::POSITION_TEXTURE_COLOR_VERT = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Opaque white leaves the picture unchanged: a texel channel of 0.5 times 1.0 stays 0.5.
const char* const ShaderSources::POSITION_TEXTURE_COLOR_FRAG = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

const char* const ShaderSources::ATTRIBUTE_POSITION = "a_position";
const char* const ShaderSources::ATTRIBUTE_TEX_COORD = "a_texCoord";
const char* const ShaderSources::ATTRIBUTE_COLOR = "a_color";
const char* const ShaderSources::UNIFORM_MVP_MATRIX = "u_MVPMatrix";
const char* const ShaderSources::UNIFORM_SAMPLER = "CC_Texture0";

}  // namespace engine
