#pragma once

#include "engine/runtime/Application.h"

/// The application object the host starts: the start-up sequence, background and foreground.
class GameApplication : public engine::Application {
public:
    /// Sets up every manager in order and runs the first scene. A damaged database or
    /// definition file throws StartupError for the host to report.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
