#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/TouchDispatcher.h"

namespace engine {

class ActionManager;
class Label;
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
    /// Draws frames per second, the frame's milliseconds and its draw calls in the lower-left
    /// corner, in the font `setStatsFont` named (nothing is drawn without one).
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayingStats() const { return m_displayStats; }
    void setStatsFont(const std::string& fontFile) { m_statsFont = fontFile; }

    /// The size the game lays itself out for, in points, fixed from `init()` on: a resized
    /// window or a high-DPI back buffer shows the same points scaled to fit, letterboxed.
    Size getWinSize() const { return m_winSize; }
    /// Toggles between the window and the whole desktop; false when the window cannot.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const { return m_fullscreen; }
    /// Where the window's corners and the game's points meet: the top-left of the drawn area
    /// and window units per point (tests and the host map clicks with it).
    struct Letterbox {
        Vec2 origin;
        float scale = 1;
    };
    Letterbox getLetterbox() const;
    float getContentScaleFactor() const { return 1.0f; }
    /// Window coordinates (y down) to scene coordinates (y up).
    Vec2 convertToGL(Vec2 screenPoint) const { return {screenPoint.x, m_winSize.height - screenPoint.y}; }

    /// Asks the application to end; the host's loop stops when `isEnding()`.
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }

    /// One frame of `dt` seconds; `draw` false runs the logic only (the steps of a faster game
    /// speed before the one that is shown).
    void stepFrame(float dt, bool draw = true);
    /// Headless runs without a screenshot may skip drawing; the logic is the same.
    void setDrawingEnabled(bool enabled) { m_drawing = enabled; }
    /// Draws the running scene now and shows it, even while frames do not draw (the host shows
    /// the game's last word before the background, its pause panel, this way).
    void drawScene();
    /// Waits until every frame drawn so far is finished (an off-screen target's frames are
    /// finished as they are presented; a window's may still be drawing).
    void finishDrawing();
    /// Draws the running scene now and writes the picture as PNG.
    bool saveScreenshot(const std::string& pngPath);
    const FrameStats& lastFrameStats() const { return m_stats; }
    long long frameCount() const { return m_frames; }

    /// Input from the host, delivered at the start of the next frame. Points are window
    /// coordinates (y down).
    void queueTouch(TouchPhase phase, int finger, Vec2 windowPoint);
    /// The back key goes first to the key delegates as `Key::Back`, then, unused, to the back
    /// key's delegates.
    void queueBackKey();
    void queueKey(Key key, bool pressed);
    /// The mouse wheel turned `lines` (positive: up) at a window point.
    void queueWheel(Vec2 windowPoint, float lines);
    /// The mouse pointer, in window coordinates, as it moves (with or without a button held).
    void setPointer(Vec2 windowPoint) { m_pointer = windowPoint; }
    /// In scene coordinates.
    Vec2 getPointer() const { return convertToGL(m_pointer); }
    /// A pad's stick, each axis from -1 to 1, y up; zero inside the dead zone.
    void setStick(Vec2 stick) { m_stick = stick; }
    Vec2 getStick() const { return m_stick; }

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
        enum class Kind { Touch, Back, Key, Wheel } kind;
        Key key;
        bool pressed;
        TouchPhase phase;
        int finger;
        Vec2 point;
        float lines;
    };
    void deliverInput();
    void swapScene();
    // Display half (DirectorDisplay.cpp).
    bool openOffscreen();
    bool openWindow();
    void renderFrame();
    void present();
    void drawStats(Renderer& renderer);

    std::unique_ptr<Impl> m_impl;
    DirectorConfig m_config;
    std::string m_error;
    Ref<Scene> m_running;
    Ref<Scene> m_next;
    std::vector<QueuedInput> m_input;
    Size m_winSize;
    Vec2 m_pointer;
    Vec2 m_stick;
    FrameStats m_stats;
    FrameStats m_shownStats; // of the last frame shown, for the statistics overlay
    std::string m_statsFont;
    Ref<Label> m_statsLabel;
    double m_lastDrawMs = 0;
    double m_statsShownMs = 0;
    double m_framesPerSecond = 0;
    double m_interval = 1.0 / 60;
    long long m_frames = 0;
    bool m_paused = false;
    bool m_animating = true;
    bool m_ending = false;
    bool m_drawing = true;
    bool m_displayStats = false;
    bool m_fullscreen = false;
};

} // namespace engine
