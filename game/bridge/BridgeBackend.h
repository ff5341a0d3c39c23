#pragma once

#include <string>

class AdsSimulator;

namespace bridge {

// What stands behind GGBridge: the six static-method calls into the Java part, named after
// them and with the same JNI signatures. Each names a class path (see JavaPackage.h) and a
// method; an implementation that cannot reach that method does nothing and answers false.
//
// Implementations: JniBackend (a real JVM), SubstituteBackend (no Java part: queries false,
// shows nothing), AdsSimulator (development: placeholder panels, rewards from a worker
// thread), and on the web WebHostBackend (the page's window.jellomereHost). Calls come from
// the engine's main thread only.
class BridgeBackend {
public:
    virtual ~BridgeBackend() = default;

    // "()V"
    virtual void callStaticVoidMethod(const char* classPath, const char* method) = 0;
    // "()Z"; true only when the Java method returned true.
    virtual bool callStaticBoolMethodBoolean(const char* classPath, const char* method) = 0;
    // "(Ljava/lang/String;)V"; text is UTF-8.
    virtual void callStaticVoidMethodWithString(const char* classPath, const char* method,
                                                const std::string& text) = 0;
    // "(I)V"
    virtual void callStaticVoidMethodWithInt(const char* classPath, const char* method,
                                             int value) = 0;
    // "(FI)V"; the float travels as a Java float.
    virtual void callStaticVoidMethodWithFloatInt(const char* classPath, const char* method,
                                                  float f, int value) = 0;
    // "(II)V"
    virtual void callStaticVoidMethodWithIntAndInt(const char* classPath, const char* method, int a,
                                                   int b) = 0;

    // The ads simulator that answers for this back end, or null (the web page's test hooks
    // close its advertisements).
    virtual AdsSimulator* adsSimulator() { return nullptr; }
};

}  // namespace bridge
