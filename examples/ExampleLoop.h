#pragma once

// The few lines every example shares: a window (or, with --headless, an off-screen surface),
// the game's pictures as resources, the mouse as a finger, and one frame every 1/60 s until
// the window closes (or --frames N have run; --screenshot FILE.png keeps the last one).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Object.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"

namespace example {

struct Options {
    bool headless = false;
    long frames = -1; // run until the window closes
    std::string screenshot;
};

inline Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) options.headless = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) options.frames = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) options.screenshot = argv[++i];
    }
    return options;
}

/// Runs `makeScene()` as the only scene; the exit status of the example.
template <typename MakeScene>
int run(int argc, char** argv, const char* title, MakeScene makeScene)
{
    const Options options = parse(argc, argv);
    engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
    engine::Director& director = engine::Director::instance();
    engine::DirectorConfig config;
    config.width = 960;
    config.height = 540;
    config.headless = options.headless;
    config.title = title;
    if (!director.init(config)) {
        std::fprintf(stderr, "%s: %s\n", title, director.lastError().c_str());
        return 1;
    }
    director.runWithScene(makeScene());
    bool fingerDown = false;
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) {
            const engine::Vec2 at(float(event.button.x), float(event.button.y));
            if (event.type == SDL_QUIT) quit = true;
            if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
                fingerDown = true;
                director.queueTouch(engine::TouchPhase::Began, 0, at);
            } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
                fingerDown = false;
                director.queueTouch(engine::TouchPhase::Ended, 0, at);
            } else if (event.type == SDL_MOUSEMOTION && fingerDown) {
                director.queueTouch(engine::TouchPhase::Moved, 0, {float(event.motion.x), float(event.motion.y)});
            }
        }
        if (quit) break;
        director.stepFrame(1.0f / 60);
        if (!options.headless) SDL_Delay(16);
    }
    int status = 0;
    if (!options.screenshot.empty() && !director.saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "%s: %s\n", title, director.lastError().c_str());
        status = 1;
    }
    director.popToNothing();
    engine::AutoreleasePool::drain();
    director.shutdown();
    SDL_Quit();
    return status;
}

} // namespace example
