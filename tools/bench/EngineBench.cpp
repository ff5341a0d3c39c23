// The cost of one frame of the engine with a board's worth of animated nodes.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "tools/bench/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kNodes = 1000;
constexpr float kFrame = 1.0f / 60;

// A scene of `kNodes` nodes, each looping a move, a scale, a fade and a pause; the nodes
// start at different points of their loops so that every kind of step happens each frame.
Scene* buildScene() {
    Scene* scene = Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 40) * 18, static_cast<float>(i / 40) * 50);
        scene->addChild(node);
        node->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.25f, Vec2(10, 0)), ScaleTo::create(0.2f, (i % 2) ? 1.2f : 0.8f),
            FadeTo::create(0.15f, static_cast<uint8_t>(100 + i % 100)),
            DelayTime::create(0.1f + 0.001f * static_cast<float>(i % 50)))));
    }
    return scene;
}

// One measured step, kept out of line so that callgrind can count it alone:
//   valgrind --tool=callgrind --toggle-collect='*measuredStep*' jellomere-bench ...
// The barrier after the call keeps it a call: as a tail jump, callgrind would not see this
// function return and would count the frames around the measured ones too.
__attribute__((noinline)) void measuredStep(Director* director) {
    director->mainLoop(kFrame);
    benchmark::ClobberMemory();
}

void runFrames(benchmark::State& state, Renderer* renderer) {
    Director::reset();
    Director* director = Director::getInstance();
    director->setRenderer(renderer);
    director->runWithScene(buildScene());
    director->mainLoop(0);
    // Spread the loops out before measuring.
    for (int i = 0; i < 120; ++i) {
        director->mainLoop(kFrame);
    }
    const uint64_t before = allocations::count();
    uint64_t steps = 0;
    for (auto _ : state) {
        measuredStep(director);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        steps == 0 ? 0 : static_cast<double>(allocations::count() - before) / steps;
    state.counters["nodes"] = kNodes;
    state.counters["actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    director->setRenderer(nullptr);
    Director::reset();
}

void BM_MainLoop1000Nodes(benchmark::State& state) {
    runFrames(state, nullptr);
}
BENCHMARK(BM_MainLoop1000Nodes)->Unit(benchmark::kMicrosecond);

// The same step a fixed number of times, for instruction counts: how many steps the timed
// benchmark takes depends on the speed, and which motions run in a frame on how many frames
// have run, so only a fixed count compares two builds exactly.
void BM_MainLoop1000NodesCounted(benchmark::State& state) {
    runFrames(state, nullptr);
}
BENCHMARK(BM_MainLoop1000NodesCounted)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The same frame with the headless renderer visiting the scene graph.
void BM_MainLoop1000NodesDrawn(benchmark::State& state) {
    RecordingRenderer renderer;
    runFrames(state, &renderer);
}
BENCHMARK(BM_MainLoop1000NodesDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
