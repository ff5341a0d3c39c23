/*
 * Builds shader states, each a pair of source texts plus named uniform values, and decides who
 * owns them. The standard state and the ones made from fragment files are held by function-local
 * statics with one reference each, so callers get a borrowed pointer and must retain it to keep it
 * past a purge. States built from sources in memory are autoreleased and belong to whoever retains
 * them. The uniform setters overwrite both value and type, and the getters answer for the type
 * stored last.
 */
#include "engine/render/GLProgramState.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {
// A state the process holds one reference to until it exits.
struct HeldState {
    GLProgramState* state = nullptr;
    ~HeldState() {
        if (state) {
            state->release();
        }
    }
};

// The states made from fragment shader files, one reference each, given back at exit so
// that leak checkers see a clean exit.
struct SharedStates {
    // Keyed by the name as the caller passed it, not by the resolved path, so two spellings of one
    // file give two states that do not batch together.
    std::map<std::string, GLProgramState*> states;
    ~SharedStates() {
        for (auto& entry : states) {
            entry.second->release();
        }
    }
};

std::map<std::string, GLProgramState*>& shared() {
    // Created on the first call, so it does not depend on the order in which statics of other
    // source files are initialised.
    static SharedStates states;
    return states.states;
}
}  // namespace

GLProgramState* GLProgramState::getDefault() {
    // Lives as long as the process; sprites hold references to it freely.
    static HeldState standard{[] {
        auto* state = new GLProgramState();
        state->mName = "position-texture-color";
        state->mVertexSource = ShaderSources::POSITION_TEXTURE_COLOR_VERT;
        state->mFragmentSource = ShaderSources::POSITION_TEXTURE_COLOR_FRAG;
        return state;
    }()};
    return standard.state;
}

// Only a success is stored: after a missing or empty file the next call searches, and logs, again.
GLProgramState* GLProgramState::getOrCreateWithFragmentShaderFile(const std::string& fsh) {
    auto found = shared().find(fsh);
    if (found != shared().end()) {
        return found->second;
    }
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = fsh.empty() ? std::string() : files.fullPathForFilename(fsh);
    if (fullPath.empty()) {
        log("shader '%s': file not found", fsh.c_str());
        return nullptr;
    }
    std::string source = files.getStringFromFile(fullPath);
    if (source.empty()) {
        log("shader '%s': file is empty or unreadable", fsh.c_str());
        return nullptr;
    }
    auto* state = new GLProgramState();
    state->mName = fsh;
    state->mVertexSource = ShaderSources::POSITION_TEXTURE_COLOR_VERT;
    state->mFragmentSource = std::move(source);
    // The reference that came with new passes to the map here, which is why there is no
    // autorelease.
    shared()[fsh] = state;
    return state;
}

GLProgramState* GLProgramState::createWithSources(const std::string& vertexSource,
                                                  const std::string& fragmentSource,
                                                  const std::string& name) {
    auto* state = new GLProgramState();
    state->mName = name;
    state->mVertexSource = vertexSource;
    state->mFragmentSource = fragmentSource;
    state->autorelease();
    return state;
}

void GLProgramState::purgeCache() {
    std::map<std::string, GLProgramState*> states;
    // The shared map is emptied before the first release, so it never holds a pointer that was
    // already given up. The next request for a file reads it again and makes a new state, while
    // earlier users keep the old one.
    states.swap(shared());
    for (auto& entry : states) {
        entry.second->release();
    }
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    Uniform& u = mUniforms[name];
    u.type = Uniform::Type::FLOAT;
    u.value[0] = value;
    // Clears what a vec2 of the same name may have left in the second slot.
    u.value[1] = 0;
    // Counts calls, not differences: setting the same value again also raises it.
    ++mUniformRevision;
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    Uniform& u = mUniforms[name];
    u.type = Uniform::Type::VEC2;
    u.value[0] = value.x;
    u.value[1] = value.y;
    ++mUniformRevision;
}

bool GLProgramState::getUniformFloat(const std::string& name, float* out) const {
    auto found = mUniforms.find(name);
    if (found == mUniforms.end() || found->second.type != Uniform::Type::FLOAT) {
        return false;
    }
    // A null out turns the call into a test for the name and type.
    if (out) {
        *out = found->second.value[0];
    }
    return true;
}

bool GLProgramState::getUniformVec2(const std::string& name, Vec2* out) const {
    auto found = mUniforms.find(name);
    if (found == mUniforms.end() || found->second.type != Uniform::Type::VEC2) {
        return false;
    }
    if (out) {
        *out = Vec2(found->second.value[0], found->second.value[1]);
    }
    return true;
}

}  // namespace engine
