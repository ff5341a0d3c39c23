/*
 * Sets up the shared Director and starts the demo scene on it. Design size and frame interval are
 * set before the scene is created. Going to the background pauses both the director and the music,
 * and coming back resumes both.
 */
#include "apps/common/demo/DemoApplication.h"

#include "apps/common/demo/DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace demo {

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(768, 1356, engine::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.0f / 60);
    DemoScene* scene = DemoScene::create(mSeed);
    // Returning here keeps a null scene from reaching the director.
    if (!scene) {
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

}  // namespace demo
