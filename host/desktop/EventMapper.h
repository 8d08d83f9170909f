#pragma once

#include <map>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "engine/core/Geometry.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/TouchDispatcher.h"

/// Where the desktop's events go: fingers and the pointer in the game's points (y down), keys,
/// the pad's stick, the wheel, the window's own keys, the application going to the background
/// and coming back, the end of the program, and the loss of a device the game cannot go on
/// without.
class HostEventSink {
public:
    virtual ~HostEventSink() = default;
    virtual void touch(engine::TouchPhase phase, int finger, engine::Vec2 windowPoint) = 0;
    virtual void back() = 0;
    virtual void key(engine::Key key, bool pressed) = 0;
    virtual void pointer(engine::Vec2 windowPoint) = 0;
    /// Each axis from -1 to 1, y down as the pad reports it; zero inside the dead zone.
    virtual void stick(engine::Vec2 stick) = 0;
    /// `lines` up (positive) or down at the pointer.
    virtual void wheel(engine::Vec2 windowPoint, float lines) = 0;
    virtual void toggleFullscreen() = 0;
    virtual void toggleStats() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void quit() = 0;
    /// `what` names the device, such as "the audio device".
    virtual void deviceLost(const char* what) = 0;
};

/// Turns SDL events into the game's input: the left mouse button is finger 0, each touch
/// screen finger gets its own number from 1 up, Escape, the back key and pad B are the back key,
/// the game's keys and pad buttons are keys, F11 and Alt+Enter toggle full screen, F3 the
/// statistics, Ctrl+Q quits; a minimised or unfocused window is in the background. Pads are
/// opened as they are plugged in and closed as they go.
class EventMapper {
public:
    /// `points` is the size the game is laid out for. SDL already maps mouse positions into
    /// those points (letterbox and high-DPI included) and fingers into fractions of them.
    EventMapper(HostEventSink& sink, engine::Size points);
    ~EventMapper();
    EventMapper(const EventMapper&) = delete;
    EventMapper& operator=(const EventMapper&) = delete;

    void handle(const SDL_Event& event);
    int padCount() const { return int(m_pads.size()); }

private:
    void mouse(engine::TouchPhase phase, int x, int y);
    void finger(engine::TouchPhase phase, const SDL_TouchFingerEvent& event);
    void keyDown(const SDL_KeyboardEvent& event);
    void keyUp(const SDL_KeyboardEvent& event);
    void padButton(const SDL_ControllerButtonEvent& event, bool pressed);
    void padAxis(const SDL_ControllerAxisEvent& event);
    void window(const SDL_WindowEvent& event);
    void setBackground(bool background);

    HostEventSink& m_sink;
    engine::Size m_points;
    struct Finger {
        int number;
        engine::Vec2 point; // last known, for the cancel
    };
    bool m_mouseDown = false;
    engine::Vec2 m_mousePoint;
    engine::Vec2 m_pointer; // where the mouse last moved, held or not
    std::map<SDL_FingerID, Finger> m_fingers;
    int m_nextFinger = 1;
    bool m_background = false;
    std::map<SDL_JoystickID, SDL_GameController*> m_pads; // opened here, closed here
    engine::Vec2 m_stick;
    bool m_triggerDown = false;
};
