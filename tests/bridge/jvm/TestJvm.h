#pragma once

#include <jni.h>

#include <string>

// The one JVM of a test process (a JVM cannot be made twice in a process), created on
// first use with the Java test doubles on its class path, or with an empty class path when
// JM_TEST_JVM_WITHOUT_JAVA_PART is set (the "no Java part" run). The creating thread stays
// attached and is the test's main thread.
class TestJvm {
public:
    static JavaVM* vm();
    static JNIEnv* env();
    static bool withoutJavaPart();

    // CallLog.take(): every call Java recorded since the last take, one per line.
    static std::string takeCalls();
    static void setAnswer(const char* method, bool value);
    static void failNext(const char* method);

    // AdsController.rewardedVideoOnRedward(0, kind) on a new Java thread, joined.
    static void rewardFromJavaThread(int kind);
    // Java threads paying rewards while the caller runs frames; not joined.
    static void startRewardThreads(int threads, int each, int kind);
    static bool rewardThreadsRunning();
    // AdsController.getTopLevel() on a new Java thread, joined.
    static int topLevelFromJavaThread();
};
