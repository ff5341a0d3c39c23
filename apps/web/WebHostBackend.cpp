/*
 * Passes each bridge call to the page's method of the same name, or to the owned fallback when the
 * page has none. The overrides share one JavaScript helper, which picks the argument list by a
 * shape number; classPath reaches only the fallback. In the other direction, publishCallbacks puts
 * functions on window.jellomere that enter the exported C functions below, and these hand over to
 * GGBridge.
 */
#include "apps/web/WebHostBackend.h"

#include <emscripten.h>

#include "game/bridge/GGBridge.h"

// Each helper answers 0 when the page has no such host method (the caller then uses the
// fallback), 1 when the host method ran, and for queries 2 when it returned true.
// clang-format off
EM_JS(int, jm_host_call, (const char* method, int shape, const char* text, double f, int a, int b), {
    var host = window.jellomereHost;
    var name = UTF8ToString(method);
    if (!host || typeof host[name] !== 'function') return 0;
    try {
        var result;
        switch (shape) {
            case 0: result = host[name](); break;
            // Strict comparison: a host that returns 1, "true" or a Promise gives 1 here, which
            // the caller reads as false.
            case 1: return host[name]() === true ? 2 : 1;
            case 2: result = host[name](UTF8ToString(text)); break;
            case 3: result = host[name](a); break;
            case 4: result = host[name](f, a); break;
            case 5: result = host[name](a, b); break;
        }
        return 1;
    } catch (e) {
        console.warn('jellomere: window.jellomereHost.' + name + ' threw; taken as not done: ' + e);
        // Not 0, or the fallback would run as well, after a host method that may have done half
        // its work.
        return 1;
    }
});

// Keeps an existing window.jellomere object, since the frame statistics and the recording function
// are put on the same one.
EM_JS(void, jm_host_publish_callbacks, (), {
    var j = window.jellomere = window.jellomere || {};
    j.rewardedVideoOnRedward = function(unused, kind) {
        // "| 0" makes an integer of whatever the host passes: undefined becomes 0, "2" becomes 2.
        Module._jm_rewarded_video_on_redward(unused | 0, kind | 0);
    };
    j.getTopLevel = function() { return Module._jm_get_top_level(); };
});
// clang-format on

namespace {
// The values are the case numbers of the switch in jm_host_call, so change both together; a number
// without a case there calls nothing and still answers 1.
enum Shape { VOID = 0, BOOL = 1, STRING = 2, INT = 3, FLOAT_INT = 4, INT_INT = 5 };
}

extern "C" {
// The two native methods of the Java part, for the page's host object.
EMSCRIPTEN_KEEPALIVE void jm_rewarded_video_on_redward(int unused, int kind) {
    (void)unused;
    GGBridge::rewardedVideoOnRedward(kind);
}

EMSCRIPTEN_KEEPALIVE int jm_get_top_level() {
    return GGBridge::getTopLevel();
}
}

// The fallback must not be null: the methods use it unchecked.
WebHostBackend::WebHostBackend(std::unique_ptr<bridge::BridgeBackend> fallback)
    : mFallback(std::move(fallback)) {}

void WebHostBackend::publishCallbacks() {
    jm_host_publish_callbacks();
}

void WebHostBackend::callStaticVoidMethod(const char* classPath, const char* method) {
    if (jm_host_call(method, VOID, "", 0, 0, 0) == 0) {
        mFallback->callStaticVoidMethod(classPath, method);
    }
}

bool WebHostBackend::callStaticBoolMethodBoolean(const char* classPath, const char* method) {
    const int r = jm_host_call(method, BOOL, "", 0, 0, 0);
    // 0 means no host method, not a false answer: a host that returns false gives 1, and the
    // fallback is not asked.
    if (r == 0) {
        return mFallback->callStaticBoolMethodBoolean(classPath, method);
    }
    return r == 2;
}

void WebHostBackend::callStaticVoidMethodWithString(const char* classPath, const char* method,
                                                    const std::string& text) {
    if (jm_host_call(method, STRING, text.c_str(), 0, 0, 0) == 0) {
        mFallback->callStaticVoidMethodWithString(classPath, method, text);
    }
}

void WebHostBackend::callStaticVoidMethodWithInt(const char* classPath, const char* method,
                                                 int value) {
    if (jm_host_call(method, INT, "", 0, value, 0) == 0) {
        mFallback->callStaticVoidMethodWithInt(classPath, method, value);
    }
}

void WebHostBackend::callStaticVoidMethodWithFloatInt(const char* classPath, const char* method,
                                                      float f, int value) {
    // The int travels in slot a, and the host receives (f, value) in that order.
    if (jm_host_call(method, FLOAT_INT, "", f, value, 0) == 0) {
        mFallback->callStaticVoidMethodWithFloatInt(classPath, method, f, value);
    }
}

void WebHostBackend::callStaticVoidMethodWithIntAndInt(const char* classPath, const char* method,
                                                       int a, int b) {
    if (jm_host_call(method, INT_INT, "", 0, a, b) == 0) {
        mFallback->callStaticVoidMethodWithIntAndInt(classPath, method, a, b);
    }
}
