#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backends/gl/GLProgram.h"

namespace engine {

class GLProgramState;

// Compiled programs by their sources, so program states made from the same shader file
// share one GL program. A state whose sources fail to compile or link is logged once,
// naming the state, and is drawn with the standard program from then on.
class GLProgramCache {
public:
    GLProgramCache() = default;
    GLProgramCache(const GLProgramCache&) = delete;
    GLProgramCache& operator=(const GLProgramCache&) = delete;

    // Builds the standard position-texture-colour program; false (logged) when even that
    // cannot be built, which means there is no usable GL. begin() then finish(), which
    // waits for the driver (GLProgram::begin).
    bool init();
    bool begin();
    bool finish();
    GLProgram* standard() const { return mStandard.get(); }
    // The program to draw `state` with: its own, or the standard one for null, the
    // default state and a state that does not build.
    GLProgram* programFor(const GLProgramState* state);
    // Deletes every program; call while the GL context is still current.
    void releaseAll();

    size_t failedCount() const { return mFailedCount; }

private:
    std::unique_ptr<GLProgram> mStandard;
    // Null for sources that failed: they are not tried again.
    std::unordered_map<std::string, std::unique_ptr<GLProgram>> mPrograms;
    size_t mFailedCount = 0;
};

}  // namespace engine
