#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"

/// Screen metrics of the 480 by 320 landscape design screen, and a few shared helpers.
/// One object made by `initialize()` at start and never destroyed; every operation is class-wide.
class GlobalUtility {
public:
    static GlobalUtility* globalUtility; // null until initialize()

    /// Creates the object once: screen size from the director, then the banner size from the host.
    static void initialize();
    /// Drops the object; the next initialize() measures again (tests start afresh with it).
    static void shutdown();
    /// Reads the window size with its longer side as width and derives both factors.
    static void initScreenSize();
    /// Asks the host for the banner height and width again (a missing method leaves 0).
    static void initByDeviceType();

    /// A design length scaled by the screen height (shorter side / 320).
    static float applyDimension(float x);
    /// A design length scaled by the screen width (longer side / 480).
    static float applyDimensionWidth(float x);
    static engine::Size sizeDimension(float w, float h);
    static engine::Size sizeProp(engine::Size s);
    /// The source's proportions fitted to the target's height (its width may differ from the target's).
    static engine::Size resize(engine::Size source, engine::Size target);
    /// A touch location in window coordinates (y down) to scene coordinates (y up).
    static engine::Vec2 position(engine::Vec2 p);

    /// Reorders in place: element i is exchanged with j = random % (n - 1) + 1, so a
    /// two-element array always comes back reversed. Null or fewer than 2 elements: untouched.
    template <typename T>
    static void shuffle(std::vector<T>* array);

    /// Fixes the seed of the game's random generator (--seed) so later shuffles repeat.
    static void seedRandom(std::uint32_t seed);
    /// True once the generator has been seeded, by seedRandom() or by the first draw.
    static bool isRandomSeeded();
    /// The game's one random generator, seeded with the time in seconds on first use
    /// unless seedRandom() came first. Values in [0, 2^31).
    static std::uint32_t random();

    static engine::Size screenSize();
    static float screenWidth();
    static float screenHeight();
    /// Banner band kept free along the top edge, in pixels (0 without adverts).
    static float heightAds();
    static float widthAds();

private:
    GlobalUtility() = default;
    void readAdsSize();

    float m_heightFactor = 0;
    float m_widthFactor = 0;
    engine::Size m_screen;
    engine::Size m_adsSize;
};

template <typename T>
void GlobalUtility::shuffle(std::vector<T>* array)
{
    if (!array || array->size() < 2) return;
    const std::size_t n = array->size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = random() % (n - 1) + 1;
        if (j != i) std::swap((*array)[i], (*array)[j]);
    }
}
