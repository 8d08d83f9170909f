// The logic half of a frame under a battle's load: nodes walking by timed actions, per-frame
// callbacks, and shots that are made, flown and removed every frame. Drawing is off, so the
// figures are input, timers, actions and the pool's drain only.
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

Scene* startScene()
{
    Director& director = Director::instance();
    director.setDrawingEnabled(false);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    director.stepFrame(kFrame);
    return scene;
}

void stopScene()
{
    Director::instance().popToNothing();
    AutoreleasePool::drain();
}

// Walkers pace back and forth for ever, one in four with a per-frame callback too.
void walkers(benchmark::State& state)
{
    Scene* scene = startScene();
    for (int i = 0; i < state.range(0); ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, {40, 0}), MoveBy::create(0.5f, {-40, 0})})));
        if (i % 4 == 0) node->schedule("think", [](float) {});
    }
    for (auto _ : state) Director::instance().stepFrame(kFrame);
    state.counters["nodes"] = double(state.range(0));
    stopScene();
}
BENCHMARK(walkers)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// Every frame some shots start a half-second flight that removes them at its end.
void shots(benchmark::State& state)
{
    Scene* scene = startScene();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            Node* shot = Node::create();
            scene->addChild(shot);
            shot->runAction(Sequence::create({MoveBy::create(0.5f, {300, 0}), RemoveSelf::create()}));
        }
        Director::instance().stepFrame(kFrame);
    }
    state.counters["shots per frame"] = double(state.range(0));
    stopScene();
}
BENCHMARK(shots)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
