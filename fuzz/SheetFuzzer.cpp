// A sprite sheet as the engine loads it, without a renderer: any bytes as the property list,
// beside an image file of the name the sheets of the fuzz corpus give.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool imagePresent = [] {
        FuzzFolder::write("sheet.png", nullptr, 0);
        return true;
    }();
    (void)imagePresent;
    const std::string sheet = FuzzFolder::write("sheet.plist", data, size);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    if (cache.addSpriteFramesWithFile(sheet)) {
        // A loaded frame has a rectangle of finite numbers and no negative size.
        if (engine::SpriteFrame* frame = cache.spriteFrameByName("a.png")) {
            const engine::Rect rect = frame->getRect();
            const bool finite = std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y)
                && std::isfinite(rect.size.width) && std::isfinite(rect.size.height);
            if (!finite || rect.size.width < 0 || rect.size.height < 0) std::abort();
        }
    }
    cache.removeAllSpriteFrames();
    engine::AutoreleasePool::drain(); // as the end of a frame does
    return 0;
}
