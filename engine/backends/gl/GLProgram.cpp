#include "engine/backends/gl/GLProgram.h"

#include <vector>

#include "engine/render/ShaderSources.h"

namespace engine {

namespace {
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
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
    if (mProgram) {
        glDeleteProgram(mProgram);
        mProgram = 0;
    }
    mUniformLocations.clear();
    mMvpLocation = -1;
    mSamplerLocation = -1;
}

GLuint GLProgram::compile(GLenum stage, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    if (!shader) {
        *error = "cannot create a shader object";
        return 0;
    }
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader: " + trimmed(shaderLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GLProgram::init(const std::string& vertexSource, const std::string& fragmentSource,
                     std::string* error) {
    destroy();
    std::string ignored;
    std::string& why = error ? *error : ignored;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, &why);
    if (!vs) {
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, &why);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, kAttribPosition, ShaderSources::ATTRIBUTE_POSITION);
    glBindAttribLocation(program, kAttribColor, ShaderSources::ATTRIBUTE_COLOR);
    glBindAttribLocation(program, kAttribTexCoord, ShaderSources::ATTRIBUTE_TEX_COORD);
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go now.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        why = "link: " + trimmed(programLog(program));
        glDeleteProgram(program);
        return false;
    }
    mProgram = program;
    mMvpLocation = glGetUniformLocation(program, ShaderSources::UNIFORM_MVP_MATRIX);
    mSamplerLocation = glGetUniformLocation(program, ShaderSources::UNIFORM_SAMPLER);
    return true;
}

GLint GLProgram::uniformLocation(const std::string& name) {
    auto it = mUniformLocations.find(name);
    if (it != mUniformLocations.end()) {
        return it->second;
    }
    const GLint location = mProgram ? glGetUniformLocation(mProgram, name.c_str()) : -1;
    mUniformLocations.emplace(name, location);
    return location;
}

}  // namespace engine
