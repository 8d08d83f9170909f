/*
 * Turns the command line into an exit status: help, version and errors are answered here, and
 * otherwise the options are split into host and launch options and handed to `run`. Exceptions
 * from `run` end here as one line on standard error.
 */
#include "HostMain.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "shell/ExitStatus.h"
#include "shell/StartupError.h"

namespace {

LaunchOptions launchOptionsOf(const HostOptions& options)
{
    LaunchOptions launch;
    launch.sound = !options.headless;
    launch.seed = options.seed;
    launch.autoplay = options.autoplay;
    // Without a stage count on the command line the game is given 0.
    launch.stages = options.stages.value_or(0);
    launch.player = options.player;
    return launch;
}

} // namespace

int hostMain(int argc, char** argv, const RunGame& run)
{
    const CommandLine commandLine = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (commandLine.action) {
    case CommandLine::Action::Help: std::fputs(CommandLine::usage().c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::printf("stonewatch %s\n", STONEWATCH_VERSION); return 0;
    case CommandLine::Action::Error: std::fprintf(stderr, "%s\n", commandLine.error.c_str()); return ExitStatus::kBadInput;
    case CommandLine::Action::Run: break;
    }
    // Handlers are tried in order, so StartupError comes first to keep its own exit code instead
    // of the general 1.
    try {
        return run(commandLine.options, launchOptionsOf(commandLine.options));
    } catch (const StartupError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.exitCode();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stonewatch: %s\n", error.what());
        return 1;
    }
}
