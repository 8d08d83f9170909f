/*
 * Hands each event straight to the director singleton or, for background and foreground, to the
 * application. The only state is the name of a lost device. A loss ends the run through the same
 * end() as quit(), so that name is what tells the two apart afterwards.
 */
#include "GameSink.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"

namespace {

engine::Director& director()
{
    return engine::Director::instance();
}

} // namespace

void GameSink::touch(engine::TouchPhase phase, int finger, engine::Vec2 point) { director().queueTouch(phase, finger, point); }
void GameSink::back() { director().queueBackKey(); }
void GameSink::key(engine::Key key, bool pressed) { director().queueKey(key, pressed); }
void GameSink::pointer(engine::Vec2 point) { director().setPointer(point); }
// The game's points have y up.
void GameSink::stick(engine::Vec2 stick) { director().setStick({stick.x, -stick.y}); }
void GameSink::wheel(engine::Vec2 point, float lines) { director().queueWheel(point, lines); }
void GameSink::toggleFullscreen() { director().setFullscreen(!director().isFullscreen()); }
void GameSink::toggleStats() { director().setDisplayStats(!director().isDisplayingStats()); }
void GameSink::background() { m_app.applicationDidEnterBackground(); }
void GameSink::foreground() { m_app.applicationWillEnterForeground(); }
void GameSink::quit() { director().end(); }

void GameSink::deviceLost(const char* what)
{
    // Only the pointer is kept, so `what` must outlive the sink, as a string literal does.
    m_lost = what;
    director().end();
}
