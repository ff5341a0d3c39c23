#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace actiontest {

constexpr float kFrame = 1.0f / 60;

// One update(t) call seen by a probe, with the frame it came in.
struct Sample {
    uint64_t frame;
    float t;
};

// An interval action that only records what it is told: the way game code derives its own
// motions, and a window on the exact t values an action receives.
class ProbeAction : public engine::ActionInterval {
public:
    static ProbeAction* create(float duration, std::shared_ptr<std::vector<Sample>> samples) {
        auto* probe = new ProbeAction();
        probe->initWithDuration(duration);
        probe->mSamples = std::move(samples);
        probe->autorelease();
        return probe;
    }
    ProbeAction* clone() const override { return create(mDuration, mSamples); }
    ProbeAction* reverse() const override { return create(mDuration, mSamples); }
    void update(float t) override {
        mSamples->push_back({engine::Director::getInstance()->getTotalFrames(), t});
    }

private:
    std::shared_ptr<std::vector<Sample>> mSamples;
};

inline std::shared_ptr<std::vector<Sample>> newSamples() {
    return std::make_shared<std::vector<Sample>>();
}

inline int countOnes(const std::vector<Sample>& samples) {
    int n = 0;
    for (const Sample& s : samples) {
        n += s.t == 1.0f ? 1 : 0;
    }
    return n;
}

// Collects engine log lines while alive.
class LogCapture {
public:
    LogCapture() {
        mPrevious = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(mPrevious); }
    std::vector<std::string> lines;

private:
    engine::LogSink mPrevious;
};

// A node that reports its destruction.
class TrackedNode : public engine::Node {
public:
    static TrackedNode* create(bool* destroyed) {
        auto* node = new TrackedNode();
        node->mDestroyed = destroyed;
        *destroyed = false;
        node->autorelease();
        return node;
    }
    ~TrackedNode() override { *mDestroyed = true; }

private:
    bool* mDestroyed = nullptr;
};

// A fresh director with a running scene; frames of 1/60 s.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0);
    }
    void TearDown() override { engine::Director::reset(); }

    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director->mainLoop(kFrame);
        }
    }
    // Frames stepped until `node` has no running action, or -1 after `limit` frames.
    int framesUntilIdle(engine::Node* node, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (node->getNumberOfRunningActions() == 0) {
                return i;
            }
        }
        return -1;
    }
    uint64_t frame() const { return director->getTotalFrames(); }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace actiontest
