#include <memory>

#include "HostMain.h"
#include "WebHost.h"

// The game and its host outlive main: the browser calls the frames after main has returned.
int main(int argc, char** argv)
{
    return hostMain(argc, argv, [](const HostOptions& options, const LaunchOptions& launch) {
        static auto app = std::make_unique<GameApplication>(launch);
        static WebHost host(options);
        return host.start(*app, [] { return app->step(); });
    });
}
