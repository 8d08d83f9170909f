#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "utils/Rectangle.h"


/// The visible focus of keys and pads in menus: a frame around one button of the screen,
/// moved by the arrows or the d-pad to the nearest button that way, and pressed with a tap at
/// its centre, through the same touch path a finger takes.
class MenuFocus {
public:
    enum class Direction { Up, Down, Left, Right };
    /// The finger number of the touches that keys and pads make: apart from the mouse's 0 and
    /// the touch screen's 1 up.
    static constexpr int kFinger = 1000;
    /// Queues a touch of `kFinger` at a point in scene coordinates for the next frame.
    static void queueTouch(engine::TouchPhase phase, engine::Vec2 point);

    ~MenuFocus();

    /// Moves the focus (shows it on the first button when none has it); false when the screen
    /// has no button to focus.
    bool move(Direction direction);
    /// Taps the focused button, else the only button of the screen, else shows the focus on
    /// the first; false when there is no button.
    bool press();
    /// Keeps the frame on its button as things move, and drops it when the button went away.
    void follow();
    void clear();
    bool isShown() const { return m_focused != nullptr; }
    engine::Node* focused() const { return m_focused.get(); }

    /// The buttons a key can reach now: the top battle panel's, else the screen's, each with
    /// its box in scene coordinates; none in a battle in play.
    struct Target {
        engine::Node* node; // alive in the running scene
        engine::Rect box;
    };
    static std::vector<Target> targets();

private:
    void focus(const Target& target);
    std::optional<Target> current(const std::vector<Target>& targets) const;

    engine::Ref<engine::Node> m_focused;
    engine::Rect m_box; // of the focused button when last seen
    engine::Ref<Rectangle> m_frame;
};
