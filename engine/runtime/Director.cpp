// The director's logic half: the frame, the running scene, input and the shared services.
#include "engine/runtime/Director.h"

#include <chrono>

#include "engine/action/ActionManager.h"
#include "engine/core/Allocator.h"
#include "engine/core/Object.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// What a frame may spend handing pictures decoded ahead to the renderer, from its start.
constexpr std::chrono::milliseconds kUploadBudget{4};

struct Services {
    Services() { scheduler.setActionManager(&actions); }
    Scheduler scheduler;
    ActionManager actions;
    TouchDispatcher touches;
    KeypadDispatcher keypad;
};

// Never destroyed: nodes released during the process's exit still unschedule themselves.
Services& services()
{
    static Services* const shared = new Services();
    return *shared;
}

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Takes the scene out of the tree's life: it hears no input and its timers and actions stop.
void retire(Scene* scene)
{
    scene->onExit();
    scene->cleanup();
}

} // namespace

Director& Director::instance()
{
    static Director director;
    return director;
}

Scheduler& Director::getScheduler() { return services().scheduler; }
ActionManager& Director::getActionManager() { return services().actions; }
TouchDispatcher& Director::getTouchDispatcher() { return services().touches; }
KeypadDispatcher& Director::getKeypadDispatcher() { return services().keypad; }

void Director::runWithScene(Scene* scene)
{
    // The first scene starts at once, so that it can take input before the first frame.
    replaceScene(scene);
    if (!m_running) swapScene();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene || scene == m_running.get()) return;
    m_next = scene;
}

void Director::popToNothing()
{
    m_next = nullptr;
    m_input.clear();
    m_ending = false;
    getTouchDispatcher().cancelAll();
    if (!m_running) return;
    Ref<Scene> old = m_running;
    m_running = nullptr;
    retire(old.get());
}

void Director::pause()
{
    m_paused = true;
    getScheduler().setTimeStopped(true);
}

void Director::resume()
{
    m_paused = false;
    getScheduler().setTimeStopped(false);
}

void Director::queueTouch(TouchPhase phase, int finger, Vec2 windowPoint)
{
    m_input.push_back({QueuedInput::Kind::Touch, Key::Back, false, phase, finger, windowPoint, 0});
}

void Director::queueBackKey()
{
    m_input.push_back({QueuedInput::Kind::Back, Key::Back, true, TouchPhase::Began, 0, {}, 0});
}

void Director::queueKey(Key key, bool pressed)
{
    m_input.push_back({QueuedInput::Kind::Key, key, pressed, TouchPhase::Began, 0, {}, 0});
}

void Director::queueWheel(Vec2 windowPoint, float lines)
{
    m_input.push_back({QueuedInput::Kind::Wheel, Key::Back, false, TouchPhase::Began, 0, windowPoint, lines});
}

void Director::stepFrame(float dt, bool draw)
{
    const double start = nowMs();
    const auto frameStart = std::chrono::steady_clock::now();
    swapScene();
    deliverInput();
    getScheduler().update(dt);
    // Frames with time to spare move pictures asked for ahead into video memory.
    TextureCache::instance().uploadDecoded(frameStart + kUploadBudget);
    m_stats = FrameStats();
    m_stats.updateMs = nowMs() - start;
    if (draw && m_animating && m_drawing) drawScene();
    AutoreleasePool::drain();
    ++m_frames;
}

void Director::swapScene()
{
    if (!m_next) return;
    Ref<Scene> old = std::move(m_running);
    Ref<Scene> next = std::move(m_next); // moving leaves both empty
    if (old) retire(old.get());
    m_running = next;
    m_running->onEnter();
    m_running->onEnterTransitionDidFinish();
    releaseFreeMemory();
}

void Director::deliverInput()
{
    // A handler may queue more input (a scripted player does); it waits for the next frame.
    std::vector<QueuedInput> input;
    input.swap(m_input);
    for (const QueuedInput& event : input) {
        switch (event.kind) {
        case QueuedInput::Kind::Touch:
            getTouchDispatcher().dispatch(event.phase, event.finger, convertToGL(event.point));
            break;
        case QueuedInput::Kind::Back:
            if (!getKeypadDispatcher().dispatchKey(Key::Back, true)) getKeypadDispatcher().dispatchBack();
            break;
        case QueuedInput::Kind::Key: getKeypadDispatcher().dispatchKey(event.key, event.pressed); break;
        case QueuedInput::Kind::Wheel: getTouchDispatcher().dispatchWheel(convertToGL(event.point), event.lines); break;
        }
    }
}

} // namespace engine
