#include "EventMapper.h"

using engine::TouchPhase;

EventMapper::EventMapper(HostEventSink& sink, engine::Size drawable, engine::Size window)
    : m_sink(sink), m_drawable(drawable),
      m_pixelsPerUnit(window.width > 0 && window.height > 0
                          ? engine::Vec2(drawable.width / window.width, drawable.height / window.height)
                          : engine::Vec2(1, 1))
{
}

void EventMapper::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            mouse(TouchPhase::Began, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) mouse(TouchPhase::Moved, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            mouse(TouchPhase::Ended, event.button.x, event.button.y);
        break;
    case SDL_FINGERDOWN: finger(TouchPhase::Began, event.tfinger); break;
    case SDL_FINGERMOTION: finger(TouchPhase::Moved, event.tfinger); break;
    case SDL_FINGERUP: finger(TouchPhase::Ended, event.tfinger); break;
    case SDL_KEYDOWN:
        if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            m_sink.back();
        break;
    case SDL_WINDOWEVENT: window(event.window); break;
    case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
    case SDL_QUIT: m_sink.quit(); break;
    // SDL reports the removal of opened devices only: this is the game's own output.
    case SDL_AUDIODEVICEREMOVED:
        if (!event.adevice.iscapture) m_sink.deviceLost("the audio device");
        break;
    default: break;
    }
}

void EventMapper::mouse(TouchPhase phase, int x, int y)
{
    // Moves count only while the button is held; a release without a press (the press went
    // to another window) is no touch.
    if (phase != TouchPhase::Began && !m_mouseDown) return;
    m_mouseDown = phase != TouchPhase::Ended;
    m_mousePoint = {float(x) * m_pixelsPerUnit.x, float(y) * m_pixelsPerUnit.y};
    m_sink.touch(phase, 0, m_mousePoint);
}

void EventMapper::finger(TouchPhase phase, const SDL_TouchFingerEvent& event)
{
    auto known = m_fingers.find(event.fingerId);
    if (phase == TouchPhase::Began && known == m_fingers.end())
        known = m_fingers.emplace(event.fingerId, Finger{m_nextFinger++, {}}).first;
    if (known == m_fingers.end()) return;
    // Finger positions come as fractions of the window.
    known->second.point = {event.x * m_drawable.width, event.y * m_drawable.height};
    const Finger finger = known->second;
    if (phase == TouchPhase::Ended) m_fingers.erase(known);
    m_sink.touch(phase, finger.number, finger.point);
}

void EventMapper::window(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false); break;
    default: break;
    }
}

void EventMapper::setBackground(bool background)
{
    if (background == m_background) return;
    m_background = background;
    // A finger held when the window goes away never gets its release.
    if (background) {
        if (m_mouseDown) m_sink.touch(TouchPhase::Cancelled, 0, m_mousePoint);
        for (const auto& [id, finger] : m_fingers) m_sink.touch(TouchPhase::Cancelled, finger.number, finger.point);
        m_mouseDown = false;
        m_fingers.clear();
        m_sink.background();
    } else {
        m_sink.foreground();
    }
}
