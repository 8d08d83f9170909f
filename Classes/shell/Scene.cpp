#include "shell/Scene.h"

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

bool Scene::init()
{
    if (!engine::Layer::init()) return false;
    m_touchCount = 0;
    m_touchAreas.clear();
    return true;
}

void Scene::registerTouchArea(Button* button)
{
    m_touchAreas.emplace_back(button);
}

void Scene::unregisterTouchArea(Button* button)
{
    std::erase_if(m_touchAreas, [button](const engine::Ref<Button>& area) { return area.get() == button; });
}

void Scene::clearTouchAreas()
{
    m_touchAreas.clear();
}

void Scene::increaseTouches()
{
    ++m_touchCount;
}

bool Scene::isOneTouch() const
{
    return m_touchCount == 1;
}

void Scene::resetTouches()
{
    m_touchCount = 0;
}

bool Scene::touchBegan(engine::Touch* touch)
{
    if (m_touchCount++ != 0) return false;
    // A copy: a button's down selector may register or unregister touch areas.
    const std::vector<engine::Ref<Button>> areas = m_touchAreas;
    for (Button* button : areas) {
        if (!button) return false;
        if (button->down(touch)) {
            m_pressedTouchArea = button;
            return true;
        }
    }
    return false;
}

void Scene::touchMoved(engine::Touch* touch)
{
    engine::Ref<Button> pressed = m_pressedTouchArea; // alive through its callback
    if (pressed && !pressed->containsPoint(touch->getLocation())) pressed->cancel(touch);
}

void Scene::touchEnded(engine::Touch* touch)
{
    m_touchCount = 0;
    engine::Ref<Button> pressed = m_pressedTouchArea; // alive through its callback
    if (!pressed) return;
    pressed->up(touch);
    m_pressedTouchArea = nullptr;
}

void Scene::touchCancelled(engine::Touch*)
{
    m_touchCount = 0;
}

void Scene::activateDelegates()
{
    engine::Director& director = engine::Director::instance();
    if (m_pausedTargets) {
        director.getScheduler().resumeTargets(*m_pausedTargets);
        m_pausedTargets.reset();
    }
    if (m_pausedActions) {
        director.getActionManager().resumeTargets(*m_pausedActions);
        m_pausedActions.reset();
    }
}

// A second freeze before a thaw adds to what is saved: replacing the saved sets would leave
// whatever the first freeze stopped paused for good.
void Scene::deactivateDelegates()
{
    engine::Director& director = engine::Director::instance();
    keepPaused(m_pausedTargets, director.getScheduler().pauseAllTargets());
    keepPaused(m_pausedActions, director.getActionManager().pauseAllRunningActions());
}

void Scene::keepPaused(std::optional<engine::TargetSet>& saved, engine::TargetSet paused)
{
    if (!saved) saved.emplace();
    saved->insert(saved->end(), paused.begin(), paused.end());
}

void Scene::cleanup()
{
    engine::Layer::cleanup();
    m_pressedTouchArea = nullptr;
    m_touchAreas.clear();
    // The saved sets hold the battle's own nodes; keeping them past the scene would leak it.
    m_pausedActions.reset();
    m_pausedTargets.reset();
}
