#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/TargetSet.h"
#include "engine/scene/Layer.h"
#include "shell/Button.h"
#include "shell/SceneDelegate.h"

/// Base of the game's full-screen layers that hold their own buttons (the battle and the
/// upgrade scenes). It offers each new touch to its touch areas in registration order, follows
/// the one that took it, and counts the touches in progress. It does not register for touches
/// itself: each subclass registers and calls these handlers from its own, claiming every touch
/// for which it called `touchBegan` so that the end reaches the base.
class Scene : public engine::Layer, public SceneDelegate {
public:
    bool init() override;

    /// The scene retains its touch areas; one registered twice is listed twice.
    void registerTouchArea(Button* button);
    void unregisterTouchArea(Button* button);
    void clearTouchAreas();
    const std::vector<engine::Ref<Button>>& getTouchAreas() const { return m_touchAreas; }
    void increaseTouches();
    bool isOneTouch() const;
    void resetTouches();
    int getTouchCount() const { return m_touchCount; }
    /// The touch area that took the current touch (null for none).
    Button* getPressedTouchArea() const { return m_pressedTouchArea; }
    void setPressedTouchArea(Button* button) { m_pressedTouchArea = button; }

    /// True when a touch area took the touch; a second finger is not offered to them.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    /// Resets the count only; the subclass cancels and clears the pressed touch area.
    void touchCancelled(engine::Touch* touch) override;

    /// Resumes exactly what the last deactivateDelegates() paused; nothing when nothing was.
    void activateDelegates() override;
    /// Pauses every scheduled callback and running action of the whole engine; a second call
    /// before the thaw adds what it paused to what is already saved.
    void deactivateDelegates() override;

    void cleanup() override;

protected:
    static void keepPaused(std::optional<engine::TargetSet>& saved, engine::TargetSet paused);

    std::vector<engine::Ref<Button>> m_touchAreas;
    std::optional<engine::TargetSet> m_pausedActions;
    std::optional<engine::TargetSet> m_pausedTargets;
    int m_touchCount = 0;
    Button* m_pressedTouchArea = nullptr; // alive as a child of the scene and a touch area
};
