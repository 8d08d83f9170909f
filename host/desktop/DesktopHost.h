#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "CommandLine.h"

namespace engine {
class Application;
}

/// The desktop program around the game: finds the resources and the data folder, offers the
/// host methods, opens the window (or the off-screen target) and runs the frames.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options) : m_options(std::move(options)) {}

    /// Launches `app` and calls `step` once per frame (one frame of 1/60 s; false once the
    /// game ends) until then, SIGTERM, SIGINT or SIGHUP, or the loss of a device; the exit
    /// status. Bad input prints one line on standard error; an exception of the game's start-up
    /// passes through to the caller.
    int run(engine::Application& app, const std::function<bool()>& step);

private:
    /// "" or the line to print; fills the folders.
    std::string locateFolders();
    std::string prepareData();
    /// False when the application refused to start.
    bool runFrames(engine::Application& app, const std::function<bool()>& step);

    HostOptions m_options;
    std::filesystem::path m_resources;
    std::filesystem::path m_data;
    /// The device whose loss ended the frames, or "".
    std::string m_lostDevice;
};
