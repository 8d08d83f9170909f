/*
 * Runs the game under DesktopHost through the shared start in hostMain(), then checks whether
 * saving failed.
 */
#include <cstdio>

#include "DesktopHost.h"
#include "HostMain.h"
#include "shell/ExitStatus.h"
#include "shell/SaveState.h"

int main(int argc, char** argv)
{
    return hostMain(argc, argv, [](const HostOptions& options, const LaunchOptions& launch) {
        GameApplication app(launch);
        const int status = DesktopHost(options).run(app, [&app] { return app.step(); });
        // A failing save replaces the run's own status, even one that is not 0.
        if (!SaveState::isFailing()) return status;
        std::fprintf(stderr, "stonewatch: progress could not be saved: %s\n", SaveState::describe().c_str());
        return ExitStatus::kUnsavedProgress;
    });
}
