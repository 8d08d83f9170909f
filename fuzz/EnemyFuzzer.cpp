// The enemy definitions as the battle loads them: any bytes as "enemy/config.xml". A file the
// loader accepts gives every kind and the boss a bullet; any other ends in a start-up error.
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "battle/EnemyLoader.h"
#include "engine/core/Object.h"
#include "shell/StartupError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = FuzzFolder::write("config.xml", data, size);
    EnemyLoader* loader = EnemyLoader::create();
    try {
        for (const auto& enemy : loader->parseFile(file))
            if (!enemy.getBulletData()) std::abort();
        if (!loader->getBossEnemyData() || !loader->getBossEnemyData()->getBulletData()) std::abort();
    } catch (const StartupError& error) {
        if (error.exitCode() != ExitStatus::kBadInput) std::abort();
    }
    engine::AutoreleasePool::drain();
    return 0;
}
