// Entry point of the game as a shared library loaded by a Java host
// (System.loadLibrary("jellomere")): binds AdsController's native methods and sends the
// game's Java calls to this VM. Loading happens before the game's main loop starts, so
// nothing else of the game runs yet.
#include <jni.h>

#include <memory>

#include "engine/platform/FileUtils.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/StoredProgress.h"
#include "game/bridge/jni/JniBackend.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    // getTopLevel may be asked before the game has read its progress.
    GGBridge::setStoredProgressPath(bridge::defaultStoredProgressPath());
    bridge::registerAdsControllerNatives(static_cast<JNIEnv*>(env));
    GGBridge::setBackend(std::make_unique<bridge::JniBackend>(vm));
    return JNI_VERSION_1_6;
}
