#pragma once

#include <string>
#include <unordered_map>

#include "engine/backends/gl/GLHeaders.h"

namespace engine {

// One linked shader program of the position-texture-colour layout. Attribute locations
// are fixed at link time so that every program reads the same vertex buffer layout.
class GLProgram {
public:
    static constexpr GLuint kAttribPosition = 0;
    static constexpr GLuint kAttribColor = 1;
    static constexpr GLuint kAttribTexCoord = 2;

    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Compiles and links; on failure returns false with the stage and the driver's log in
    // `error` and holds no GL objects. begin() then finish().
    bool init(const std::string& vertexSource, const std::string& fragmentSource,
              std::string* error);
    // Hands both shaders and the link to the driver without waiting for any of them, so that
    // a driver in another process compiles while the caller gets on; false only when GL
    // objects cannot be made.
    bool begin(const std::string& vertexSource, const std::string& fragmentSource,
               std::string* error);
    // Waits for the link begun and reports as init() does.
    bool finish(std::string* error);

    GLuint handle() const { return mProgram; }
    // -1 when the program has no active uniform of that name; looked up once per name.
    GLint uniformLocation(const std::string& name);
    GLint mvpLocation() const { return mMvpLocation; }
    GLint samplerLocation() const { return mSamplerLocation; }

private:
    static GLuint compile(GLenum stage, const std::string& source);
    void destroy();

    // Between begin() and finish().
    GLuint mLinking = 0;
    GLuint mVertex = 0;
    GLuint mFragment = 0;
    GLuint mProgram = 0;
    GLint mMvpLocation = -1;
    GLint mSamplerLocation = -1;
    std::unordered_map<std::string, GLint> mUniformLocations;
};

}  // namespace engine
