/*
 * Turns each SDL event into calls on the sink, at once and in the order of arrival; nothing is
 * queued here. handle() picks the case and the private methods do the work. What is held between
 * events (mouse button, fingers, trigger, stick, background flag) lets each method drop a move or
 * release that has no start, and lets setBackground() close what is still held. The pads in m_pads
 * are owned here, from their opening to removal or the destructor.
 */
#include "EventMapper.h"

#include <cmath>
#include <optional>

using engine::Key;
using engine::TouchPhase;

namespace {

// Sint16 reaches one step further down than up, to -32768, so full deflection that way divides to
// just under -1 and stickAxis() has to clamp it.
constexpr float kAxisRange = 32767.0f;
constexpr float kStickDeadZone = 0.2f;
// The trigger counts as pressed past half way and as released below a quarter, so that a
// trigger resting near the middle does not flicker.
constexpr int kTriggerPress = 16384;
constexpr int kTriggerRelease = 8192;

// The keys the game hears; the window's own keys (F3, F11, Alt+Enter, Ctrl+Q) stay here.
std::optional<Key> gameKey(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_1: case SDLK_KP_1: return Key::Digit1;
    case SDLK_2: case SDLK_KP_2: return Key::Digit2;
    case SDLK_3: case SDLK_KP_3: return Key::Digit3;
    case SDLK_SPACE: return Key::Space;
    case SDLK_p: return Key::P;
    case SDLK_m: return Key::M;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return std::nullopt;
    }
}

// The D-pad gives the same keys as the arrow keys, so the sink cannot tell them apart. Button B is
// absent because padButton() takes it as the back key first.
std::optional<Key> padKey(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    default: return std::nullopt;
    }
}

// Values past the dead zone are not rescaled, so the output jumps from 0 to about 0.2: 6553 /
// 32767 = 0.19999 gives 0, while 6554 gives 0.20002. At the end of the range, -32768 gives
// -1.00003 and is clamped to -1.
float stickAxis(Sint16 value)
{
    const float axis = float(value) / kAxisRange;
    if (std::fabs(axis) < kStickDeadZone) return 0;
    return axis > 1 ? 1 : (axis < -1 ? -1 : axis);
}

bool isEnter(SDL_Keycode sym)
{
    return sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
}

} // namespace

// The sink is kept by reference and must outlive the mapper.
EventMapper::EventMapper(HostEventSink& sink, engine::Size points) : m_sink(sink), m_points(points) {}

// Has to run before SDL_Quit(), while the controller handles are still valid.
EventMapper::~EventMapper()
{
    for (const auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
}

void EventMapper::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. The finger events
        // report those touches already, so without this test one touch would arrive twice, as
        // finger 0 and under its own number.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            mouse(TouchPhase::Began, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // The pointer follows the mouse whether or not a button is held; mouse() below drops the
        // move unless it is a drag.
        m_pointer = {float(event.motion.x), float(event.motion.y)};
        m_sink.pointer(m_pointer);
        mouse(TouchPhase::Moved, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            mouse(TouchPhase::Ended, event.button.x, event.button.y);
        break;
    case SDL_MOUSEWHEEL: {
        // At the pointer as the last motion left it: motions come in the game's points.
        const float lines = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
        // A flipped wheel has its sign turned back, so 1.5 counts as -1.5. A purely sideways
        // scroll has no vertical part and sends nothing.
        if (lines != 0) m_sink.wheel(m_pointer, lines);
        break;
    }
    case SDL_FINGERDOWN: finger(TouchPhase::Began, event.tfinger); break;
    case SDL_FINGERMOTION: finger(TouchPhase::Moved, event.tfinger); break;
    case SDL_FINGERUP: finger(TouchPhase::Ended, event.tfinger); break;
    case SDL_KEYDOWN: keyDown(event.key); break;
    case SDL_KEYUP: keyUp(event.key); break;
    // `which` is a device index in this event but an instance id in the removal event, so the map
    // is keyed by the instance id asked from the opened pad. A pad that cannot be opened is left
    // out.
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
            m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto known = m_pads.find(event.cdevice.which); known != m_pads.end()) {
            SDL_GameControllerClose(known->second);
            m_pads.erase(known);
            // A pad pulled out mid-press leaves nothing held.
            if (m_triggerDown) m_sink.key(Key::PadTrigger, false);
            // Stick and trigger state is one set for all pads, so the removal of any opened pad
            // resets it. The sink is told of the centred stick here because the removed pad sends
            // no more axis events.
            m_triggerDown = false;
            m_stick = {};
            m_sink.stick(m_stick);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN: padButton(event.cbutton, true); break;
    case SDL_CONTROLLERBUTTONUP: padButton(event.cbutton, false); break;
    case SDL_CONTROLLERAXISMOTION: padAxis(event.caxis); break;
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

void EventMapper::keyDown(const SDL_KeyboardEvent& event)
{
    // Auto-repeat is dropped, so a held key is one press and a held F11 toggles once.
    if (event.repeat) return;
    const SDL_Keycode sym = event.keysym.sym;
    const Uint16 mods = event.keysym.mod;
    // The window's own keys are tested before gameKey(); otherwise Alt+Enter would reach the game
    // as Enter.
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) m_sink.back();
    else if (sym == SDLK_F11 || (isEnter(sym) && (mods & KMOD_ALT))) m_sink.toggleFullscreen();
    else if (sym == SDLK_F3) m_sink.toggleStats();
    else if (sym == SDLK_q && (mods & KMOD_CTRL)) m_sink.quit();
    else if (const auto key = gameKey(sym)) m_sink.key(*key, true);
}

// Modifiers are not looked at here, so after Alt+Enter the sink gets a release of Enter with no
// press before it.
void EventMapper::keyUp(const SDL_KeyboardEvent& event)
{
    if (const auto key = gameKey(event.keysym.sym)) m_sink.key(*key, false);
}

void EventMapper::padButton(const SDL_ControllerButtonEvent& event, bool pressed)
{
    if (event.button == SDL_CONTROLLER_BUTTON_B) {
        // Back acts on the press; the release of B is swallowed.
        if (pressed) m_sink.back();
        return;
    }
    if (const auto key = padKey(event.button)) m_sink.key(*key, pressed);
}

void EventMapper::padAxis(const SDL_ControllerAxisEvent& event)
{
    switch (event.axis) {
    // SDL reports one axis at a time, so the other keeps its last value and the sink gets the
    // pair.
    case SDL_CONTROLLER_AXIS_LEFTX: m_stick.x = stickAxis(event.value); m_sink.stick(m_stick); break;
    case SDL_CONTROLLER_AXIS_LEFTY: m_stick.y = stickAxis(event.value); m_sink.stick(m_stick); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        // m_triggerDown makes the two thresholds into one press and one release: the values 17000,
        // 10000, 8000 give a press, nothing, then a release.
        if (!m_triggerDown && event.value >= kTriggerPress) {
            m_triggerDown = true;
            m_sink.key(Key::PadTrigger, true);
        } else if (m_triggerDown && event.value < kTriggerRelease) {
            m_triggerDown = false;
            m_sink.key(Key::PadTrigger, false);
        }
        break;
    default: break;
    }
}

void EventMapper::mouse(TouchPhase phase, int x, int y)
{
    // Moves count only while the button is held; a release without a press (the press went
    // to another window) is no touch.
    if (phase != TouchPhase::Began && !m_mouseDown) return;
    // Set only after the test above, which would otherwise drop the release itself.
    m_mouseDown = phase != TouchPhase::Ended;
    m_mousePoint = {float(x), float(y)};
    m_sink.touch(phase, 0, m_mousePoint);
}

// Numbers count up and are not reused, and 0 stays with the mouse. A move or release of an unknown
// finger, such as one cancelled by setBackground(), is ignored until that finger goes down anew.
void EventMapper::finger(TouchPhase phase, const SDL_TouchFingerEvent& event)
{
    auto known = m_fingers.find(event.fingerId);
    if (phase == TouchPhase::Began && known == m_fingers.end())
        known = m_fingers.emplace(event.fingerId, Finger{m_nextFinger++, {}}).first;
    if (known == m_fingers.end()) return;
    // SDL gives fractions of the window: with 800 x 480 points, (0.5, 0.25) becomes (400, 120).
    known->second.point = {event.x * m_points.width, event.y * m_points.height};
    // Copied because the erase below invalidates `known`.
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
    // Minimising can bring both a minimise and a focus loss; only the first passes, so the sink
    // sees background and foreground strictly in turn.
    if (background == m_background) return;
    m_background = background;
    // A finger held when the window goes away never gets its release.
    if (background) {
        // The cancels go out before background(), while the last points are still known. Clearing
        // the state afterwards makes a late release find nothing held.
        if (m_mouseDown) m_sink.touch(TouchPhase::Cancelled, 0, m_mousePoint);
        for (const auto& [id, finger] : m_fingers) m_sink.touch(TouchPhase::Cancelled, finger.number, finger.point);
        m_mouseDown = false;
        m_fingers.clear();
        m_sink.background();
    } else {
        m_sink.foreground();
    }
}
