// Softens a piece while a whole-board animation plays over the board: a box blur of the
// piece's picture. GLSL ES 1.00, linked with the engine's position-texture-colour vertex
// shader.
precision mediump float;

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;

// The piece's content size in points.
uniform vec2 resolution;
// How far the blur reaches, in points.
uniform float blurRadius;
// Samples on each side of the centre along each axis; at most kMaxSamples.
uniform float sampleNum;

// Loops in GLSL ES 1.00 need constant bounds; sampleNum picks how much of them is used.
const int kMaxSamples = 3;

void main() {
    float samples = clamp(sampleNum, 0.0, float(kMaxSamples));
    vec2 reach = blurRadius / max(resolution, vec2(1.0));
    vec2 stride = samples > 0.0 ? reach / samples : vec2(0.0);
    vec4 sum = vec4(0.0);
    float count = 0.0;
    for (int x = -kMaxSamples; x <= kMaxSamples; ++x) {
        for (int y = -kMaxSamples; y <= kMaxSamples; ++y) {
            vec2 offset = vec2(float(x), float(y));
            if (abs(offset.x) > samples || abs(offset.y) > samples) {
                continue;
            }
            sum += texture2D(CC_Texture0, v_texCoord + offset * stride);
            count += 1.0;
        }
    }
    gl_FragColor = v_fragmentColor * (sum / count);
}
