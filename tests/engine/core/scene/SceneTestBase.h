#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Director.h"

// Every test starts from a fresh director and leaves none behind.
class SceneTestBase : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::reset(); }
    void TearDown() override { engine::Director::reset(); }

    engine::Director* director() { return engine::Director::getInstance(); }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            director()->mainLoop(dt);
        }
    }
};
