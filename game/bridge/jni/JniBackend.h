#pragma once

#include <jni.h>

#include "game/bridge/BridgeBackend.h"

namespace bridge {

// The real back end: calls the static Java methods of a running JVM. Each call looks the
// class and method up again (the Java part may load its classes late), clears the Java
// exception a failed look-up or a throwing method leaves behind, and deletes every local
// reference it made, so that calls from a long-lived native frame never fill the local
// reference table.
//
// The VM outlives this object (a JVM cannot be unloaded). Calls come from the engine's main
// thread; a thread the VM does not know yet is attached on first use.
class JniBackend : public BridgeBackend {
public:
    explicit JniBackend(JavaVM* vm) : mVm(vm) {}

    void callStaticVoidMethod(const char* classPath, const char* method) override;
    bool callStaticBoolMethodBoolean(const char* classPath, const char* method) override;
    void callStaticVoidMethodWithString(const char* classPath, const char* method,
                                        const std::string& text) override;
    void callStaticVoidMethodWithInt(const char* classPath, const char* method, int value) override;
    void callStaticVoidMethodWithFloatInt(const char* classPath, const char* method, float f,
                                          int value) override;
    void callStaticVoidMethodWithIntAndInt(const char* classPath, const char* method, int a,
                                           int b) override;

private:
    JavaVM* mVm;
};

// Binds AdsController's two native methods (rewardedVideoOnRedward, getTopLevel) to the
// game. JNI_OnLoad does this for a Java host that loads the library; a program that creates
// its own VM calls it itself. False (and the Java exception cleared) when AdsController
// cannot be found or lacks the methods.
bool registerAdsControllerNatives(JNIEnv* env);

}  // namespace bridge
