#pragma once

#include <map>

#include <SDL_events.h>

#include "engine/core/Geometry.h"
#include "engine/runtime/TouchDispatcher.h"

/// Where the desktop's events go: fingers in window pixels (y down), the back key, the
/// application going to the background and coming back, the end of the program, and the loss
/// of a device the game cannot go on without.
class HostEventSink {
public:
    virtual ~HostEventSink() = default;
    virtual void touch(engine::TouchPhase phase, int finger, engine::Vec2 windowPoint) = 0;
    virtual void back() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void quit() = 0;
    /// `what` names the device, such as "the audio device".
    virtual void deviceLost(const char* what) = 0;
};

/// Turns SDL events into the game's input: the left mouse button is finger 0, each touch
/// screen finger gets its own number from 1 up, Escape and the back key are the back key,
/// a minimised or unfocused window is in the background.
class EventMapper {
public:
    /// `drawable` is what the renderer draws to, in pixels; `window` the window's size in the
    /// desktop's units, which mouse positions use (they differ on a high-DPI screen).
    EventMapper(HostEventSink& sink, engine::Size drawable, engine::Size window);

    void handle(const SDL_Event& event);

private:
    void mouse(engine::TouchPhase phase, int x, int y);
    void finger(engine::TouchPhase phase, const SDL_TouchFingerEvent& event);
    void window(const SDL_WindowEvent& event);
    void setBackground(bool background);

    HostEventSink& m_sink;
    engine::Size m_drawable;
    engine::Vec2 m_pixelsPerUnit;
    struct Finger {
        int number;
        engine::Vec2 point; // last known, for the cancel
    };
    bool m_mouseDown = false;
    engine::Vec2 m_mousePoint;
    std::map<SDL_FingerID, Finger> m_fingers;
    int m_nextFinger = 1;
    bool m_background = false;
};
