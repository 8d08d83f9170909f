/*
 * Feeds scripted SDL events through an EventMapper and compares the calls that reach its sink with
 * an expected list of text lines. Small helpers build zeroed SDL events with just the fields that
 * matter for their kind, and RecordingSink appends each callback to a list in order of arrival.
 * Every script gets a new sink and a new mapper, so a held button, a finger number or the
 * background state cannot leak into the next row. Whole lists are compared, so an extra, missing
 * or reordered call fails a row just as a wrong value does.
 */
#include "EventMapper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;

// Writes down every call as one short line.
class RecordingSink : public HostEventSink {
public:
    std::vector<std::string> calls;

    // Positions are cut to whole pixels, so scripts use fractions that land on whole ones: 0.25 of
    // a window 800 wide gives 200.
    void touch(TouchPhase phase, int finger, engine::Vec2 p) override
    {
        // Indexed by the number of the phase, so the order of the names has to follow the order of
        // the enumerators; a value above 3 would read past the end.
        static const char* const names[] = {"began", "moved", "ended", "cancelled"};
        calls.push_back(std::string(names[int(phase)]) + " " + std::to_string(finger) + " "
                        + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void back() override { calls.push_back("back"); }
    void key(engine::Key key, bool pressed) override
    {
        // The key is written as its number. The expected lines come from down() and up(), which
        // format it the same way, so the rows hold whatever the numbering is.
        calls.push_back(std::string(pressed ? "down " : "up ") + std::to_string(int(key)));
    }
    void pointer(engine::Vec2 p) override { calls.push_back("pointer " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); }
    void stick(engine::Vec2 s) override
    {
        // Multiplied by ten before the cut, so that one decimal survives: half a deflection prints
        // as 5, not 0. Full deflection must arrive as 1.0 to print as 10, since 0.99 would print
        // as 9.
        calls.push_back("stick " + std::to_string(int(s.x * 10)) + "," + std::to_string(int(s.y * 10)));
    }
    void wheel(engine::Vec2 p, float lines) override
    {
        calls.push_back("wheel " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " " + std::to_string(int(lines)));
    }
    void toggleFullscreen() override { calls.push_back("fullscreen"); }
    void toggleStats() override { calls.push_back("stats"); }
    void background() override { calls.push_back("background"); }
    void foreground() override { calls.push_back("foreground"); }
    void quit() override { calls.push_back("quit"); }
    void deviceLost(const char* what) override { calls.push_back(std::string("lost ") + what); }
};

// SDL reports a lost output and a lost microphone with the same event type; only `iscapture` tells
// them apart.
SDL_Event audioRemoved(bool capture)
{
    SDL_Event event{};
    event.type = SDL_AUDIODEVICEREMOVED;
    event.adevice.iscapture = capture ? 1 : 0;
    return event;
}

// `which` is the mouse's id. SDL_TOUCH_MOUSEID there marks a mouse event that SDL made out of a
// touch, which would otherwise count the same finger twice.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The event's own button state stays zero, so in a script a motion is a drag only because of the
// press that came before it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Touch positions are fractions of the window, as SDL delivers them, not pixels: (0.5, 0.5) is the
// middle. `id` is SDL's own number for the finger and may be any value.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// `repeat` marks the presses that the system sends while a key is held. `type` comes last so that
// keyUp() can reuse this function and plain presses can leave it out.
SDL_Event key(SDL_Keycode sym, bool repeat = false, Uint16 mods = KMOD_NONE, Uint32 type = SDL_KEYDOWN)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mods;
    e.key.repeat = repeat;
    return e;
}

SDL_Event keyUp(SDL_Keycode sym)
{
    return key(sym, false, KMOD_NONE, SDL_KEYUP);
}

// Fills both the precise and the whole-number field, so they agree for the whole lines used here.
// The sign is left alone for a flipped wheel; only `direction` says that it has to be turned
// round.
SDL_Event wheel(float lines, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = lines;
    e.wheel.y = int(lines);
    e.wheel.direction = direction;
    return e;
}

SDL_Event padButton(Uint32 type, Uint8 button)
{
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// `value` is the raw signed 16-bit reading, so the ends of a stick are -32768 and 32767, and a
// trigger runs from 0 to 32767.
SDL_Event padAxis(Uint8 axis, Sint16 value)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

std::string down(engine::Key k) { return "down " + std::to_string(int(k)); }
std::string up(engine::Key k) { return "up " + std::to_string(int(k)); }

// Window events share one SDL type; what happened is in the second field, `window.event`.
SDL_Event window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event plain(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

// One row: the events in the order they are handled, and the full list of calls they must cause.
// An empty `expected` asserts that the sink hears nothing at all.
struct Script {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

// Order within a row matters. A motion with the button held gives the pointer line first and then
// the move of finger 0. When the window goes away, held fingers are cancelled at their last
// position before "background" is reported, and their later releases give nothing, because those
// fingers have already ended.
TEST(EventMapper, DesktopEventsBecomeTheGamesInput)
{
    // Finger 0 belongs to the mouse, so screen fingers count from 1 in order of landing: ids 77
    // and 12 become 1 and 2. The trigger readings 10000, 20000, 12000 and 0 give one press and one
    // release, because only crossing half way (about 16384) counts. The stick reading 3000 falls
    // in the dead zone and is reported as 0,0. Losing focus and then being minimised is one
    // "background", as the second event changes nothing.
    const Script scripts[] = {
        {"the left button is finger 0 while held",
         {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), mouseMotion(30, 40),
          mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60), mouseMotion(70, 80)},
         {"pointer 5,5", "began 0 10,20", "pointer 30,40", "moved 0 30,40", "ended 0 50,60", "pointer 70,80"}},
        {"other buttons, a release without a press and mice made from touches are no fingers",
         {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1),
          mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)},
         {}},
        {"screen fingers get their own numbers and window pixels",
         {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 12, 0.25f, 0.f),
          finger(SDL_FINGERMOTION, 77, 1.f, 1.f), finger(SDL_FINGERUP, 12, 0.25f, 0.f),
          finger(SDL_FINGERUP, 77, 1.f, 1.f), finger(SDL_FINGERMOTION, 77, 0.f, 0.f)},
         {"began 1 400,300", "began 2 200,0", "moved 1 800,600", "ended 2 200,0", "ended 1 800,600"}},
        {"Escape and the back key, not their repeats",
         {key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_AC_BACK)},
         {"back", "back"}},
        {"the game's keys go down and up, without repeats; others are nothing",
         {key(SDLK_1), key(SDLK_1, true), keyUp(SDLK_1), key(SDLK_KP_2), key(SDLK_3), key(SDLK_SPACE), key(SDLK_p),
          key(SDLK_m), key(SDLK_RETURN), key(SDLK_UP), key(SDLK_DOWN), key(SDLK_LEFT), key(SDLK_RIGHT), key(SDLK_a),
          keyUp(SDLK_a)},
         {down(engine::Key::Digit1), up(engine::Key::Digit1), down(engine::Key::Digit2), down(engine::Key::Digit3),
          down(engine::Key::Space), down(engine::Key::P), down(engine::Key::M), down(engine::Key::Enter),
          down(engine::Key::Up), down(engine::Key::Down), down(engine::Key::Left), down(engine::Key::Right)}},
        {"the window's own keys: full screen, statistics, quit",
         {key(SDLK_F11), key(SDLK_RETURN, false, KMOD_LALT), key(SDLK_F3), key(SDLK_q), key(SDLK_q, false, KMOD_LCTRL)},
         {"fullscreen", "fullscreen", "stats", "quit"}},
        {"the wheel turns at the pointer, a flipped wheel the other way",
         {mouseMotion(40, 50), wheel(2), wheel(1, SDL_MOUSEWHEEL_FLIPPED), wheel(0)},
         {"pointer 40,50", "wheel 40,50 2", "wheel 40,50 -1"}},
        {"pad: buttons are keys, B is back, the stick has a dead zone, the trigger presses past half way",
         {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
          padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
          padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
          padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
          padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B),
          padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000), padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767),
          padAxis(SDL_CONTROLLER_AXIS_LEFTY, -16384), padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000),
          padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000), padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000),
          padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)},
         {down(engine::Key::PadA), up(engine::Key::PadA), down(engine::Key::PadX), down(engine::Key::PadY),
          down(engine::Key::PadStart), down(engine::Key::Left), "back", "stick 0,0", "stick 10,0", "stick 10,-5",
          down(engine::Key::PadTrigger), up(engine::Key::PadTrigger)}},
        {"minimised or unfocused is background once; restored is foreground",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_MOVED)},
         {"background", "foreground"}},
        {"fingers held when the window goes away are cancelled where they were",
         {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          window(SDL_WINDOWEVENT_MINIMIZED), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20),
          finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
         {"began 0 10,20", "began 1 400,300", "cancelled 0 10,20", "cancelled 1 400,300", "background"}},
        {"closing the window", {plain(SDL_QUIT)}, {"quit"}},
        {"the audio output goes, a microphone does not matter",
         {audioRemoved(false), audioRemoved(true)}, {"lost the audio device"}},
    };
    for (const Script& script : scripts) {
        // Puts the row's name into the message of a failure, which would otherwise point at the
        // same comparison for every row.
        SCOPED_TRACE(script.name);
        RecordingSink sink;
        // The window size turns touch fractions into pixels: (0.5, 0.5) of 800 x 600 is 400,300.
        EventMapper mapper(sink, {800, 600});
        for (const SDL_Event& event : script.events) mapper.handle(event);
        EXPECT_EQ(sink.calls, script.expected);
    }
}

} // namespace
