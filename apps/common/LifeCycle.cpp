/*
 * Keeps one flag, flipped before the application is told; an event that matches the flag is
 * dropped, and without an application only the call is skipped.
 */
#include "apps/common/LifeCycle.h"

#include "engine/platform/Application.h"

void LifeCycle::enterBackground() {
    if (mBackground) {
        return;
    }
    mBackground = true;
    if (mApplication) {
        mApplication->applicationDidEnterBackground();
    }
}

void LifeCycle::enterForeground() {
    if (!mBackground) {
        return;
    }
    mBackground = false;
    if (mApplication) {
        mApplication->applicationWillEnterForeground();
    }
}
