/*
 * Feeds hand-made SDL events to an EventMapper and compares the calls it makes on its
 * HostEventSink with a list of expected lines. Small builder functions fill in the event fields a
 * case needs, and RecordingSink turns each call into text. The mapper remembers held fingers and
 * whether the window is away, so each case gets a new mapper and sink, and the order of its events
 * matters.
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

    void touch(TouchPhase phase, int finger, engine::Vec2 p) override
    {
        // Indexed by the phase's number, so the names must stay in the order of TouchPhase's
        // values.
        static const char* const names[] = {"began", "moved", "ended", "cancelled"};
        // The casts cut off fractions, so 10.9 would read as 10. The cases use points that come
        // out whole.
        calls.push_back(std::string(names[int(phase)]) + " " + std::to_string(finger) + " "
                        + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void back() override { calls.push_back("back"); }
    void background() override { calls.push_back("background"); }
    void foreground() override { calls.push_back("foreground"); }
    void quit() override { calls.push_back("quit"); }
    void deviceLost(const char* what) override { calls.push_back(std::string("lost ") + what); }
};

// SDL reports lost outputs and lost microphones with the same event type; iscapture is what tells
// them apart.
SDL_Event audioRemoved(bool capture)
{
    SDL_Event event{};
    event.type = SDL_AUDIODEVICEREMOVED;
    event.adevice.iscapture = capture ? 1 : 0;
    return event;
}

// SDL sets which to SDL_TOUCH_MOUSEID on mouse events it makes up from a touch; the default 0
// stands for an ordinary mouse.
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

SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's window
// coordinates. In an 800 by 600 window (0.5, 0.5) is 400,300.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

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

struct Script {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

TEST(EventMapper, DesktopEventsBecomeTheGamesInput)
{
    // The mouse is finger 0, and screen fingers count from 1 in the order they go down, whatever
    // SDL's id: 77 becomes 1 and 12 becomes 2. Mice made from touches are dropped, as the same
    // touch also arrives as a finger event. When the window goes away, held fingers are cancelled
    // at their last point before "background" is sent, and their later releases give nothing.
    const Script scripts[] = {
        {"the left button is finger 0 while held",
         {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), mouseMotion(30, 40),
          mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60), mouseMotion(70, 80)},
         {"began 0 10,20", "moved 0 30,40", "ended 0 50,60"}},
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
         {key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_AC_BACK), key(SDLK_SPACE)},
         {"back", "back"}},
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
        SCOPED_TRACE(script.name);
        RecordingSink sink;
        EventMapper mapper(sink, {800, 600}, {800, 600});
        for (const SDL_Event& event : script.events) mapper.handle(event);
        // Compares the whole list, so an extra, missing or misplaced call fails as well as a wrong
        // one.
        EXPECT_EQ(sink.calls, script.expected);
    }
}

TEST(EventMapper, PointsAreTheRenderersPixelsWhereTheWindowHasOtherUnits)
{
    struct Screen {
        const char* name;
        engine::Size drawable, window;
        std::vector<std::string> expected;
    };
    // Mouse points are scaled by drawable over window: 10,20 becomes 20,40 at 1600 by 1200 over
    // 800 by 600. Finger fractions multiply the drawable directly, so 0.5 of 1600 is 800. A window
    // of size zero must not be divided by; mouse points then pass unchanged.
    const Screen screens[] = {
        {"a high-DPI drawable has more pixels than the window", {1600, 1200}, {800, 600},
         {"began 0 20,40", "ended 0 200,300", "began 1 800,600", "cancelled 1 800,600", "background"}},
        {"a drawable with fewer pixels than the window", {400, 300}, {800, 600},
         {"began 0 5,10", "ended 0 50,75", "began 1 200,150", "cancelled 1 200,150", "background"}},
        {"a window not measured yet maps one to one", {800, 600}, {0, 0},
         {"began 0 10,20", "ended 0 100,150", "began 1 400,300", "cancelled 1 400,300", "background"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        RecordingSink sink;
        EventMapper mapper(sink, screen.drawable, screen.window);
        // The finger is still down when focus is lost, so the cancelled point must be in the
        // renderer's pixels too.
        for (const SDL_Event& event :
             {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 150),
              finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), window(SDL_WINDOWEVENT_FOCUS_LOST)})
            mapper.handle(event);
        EXPECT_EQ(sink.calls, screen.expected);
    }
}

} // namespace
