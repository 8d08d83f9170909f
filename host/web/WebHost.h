#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "KeptFolder.h"

namespace engine {
class Application;
}

/// The browser page around the game: resources at a fixed place of the page's file system,
/// progress in a folder kept in the browser's storage, and frames driven by the browser.
class WebHost {
public:
    /// Where the page puts the game's files and where it mounts the kept folder.
    static constexpr const char* kResources = "/resources";
    static constexpr const char* kData = "/data";

    explicit WebHost(HostOptions options);
    ~WebHost();

    /// Launches `app` and hands the frames to the browser, then returns at once: the page goes
    /// on calling `step` (one frame of 1/60 s; false once the game ends). A status other than
    /// 0 means the game could not start; bad input prints one line on standard error.
    int start(engine::Application& app, std::function<bool()> step);

private:
    struct Session;
    static void frame(void* host);
    void runFrame();
    /// The game frames due since the last browser frame; false once the game ends.
    bool runDueFrames();
    /// Headless: game frames for a slice of time, as fast as they go; false once the game ends.
    bool runSlice();
    bool stepOnce();
    void finish(int status);

    HostOptions m_options;
    std::unique_ptr<Session> m_session;
    std::optional<KeptFolder> m_kept;
};
