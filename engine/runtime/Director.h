#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/runtime/TouchDispatcher.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;

struct DirectorConfig {
    int width = 1280;
    int height = 720;
    bool headless = false;   // off-screen surface, no window, no audio device
    bool fullscreen = false;
    std::string title = "Stonewatch";
};

/// Time spent in the parts of the last frame, in milliseconds, and its draw calls.
struct FrameStats {
    double updateMs = 0;
    double batchMs = 0;
    double rasterMs = 0;
    int drawCalls = 0;
    int triangles = 0;
    double pixels = 0; // filled by triangles
};

/// Runs one scene at a time and the frame: deliver queued input, run the scheduler (timers,
/// then actions), draw, drain the autorelease pool.
class Director {
public:
    static Director& instance();

    /// Creates the window and renderer (or the off-screen target); false with `lastError()`.
    /// Calling it again with another size re-creates the target and empties the texture caches.
    bool init(const DirectorConfig& config);
    void shutdown();
    bool isInitialized() const;
    const std::string& lastError() const { return m_error; }
    bool isHeadless() const { return m_config.headless; }

    void runWithScene(Scene* scene);
    /// Replaces the running scene without a transition. The swap happens before the next
    /// frame's input, so the handler that asked for it finishes on the old scene.
    void replaceScene(Scene* scene);
    /// Drops the running scene (and a pending one) with clean-up; tests use it between cases.
    void popToNothing();
    Scene* getRunningScene() const { return m_running.get(); }

    /// Stops timers and actions; frames still run and draw.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    /// Stops drawing frames (the application is in the background).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    void setDisplayStats(bool show) { m_displayStats = show; }

    /// Size of what the renderer draws to, in pixels (engine points are pixels).
    Size getWinSize() const { return m_winSize; }
    /// The window's size as the desktop measures it (mouse positions); more or fewer units
    /// than `getWinSize()` on a high-DPI screen.
    Size getWindowUnits() const { return m_windowUnits; }
    float getContentScaleFactor() const { return 1.0f; }
    /// Window coordinates (y down) to scene coordinates (y up).
    Vec2 convertToGL(Vec2 screenPoint) const { return {screenPoint.x, m_winSize.height - screenPoint.y}; }

    /// Asks the application to end; the host's loop stops when `isEnding()`.
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }

    /// One frame of `dt` seconds.
    void stepFrame(float dt);
    /// Headless runs without a screenshot may skip drawing; the logic is the same.
    void setDrawingEnabled(bool enabled) { m_drawing = enabled; }
    /// Draws the running scene now and shows it, even while frames do not draw (the host shows
    /// the game's last word before the background, its pause panel, this way).
    void drawScene();
    /// Waits until every frame drawn so far is finished (an off-screen target may still be
    /// drawing the last one when a frame returns).
    void finishDrawing();
    /// Draws the running scene now and writes the picture as PNG.
    bool saveScreenshot(const std::string& pngPath);
    const FrameStats& lastFrameStats() const { return m_stats; }
    long long frameCount() const { return m_frames; }

    /// Input from the host, delivered at the start of the next frame. Points are window
    /// coordinates (y down).
    void queueTouch(TouchPhase phase, int finger, Vec2 windowPoint);
    void queueBackKey();

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    TouchDispatcher& getTouchDispatcher();
    KeypadDispatcher& getKeypadDispatcher();
    Renderer& getRenderer();

private:
    Director();
    ~Director();
    struct Impl;
    struct QueuedInput {
        bool back;
        TouchPhase phase;
        int finger;
        Vec2 point;
    };
    void deliverInput();
    void swapScene();
    // Display half (DirectorDisplay.cpp).
    bool openOffscreen();
    bool openWindow();
    void renderFrame();
    void present();

    std::unique_ptr<Impl> m_impl;
    DirectorConfig m_config;
    std::string m_error;
    Ref<Scene> m_running;
    Ref<Scene> m_next;
    std::vector<QueuedInput> m_input;
    Size m_winSize;
    Size m_windowUnits;
    FrameStats m_stats;
    double m_interval = 1.0 / 60;
    long long m_frames = 0;
    bool m_paused = false;
    bool m_animating = true;
    bool m_ending = false;
    bool m_drawing = true;
    bool m_displayStats = false;
};

} // namespace engine
