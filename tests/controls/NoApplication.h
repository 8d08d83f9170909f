#pragma once

#include "engine/runtime/Application.h"

/// An application that answers nothing: the host's events are seen through the director alone.
class NoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
