/*
 * Runs Java code for the tests through one Java VM, which is started the first time a helper needs
 * it. The helpers share a path: env() makes sure the VM exists, findClass and method look up the
 * Java target or throw std::runtime_error, the static call runs, and expectNoJavaException turns a
 * Java exception into a test failure. The VM and environment pointers are file-wide state without
 * locking, and a JNIEnv is valid only on its own thread, so the helpers have to be called from the
 * thread that created the VM.
 */
#include "tests/bridge/jvm/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "game/bridge/JavaPackage.h"

namespace {

constexpr const char* kCallLog = JM_JAVA_PACKAGE "/CallLog";
constexpr const char* kJavaThreads = JM_JAVA_PACKAGE "/JavaThreads";

// Null means no VM has been created yet; vm() relies on that to create it once.
JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;

void createVm() {
    std::string classPath = "-Djava.class.path=";
    if (!TestJvm::withoutJavaPart()) {
        classPath += JM_JAVA_TEST_CLASSES;
    }
    std::vector<JavaVMOption> options;
    // JNI takes a plain char pointer into classPath, so the string must stay alive and unchanged
    // until JNI_CreateJavaVM has returned.
    options.push_back({const_cast<char*>(classPath.c_str()), nullptr});
    // Checked JNI reports misuse (pending exceptions, wrong types, leaked local references).
    options.push_back({const_cast<char*>("-Xcheck:jni"), nullptr});
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes creation fail instead of being skipped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&gVm, &env, &args) != JNI_OK) {
        throw std::runtime_error("JNI_CreateJavaVM failed");
    }
    gEnv = static_cast<JNIEnv*>(env);
}

// Fails the test with the Java exception's text when a helper call threw.
void expectNoJavaException(const char* what) {
    JNIEnv* env = TestJvm::env();
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        // Most JNI calls are not allowed while an exception is pending, so it is cleared before
        // the helper goes on to release its references; ADD_FAILURE does not stop it.
        env->ExceptionClear();
        ADD_FAILURE() << what << " threw in Java";
    }
}

// The signature is a JNI descriptor: "(III)V" takes three ints and returns nothing. A failed
// lookup leaves a Java exception pending, which is cleared before the C++ one is thrown.
jmethodID method(jclass cls, const char* name, const char* signature) {
    jmethodID id = TestJvm::env()->GetStaticMethodID(cls, name, signature);
    if (id == nullptr) {
        TestJvm::env()->ExceptionClear();
        throw std::runtime_error(std::string("test helper method missing: ") + name);
    }
    return id;
}

// Returns a local reference that the caller has to delete.
jclass findClass(const char* path) {
    jclass cls = TestJvm::env()->FindClass(path);
    if (cls == nullptr) {
        TestJvm::env()->ExceptionClear();
        throw std::runtime_error(std::string("test helper class missing: ") + path);
    }
    return cls;
}

}  // namespace

bool TestJvm::withoutJavaPart() {
    // Only the presence of the variable counts, so setting it to 0 also selects the run without
    // Java classes.
    return std::getenv("JM_TEST_JVM_WITHOUT_JAVA_PART") != nullptr;
}

JavaVM* TestJvm::vm() {
    if (gVm == nullptr) {
        createVm();
    }
    return gVm;
}

JNIEnv* TestJvm::env() {
    vm();
    return gEnv;
}

std::string TestJvm::takeCalls() {
    JNIEnv* e = env();
    jclass cls = findClass(kCallLog);
    auto text = static_cast<jstring>(
        e->CallStaticObjectMethod(cls, method(cls, "take", "()Ljava/lang/String;")));
    expectNoJavaException("CallLog.take");
    std::string out;
    if (text != nullptr) {
        // CallLog writes everything outside printable ASCII as \u{...}, so the
        // modified UTF-8 of GetStringUTFChars is plain ASCII here.
        const char* chars = e->GetStringUTFChars(text, nullptr);
        // The characters belong to the VM until they are released, so they are copied first.
        out = chars;
        e->ReleaseStringUTFChars(text, chars);
        e->DeleteLocalRef(text);
    }
    e->DeleteLocalRef(cls);
    return out;
}

void TestJvm::setAnswer(const char* methodName, bool value) {
    JNIEnv* e = env();
    jclass cls = findClass(kCallLog);
    jstring name = e->NewStringUTF(methodName);
    e->CallStaticVoidMethod(cls, method(cls, "setAnswer", "(Ljava/lang/String;Z)V"), name,
                            value ? JNI_TRUE : JNI_FALSE);
    expectNoJavaException("CallLog.setAnswer");
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(cls);
}

void TestJvm::failNext(const char* methodName) {
    JNIEnv* e = env();
    jclass cls = findClass(kCallLog);
    jstring name = e->NewStringUTF(methodName);
    e->CallStaticVoidMethod(cls, method(cls, "failNext", "(Ljava/lang/String;)V"), name);
    expectNoJavaException("CallLog.failNext");
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(cls);
}

void TestJvm::rewardFromJavaThread(int kind) {
    JNIEnv* e = env();
    jclass cls = findClass(kJavaThreads);
    e->CallStaticVoidMethod(cls, method(cls, "rewardFromThread", "(I)V"), kind);
    expectNoJavaException("JavaThreads.rewardFromThread");
    e->DeleteLocalRef(cls);
}

int TestJvm::topLevelFromJavaThread() {
    JNIEnv* e = env();
    jclass cls = findClass(kJavaThreads);
    const jint top = e->CallStaticIntMethod(cls, method(cls, "topLevelFromThread", "()I"));
    expectNoJavaException("JavaThreads.topLevelFromThread");
    e->DeleteLocalRef(cls);
    return top;
}

// Returns without waiting for the rewards: startRewardThreads(4, 100, 2) asks for 400 in total,
// and the caller polls rewardThreadsRunning while it steps frames.
void TestJvm::startRewardThreads(int threads, int each, int kind) {
    JNIEnv* e = env();
    jclass cls = findClass(kJavaThreads);
    e->CallStaticVoidMethod(cls, method(cls, "startRewardThreads", "(III)V"), threads, each, kind);
    expectNoJavaException("JavaThreads.startRewardThreads");
    e->DeleteLocalRef(cls);
}

bool TestJvm::rewardThreadsRunning() {
    JNIEnv* e = env();
    jclass cls = findClass(kJavaThreads);
    const jboolean running =
        e->CallStaticBooleanMethod(cls, method(cls, "rewardThreadsRunning", "()Z"));
    expectNoJavaException("JavaThreads.rewardThreadsRunning");
    e->DeleteLocalRef(cls);
    return running == JNI_TRUE;
}
