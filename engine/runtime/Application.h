#pragma once

namespace engine {

/// The game's application object; the host delivers the three application events to it.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    /// Runs the game's start-up; false when it cannot go on.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// The last call, once the frames have stopped (a quit, a signal, a lost device): the
    /// game keeps what it still has to keep.
    virtual void applicationWillTerminate() {}
};

} // namespace engine
