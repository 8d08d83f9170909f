/*
 * Turns design lengths into screen pixels and supplies the shared random numbers. The scaling
 * methods and getters read one heap object without a null check, so `initialize` must run before
 * them. It measures the window first, then asks the host for the advert size. The random generator
 * lives apart from that object, so it works without `initialize` and keeps its state through
 * `shutdown`.
 */
#include "shell/GlobalUtility.h"

#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include "engine/runtime/Director.h"
#include "engine/services/HostBridge.h"

GlobalUtility* GlobalUtility::globalUtility = nullptr;

namespace {

const char* const kAdsClass = "com/vantorel/utils/AdsUtility";

struct RandomState {
    std::mt19937 generator;
    bool seeded = false;
};

RandomState& randomState()
{
    static RandomState state;
    return state;
}

/// The float a host method answers, or nothing when it is missing or answers another type.
std::optional<float> hostFloat(const char* name)
{
    auto value = engine::HostBridge::call(kAdsClass, name, "()F");
    if (!value || !std::holds_alternative<float>(*value)) return std::nullopt;
    return std::get<float>(*value);
}

} // namespace

void GlobalUtility::initialize()
{
    if (globalUtility) return;
    globalUtility = new GlobalUtility(); // lives for the whole run
    // The object must already exist here, because the static measuring method writes through the
    // class pointer.
    initScreenSize();
    globalUtility->readAdsSize();
}

void GlobalUtility::shutdown()
{
    delete globalUtility;
    globalUtility = nullptr;
}

void GlobalUtility::initScreenSize()
{
    engine::Size window = engine::Director::instance().getWinSize();
    // A portrait window is turned on its side: 640 by 960 becomes 960 by 640, which makes both
    // factors 2.
    globalUtility->m_screen = window.width > window.height ? window : engine::Size(window.height, window.width);
    globalUtility->m_heightFactor = globalUtility->m_screen.height / 320;
    globalUtility->m_widthFactor = globalUtility->m_screen.width / 480;
}

void GlobalUtility::initByDeviceType()
{
    globalUtility->readAdsSize();
}

void GlobalUtility::readAdsSize()
{
    // Each size is replaced only when the host answers with a float, so a failed repeat call keeps
    // the earlier value.
    if (auto height = hostFloat("getAdsHeight")) m_adsSize.height = *height;
    if (auto width = hostFloat("getAdsWidth")) m_adsSize.width = *width;
}

float GlobalUtility::applyDimension(float x)
{
    return x * globalUtility->m_heightFactor;
}

float GlobalUtility::applyDimensionWidth(float x)
{
    return x * globalUtility->m_widthFactor;
}

// Both sizes go through the ratio a / w on purpose: a zero width gives a height that is NaN.
engine::Size GlobalUtility::sizeDimension(float w, float h)
{
    float a = w * globalUtility->m_heightFactor;
    return {a, (a / w) * h};
}

engine::Size GlobalUtility::sizeProp(engine::Size s)
{
    float a = s.width * globalUtility->m_heightFactor;
    return {a, s.height * (a / s.width)};
}

engine::Size GlobalUtility::resize(engine::Size source, engine::Size target)
{
    // The height the source gets at the target's width. A 200 by 100 source in a 100 by 100 target
    // gives 50, so the width grows to 100 / (50 / 100) = 200 at height 100.
    float h1 = source.height / (source.width / target.width);
    if (h1 == target.height) return {target.width, h1};
    return {target.width / (h1 / target.height), target.height};
}

engine::Vec2 GlobalUtility::position(engine::Vec2 p)
{
    return engine::Director::instance().convertToGL(p);
}

void GlobalUtility::seedRandom(std::uint32_t seed)
{
    randomState().generator.seed(seed);
    randomState().seeded = true;
}

bool GlobalUtility::isRandomSeeded()
{
    return randomState().seeded;
}

std::uint32_t GlobalUtility::random()
{
    // Seeding by time happens at most once, as seedRandom() sets the flag tested here; a seed
    // fixed earlier is kept.
    if (!randomState().seeded) seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    return randomState().generator() >> 1;
}

engine::Size GlobalUtility::screenSize()
{
    return globalUtility->m_screen;
}

float GlobalUtility::screenWidth()
{
    return globalUtility->m_screen.width;
}

float GlobalUtility::screenHeight()
{
    return globalUtility->m_screen.height;
}

float GlobalUtility::heightAds()
{
    return globalUtility->m_adsSize.height;
}

float GlobalUtility::widthAds()
{
    return globalUtility->m_adsSize.width;
}
