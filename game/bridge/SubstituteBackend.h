#pragma once

#include "game/bridge/BridgeBackend.h"

namespace bridge {

// The back end where no Java part exists (desktop, web without a host object, headless):
// every query answers false and every call does nothing, which is exactly what the game
// does when a Java method cannot be found, so the game stays fully playable.
class SubstituteBackend : public BridgeBackend {
public:
    void callStaticVoidMethod(const char*, const char*) override {}
    bool callStaticBoolMethodBoolean(const char*, const char*) override { return false; }
    void callStaticVoidMethodWithString(const char*, const char*, const std::string&) override {}
    void callStaticVoidMethodWithInt(const char*, const char*, int) override {}
    void callStaticVoidMethodWithFloatInt(const char*, const char*, float, int) override {}
    void callStaticVoidMethodWithIntAndInt(const char*, const char*, int, int) override {}
};

}  // namespace bridge
