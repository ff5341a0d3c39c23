#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// A value for one named uniform of a program.
struct Uniform {
    enum class Type { FLOAT, VEC2 };
    Type type = Type::FLOAT;
    float value[2] = {0, 0};
};

// A shader program as data: the sources and the uniform values to set before drawing.
// Nothing is compiled here; the renderer compiles a state's sources on first use and
// falls back to the standard program when that fails. States made from one fragment
// shader file are shared, so every sprite that uses the file batches together.
// See ShaderSources.h for the names a fragment shader can rely on.
class GLProgramState : public Ref {
public:
    // The shared state of this fragment shader (read through the search paths) with the
    // standard position-texture-colour vertex shader. Logs one line and returns null when
    // the file cannot be read.
    static GLProgramState* getOrCreateWithFragmentShaderFile(const std::string& fsh);
    // A state of its own for shader source in memory; autoreleased, never shared.
    static GLProgramState* createWithSources(const std::string& vertexSource,
                                             const std::string& fragmentSource,
                                             const std::string& name);
    // The standard position-texture-colour program.
    static GLProgramState* getDefault();
    // Forgets the shared states (those still in use stay alive with their users).
    static void purgeCache();

    const std::string& getFragmentSource() const { return mFragmentSource; }
    const std::string& getVertexSource() const { return mVertexSource; }
    // The shader file it came from, or the name given with the sources.
    const std::string& getName() const { return mName; }
    bool isDefault() const { return this == getDefault(); }
    // What a node hands the renderer: null for the standard program, however it was named,
    // so that every backend sees one program where the picture has one.
    static GLProgramState* forDrawing(GLProgramState* state) {
        return state && !state->isDefault() ? state : nullptr;
    }

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    // False when no uniform of that name and type has been set.
    bool getUniformFloat(const std::string& name, float* out) const;
    bool getUniformVec2(const std::string& name, Vec2* out) const;
    const std::map<std::string, Uniform>& getUniforms() const { return mUniforms; }
    // Grows with every uniform change, so a renderer knows when to upload again.
    unsigned getUniformRevision() const { return mUniformRevision; }

private:
    GLProgramState() = default;

    std::string mName;
    std::string mVertexSource;
    std::string mFragmentSource;
    std::map<std::string, Uniform> mUniforms;
    unsigned mUniformRevision = 0;
};

}  // namespace engine
