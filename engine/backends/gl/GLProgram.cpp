/*
 * Builds a shader program in two phases, so that the wait for the driver can be put off. begin()
 * compiles both shaders, fixes the attribute slots and starts the link without asking for any
 * result; finish() asks, then moves the handle from mLinking to mProgram and looks up the two
 * standard uniforms. A failure in either phase ends in destroy(), which leaves the object empty
 * and ready for another begin(). A new begin() also drops the program held before.
 */
#include "engine/backends/gl/GLProgram.h"

#include <vector>

#include "engine/render/ShaderSources.h"

namespace engine {

namespace {
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null, so 1 means an empty log.
    if (length <= 1) {
        return "no log";
    }
    std::vector<char> text(static_cast<size_t>(length));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return std::string(text.data());
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) {
        return "no log";
    }
    std::vector<char> text(static_cast<size_t>(length));
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return std::string(text.data());
}

// Driver logs end in newlines; one log line per failure reads better without them.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    // Line breaks inside the log become spaces: "a\nb\n" ends up as "a b".
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}
}  // namespace

GLProgram::~GLProgram() {
    destroy();
}

void GLProgram::destroy() {
    // Walks over the addresses so that each handle is zeroed once deleted. A second destroy() then
    // finds nothing to delete, and finish() can tell that no link is pending.
    for (GLuint* shader : {&mVertex, &mFragment}) {
        if (*shader) {
            glDeleteShader(*shader);
            *shader = 0;
        }
    }
    for (GLuint* program : {&mLinking, &mProgram}) {
        if (*program) {
            glDeleteProgram(*program);
            *program = 0;
        }
    }
    // Locations belong to one linked program and mean nothing for the next.
    mUniformLocations.clear();
    mMvpLocation = -1;
    mSamplerLocation = -1;
}

// Returns 0 only when no shader object can be made. A source that does not compile still yields a
// handle, because asking for the status here would wait for the driver; finish() finds the error.
GLuint GLProgram::compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    if (shader) {
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
    }
    return shader;
}

bool GLProgram::init(const std::string& vertexSource, const std::string& fragmentSource,
                     std::string* error) {
    return begin(vertexSource, fragmentSource, error) && finish(error);
}

bool GLProgram::begin(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string* error) {
    destroy();
    mVertex = compile(GL_VERTEX_SHADER, vertexSource);
    mFragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    mLinking = mVertex && mFragment ? glCreateProgram() : 0;
    if (!mLinking) {
        if (error) {
            *error = "cannot create a shader object";
        }
        destroy();
        return false;
    }
    glAttachShader(mLinking, mVertex);
    glAttachShader(mLinking, mFragment);
    // Attribute bindings take effect at the next link, so they must come before glLinkProgram.
    glBindAttribLocation(mLinking, kAttribPosition, ShaderSources::ATTRIBUTE_POSITION);
    glBindAttribLocation(mLinking, kAttribColor, ShaderSources::ATTRIBUTE_COLOR);
    glBindAttribLocation(mLinking, kAttribTexCoord, ShaderSources::ATTRIBUTE_TEX_COORD);
    glLinkProgram(mLinking);
    return true;
}

bool GLProgram::finish(std::string* error) {
    std::string ignored;
    // With a throwaway string behind the reference, the paths below can write the reason without
    // testing `error` for null.
    std::string& why = error ? *error : ignored;
    if (!mLinking) {
        why = "no program was begun";
        return false;
    }
    // The first question waits for the compiles and the link; the shaders' own states only
    // name the stage that failed.
    GLint ok = GL_FALSE;
    glGetProgramiv(mLinking, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The link log stands only if both stages compiled; otherwise the first stage that failed,
        // vertex before fragment, replaces it. The logs must be read before destroy() deletes the
        // objects.
        why = "link: " + trimmed(programLog(mLinking));
        for (GLuint shader : {mVertex, mFragment}) {
            GLint compiled = GL_FALSE;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            if (compiled != GL_TRUE) {
                why = std::string(shader == mVertex ? "vertex" : "fragment") +
                      " shader: " + trimmed(shaderLog(shader));
                break;
            }
        }
        destroy();
        return false;
    }
    // The program keeps what it needs; the shader objects can go now.
    glDeleteShader(mVertex);
    glDeleteShader(mFragment);
    mVertex = mFragment = 0;
    mProgram = mLinking;
    // A second finish() now reports that nothing was begun and leaves mProgram alone.
    mLinking = 0;
    mMvpLocation = glGetUniformLocation(mProgram, ShaderSources::UNIFORM_MVP_MATRIX);
    mSamplerLocation = glGetUniformLocation(mProgram, ShaderSources::UNIFORM_SAMPLER);
    return true;
}

GLint GLProgram::uniformLocation(const std::string& name) {
    auto it = mUniformLocations.find(name);
    if (it != mUniformLocations.end()) {
        return it->second;
    }
    const GLint location = mProgram ? glGetUniformLocation(mProgram, name.c_str()) : -1;
    // A miss is stored as -1 too, so an absent name costs one driver query, not one per draw.
    mUniformLocations.emplace(name, location);
    return location;
}

}  // namespace engine
