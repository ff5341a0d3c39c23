#pragma once

namespace engine {

// The standard position-texture-colour program, GLSL ES 1.00 (OpenGL ES 2 and WebGL 1).
//
// Vertex inputs: attribute vec4 a_position (world position), attribute vec2 a_texCoord
// (v = 0 is the top row of the picture), attribute vec4 a_color (vertex colour,
// premultiplied by its alpha). Uniform mat4 u_MVPMatrix maps world points to clip space.
// The vertex shader passes `varying lowp vec4 v_fragmentColor` and
// `varying mediump vec2 v_texCoord` on; the picture is `uniform sampler2D CC_Texture0`.
//
// A custom fragment shader (a ".fsh" file) is linked with the standard vertex shader, so
// it declares those two varyings and the sampler, plus any float or vec2 uniforms of its
// own, and sets its own default float precision.
struct ShaderSources {
    static const char* const POSITION_TEXTURE_COLOR_VERT;
    static const char* const POSITION_TEXTURE_COLOR_FRAG;
    static const char* const ATTRIBUTE_POSITION;
    static const char* const ATTRIBUTE_TEX_COORD;
    static const char* const ATTRIBUTE_COLOR;
    static const char* const UNIFORM_MVP_MATRIX;
    static const char* const UNIFORM_SAMPLER;
};

}  // namespace engine
