#pragma once

#include "EventMapper.h"

namespace engine {
class Application;
}

/// Forwards the desktop's events to the director and the application: touches, keys, the
/// wheel and the back key are queued for the next frame, the pointer and the stick are kept
/// as they move, the window's own keys act at once.
class GameSink : public HostEventSink {
public:
    explicit GameSink(engine::Application& app) : m_app(app) {}
    /// The device whose loss ended the run, or null.
    const char* lostDevice() const { return m_lost; }

    void touch(engine::TouchPhase phase, int finger, engine::Vec2 point) override;
    void back() override;
    void key(engine::Key key, bool pressed) override;
    void pointer(engine::Vec2 point) override;
    void stick(engine::Vec2 stick) override;
    void wheel(engine::Vec2 point, float lines) override;
    void toggleFullscreen() override;
    void toggleStats() override;
    void background() override;
    void foreground() override;
    void quit() override;
    void deviceLost(const char* what) override;

private:
    engine::Application& m_app;
    const char* m_lost = nullptr;
};
