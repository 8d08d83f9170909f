#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopHost.h"
#include "shell/ExitStatus.h"
#include "app/GameApplication.h"
#include "shell/SaveState.h"
#include "shell/StartupError.h"

int main(int argc, char** argv)
{
    const CommandLine commandLine = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (commandLine.action) {
    case CommandLine::Action::Help: std::fputs(CommandLine::usage().c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::printf("stonewatch %s\n", STONEWATCH_VERSION); return 0;
    case CommandLine::Action::Error: std::fprintf(stderr, "%s\n", commandLine.error.c_str()); return ExitStatus::kBadInput;
    case CommandLine::Action::Run: break;
    }
    try {
        const HostOptions& options = commandLine.options;
        LaunchOptions launch;
        launch.sound = !options.headless;
        launch.seed = options.seed;
        launch.autoplay = options.autoplay;
        launch.stages = options.stages.value_or(0);
        launch.player = options.player;
        GameApplication app(launch);
        const int status = DesktopHost(options).run(app, [&app] { return app.step(); });
        if (!SaveState::isFailing()) return status;
        std::fprintf(stderr, "stonewatch: progress could not be saved: %s\n", SaveState::describe().c_str());
        return ExitStatus::kUnsavedProgress;
    } catch (const StartupError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.exitCode();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stonewatch: %s\n", error.what());
        return 1;
    }
}
