#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "WebHost.h"
#include "app/GameApplication.h"
#include "shell/StartupError.h"

// The game and its host outlive main: the browser calls the frames after main has returned.
int main(int argc, char** argv)
{
    const CommandLine commandLine = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (commandLine.action) {
    case CommandLine::Action::Help: std::fputs(CommandLine::usage().c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::printf("stonewatch %s\n", STONEWATCH_VERSION); return 0;
    case CommandLine::Action::Error: std::fprintf(stderr, "%s\n", commandLine.error.c_str()); return 2;
    case CommandLine::Action::Run: break;
    }
    try {
        const HostOptions& options = commandLine.options;
        LaunchOptions launch;
        launch.sound = !options.headless;
        launch.seed = options.seed;
        launch.autoplay = options.autoplay;
        launch.stages = options.stages.value_or(0);
        static auto app = std::make_unique<GameApplication>(launch);
        static WebHost host(options);
        return host.start(*app, [] { return app->step(); });
    } catch (const StartupError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.exitCode();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stonewatch: %s\n", error.what());
        return 1;
    }
}
