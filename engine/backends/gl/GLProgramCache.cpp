/*
 * Finds the GL program for a program state, building it on first use and filing it under its two
 * sources. The standard program is kept apart, is built through begin() and finish(), and stands
 * in wherever a state has no working program of its own. The cache owns what it hands out, so the
 * pointers end with releaseAll().
 */
#include "engine/backends/gl/GLProgramCache.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/ShaderSources.h"

namespace engine {

bool GLProgramCache::init() {
    return begin() && finish();
}

bool GLProgramCache::begin() {
    auto program = std::make_unique<GLProgram>();
    std::string error;
    if (!program->begin(ShaderSources::POSITION_TEXTURE_COLOR_VERT,
                        ShaderSources::POSITION_TEXTURE_COLOR_FRAG, &error)) {
        log("renderer: the standard program does not build: %s", error.c_str());
        return false;
    }
    mStandard = std::move(program);
    return true;
}

bool GLProgramCache::finish() {
    std::string error;
    if (!mStandard || !mStandard->finish(&error)) {
        log("renderer: the standard program does not build: %s", error.c_str());
        mStandard.reset();
        return false;
    }
    return true;
}

GLProgram* GLProgramCache::programFor(const GLProgramState* state) {
    if (!state || state->isDefault()) {
        return mStandard.get();
    }
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function.
    const std::string& vertex = state->getVertexSource().empty()
                                    ? std::string(ShaderSources::POSITION_TEXTURE_COLOR_VERT)
                                    : state->getVertexSource();
    std::string key = vertex;
    // The separator keeps different pairs apart: without it "ab" + "c" and "a" + "bc" would share
    // a key.
    key.push_back('\0');
    key += state->getFragmentSource();
    auto it = mPrograms.find(key);
    if (it == mPrograms.end()) {
        auto program = std::make_unique<GLProgram>();
        std::string error;
        if (!program->init(vertex, state->getFragmentSource(), &error)) {
            log("renderer: shader '%s' does not build (%s); drawing with the standard program",
                state->getName().c_str(), error.c_str());
            // The null goes into the map as well, which is what limits the log line and the count
            // to one per pair of sources.
            program.reset();
            ++mFailedCount;
        }
        it = mPrograms.emplace(std::move(key), std::move(program)).first;
    }
    return it->second ? it->second.get() : mStandard.get();
}

void GLProgramCache::releaseAll() {
    // Failures are forgotten too, so those sources are tried again afterwards.
    mPrograms.clear();
    mStandard.reset();
}

}  // namespace engine
