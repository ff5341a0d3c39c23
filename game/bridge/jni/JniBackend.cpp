/*
 * Calls static Java methods by class path, name and signature, and binds two Java native methods
 * back to GGBridge. Each JniBackend call takes the same path: envFor() gets the JNIEnv of the
 * current thread, StaticMethod looks up the class and method, and a failed look-up ends the call
 * with nothing done, or with false. After the Java method returns, a thrown exception is cleared,
 * and LocalRef deletes the local references when the scope ends.
 */
#include "game/bridge/jni/JniBackend.h"

#include "engine/base/Log.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/JavaPackage.h"
#include "game/bridge/Utf16.h"

namespace bridge {

namespace {

// A local reference that is deleted when it goes out of scope.
class LocalRef {
public:
    // Takes over a reference, which may be null. Copying is disabled because two owners would
    // delete the same reference twice.
    LocalRef(JNIEnv* env, jobject ref) : mEnv(env), mRef(ref) {}
    ~LocalRef() {
        if (mRef != nullptr) {
            mEnv->DeleteLocalRef(mRef);
        }
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return mRef; }

private:
    JNIEnv* mEnv;
    jobject mRef;
};

// A static method found by class path, name and signature; `ok` is false when either
// look-up failed (the pending Java exception is cleared).
struct StaticMethod {
    // A null env is accepted: cls then holds null, id stays null and no JNI function is called.
    // The method is looked up only once the class is found, and a failed look-up clears its
    // exception at once, because most JNI functions must not be called while one is pending.
    StaticMethod(JNIEnv* env, const char* classPath, const char* method, const char* signature)
        : env(env), cls(env, env != nullptr ? env->FindClass(classPath) : nullptr) {
        if (env == nullptr) {
            return;
        }
        if (cls.get() == nullptr) {
            env->ExceptionClear();
            return;
        }
        id = env->GetStaticMethodID(static_cast<jclass>(cls.get()), method, signature);
        if (id == nullptr) {
            env->ExceptionClear();
        }
    }

    // id is set only after the env and the class were both obtained, so this one test covers all
    // three. Callers must check it before they use env or classRef().
    bool ok() const { return id != nullptr; }
    jclass classRef() const { return static_cast<jclass>(cls.get()); }

    // A Java method that throws must not leave the exception pending for the next JNI call.
    void clearThrown(const char* classPath, const char* method) const {
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            engine::log("GGBridge: %s.%s threw; the call is taken as not done", classPath, method);
        }
    }

    JNIEnv* env;
    LocalRef cls;
    jmethodID id = nullptr;
};

// A JNIEnv belongs to one thread, so it is asked for on each call and not kept in the backend. A
// thread that reports JNI_EDETACHED is attached here; any other failure gives null, which leaves
// StaticMethod::ok() false.
JNIEnv* envFor(JavaVM* vm) {
    if (vm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (status == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    return nullptr;
}

// NewString takes the length in UTF-16 units, so a zero character inside the text does not end it.
// The result is a new local reference that the caller must delete, or null when the VM could not
// create the string.
jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string utf16 = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is UTF-16");
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                          static_cast<jsize>(utf16.size()));
}

// ---- the two native methods of AdsController ---------------------------------------------

// The first argument carries nothing the game uses.
void JNICALL nativeRewardedVideoOnRedward(JNIEnv*, jclass, jint, jint kind) {
    // Runs on whichever Java thread made the call. The kind is passed on unchecked.
    GGBridge::rewardedVideoOnRedward(static_cast<int>(kind));
}

jint JNICALL nativeGetTopLevel(JNIEnv*, jclass) {
    return static_cast<jint>(GGBridge::getTopLevel());
}

}  // namespace

// The signature is part of the look-up: "()V" matches only a method without arguments that returns
// nothing. An overload with other arguments is not found, and the call is dropped.
void JniBackend::callStaticVoidMethod(const char* classPath, const char* method) {
    StaticMethod m(envFor(mVm), classPath, method, "()V");
    if (!m.ok()) {
        return;
    }
    m.env->CallStaticVoidMethod(m.classRef(), m.id);
    m.clearThrown(classPath, method);
}

bool JniBackend::callStaticBoolMethodBoolean(const char* classPath, const char* method) {
    StaticMethod m(envFor(mVm), classPath, method, "()Z");
    if (!m.ok()) {
        return false;
    }
    const jboolean result = m.env->CallStaticBooleanMethod(m.classRef(), m.id);
    // After a throw the returned value means nothing, so the exception is checked before the
    // result is used and the answer becomes false.
    if (m.env->ExceptionCheck()) {
        m.clearThrown(classPath, method);
        return false;
    }
    return result == JNI_TRUE;
}

void JniBackend::callStaticVoidMethodWithString(const char* classPath, const char* method,
                                                const std::string& text) {
    StaticMethod m(envFor(mVm), classPath, method, "(Ljava/lang/String;)V");
    if (!m.ok()) {
        return;
    }
    // Held in a LocalRef so that the string is deleted after the call, on the early return too.
    LocalRef javaText(m.env, newJavaString(m.env, text));
    if (javaText.get() == nullptr) {
        m.env->ExceptionClear();  // out of memory in the VM: the call is dropped
        return;
    }
    m.env->CallStaticVoidMethod(m.classRef(), m.id, javaText.get());
    m.clearThrown(classPath, method);
}

void JniBackend::callStaticVoidMethodWithInt(const char* classPath, const char* method, int value) {
    StaticMethod m(envFor(mVm), classPath, method, "(I)V");
    if (!m.ok()) {
        return;
    }
    m.env->CallStaticVoidMethod(m.classRef(), m.id, static_cast<jint>(value));
    m.clearThrown(classPath, method);
}

void JniBackend::callStaticVoidMethodWithFloatInt(const char* classPath, const char* method,
                                                  float f, int value) {
    StaticMethod m(envFor(mVm), classPath, method, "(FI)V");
    if (!m.ok()) {
        return;
    }
    // The A form takes exact jvalues: no promotion of the float to double on the way.
    jvalue args[2];
    // The VM picks the union member by the signature, so the order and the members must follow
    // "(FI)V": the float first, then the int.
    args[0].f = static_cast<jfloat>(f);
    args[1].i = static_cast<jint>(value);
    m.env->CallStaticVoidMethodA(m.classRef(), m.id, args);
    m.clearThrown(classPath, method);
}

void JniBackend::callStaticVoidMethodWithIntAndInt(const char* classPath, const char* method, int a,
                                                   int b) {
    StaticMethod m(envFor(mVm), classPath, method, "(II)V");
    if (!m.ok()) {
        return;
    }
    m.env->CallStaticVoidMethod(m.classRef(), m.id, static_cast<jint>(a), static_cast<jint>(b));
    m.clearThrown(classPath, method);
}

// The class reference is needed only during registration; the binding itself stays with the loaded
// Java class.
bool registerAdsControllerNatives(JNIEnv* env) {
    LocalRef cls(env, env->FindClass(kAdsControllerClass));
    if (cls.get() == nullptr) {
        env->ExceptionClear();
        engine::log("GGBridge: no Java class %s; rewards and top-level queries stay unbound",
                    kAdsControllerClass);
        return false;
    }
    // The names and signatures must match the Java declarations exactly. The casts are there
    // because the JDK's jni.h declares these fields as plain char*. The count passed to
    // RegisterNatives below must equal the number of entries.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("rewardedVideoOnRedward"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(&nativeRewardedVideoOnRedward)},
        {const_cast<char*>("getTopLevel"), const_cast<char*>("()I"),
         reinterpret_cast<void*>(&nativeGetTopLevel)},
    };
    if (env->RegisterNatives(static_cast<jclass>(cls.get()), methods, 2) != JNI_OK) {
        env->ExceptionClear();
        engine::log(
            "GGBridge: %s lacks the native methods rewardedVideoOnRedward(II)V or "
            "getTopLevel()I",
            kAdsControllerClass);
        return false;
    }
    return true;
}

}  // namespace bridge
