/*
 * Checks that LifeCycle passes on only real changes between front and background, however often
 * the window reports them, and that an Application registers itself as the instance for as long as
 * it lives.
 */
#include "apps/common/LifeCycle.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"

namespace {

// Writes one letter per handler call, so a single string shows both the number of calls and their
// order.
class Recorder : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls += "B"; }
    void applicationWillEnterForeground() override { calls += "F"; }
    std::string calls;
};

// The life starts in front. Of the six calls only the second, fourth and sixth change the state,
// which gives "BFB".
TEST(LifeCycle, HandlersAlternateWhateverTheWindowSays) {
    Recorder app;
    LifeCycle life(&app);
    life.enterForeground();  // already in front: nothing
    life.enterBackground();  // minimised
    life.enterBackground();  // and lost focus too
    life.enterForeground();  // restored
    life.enterForeground();  // and focused
    life.enterBackground();
    EXPECT_EQ(app.calls, "BFB");
    EXPECT_TRUE(life.isInBackground());
}

TEST(Application, TheNewestObjectIsTheInstanceUntilItGoes) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        Recorder first;
        EXPECT_EQ(engine::Application::getInstance(), &first);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
