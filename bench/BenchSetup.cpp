#include "BenchSetup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "battle/LevelLoader.h"
#include "db/DBManager.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

namespace fs = std::filesystem;

namespace bench_setup {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kScreenPixels = 1280.0 * 720.0;

} // namespace

DataFolder::DataFolder()
{
    const char* base = std::getenv("STONEWATCH_BENCH_DIR");
    std::string pattern = ((base ? fs::path(base) : fs::temp_directory_path()) / "stonewatch-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("benchmark data folder");
        std::abort();
    }
    m_path = pattern;
    fs::copy_file(fs::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", database());
}

DataFolder::~DataFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

void usePackagedResources()
{
    // The game speaks the machine's language; English everywhere keeps the texts drawn, and
    // so the frames measured, the same on every machine.
    ::setenv("LANG", "C.UTF-8", 1);
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(variable);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
}

void useData(const DataFolder& data)
{
    usePackagedResources();
    engine::UserDefault::instance().clear();
    engine::UserDefault::instance().setFilePath((data.path() / "preferences.xml").string());
    const std::string database = data.database().string();
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [database] { return engine::HostValue(database); });
}

void openHeadless(int width, int height)
{
    engine::DirectorConfig config;
    config.width = width;
    config.height = height;
    config.headless = true;
    engine::Director& director = engine::Director::instance();
    if (director.init(config)) return;
    std::fprintf(stderr, "benchmark: no off-screen renderer: %s\n", director.lastError().c_str());
    std::abort();
}

void startGame()
{
    static DataFolder data;
    static bool started = false;
    if (started) return;
    started = true;
    useData(data);
    if (!engine::Director::instance().isInitialized()) openHeadless();
    DBManager::initialize();
    SettingsManager::initialize();
    GlobalUtility::initialize();
    SoundManager::initialize();
    ResourceContainer::initialize();
    MenuManager::initialize();
    LevelLoader::initialize();
    // Only a player's first battle teaches with hints: without this, the first stage a
    // program starts would differ from every later one.
    SettingsManager::setPrefsById(PrefFirstPlay, false);
}

void reportDrawing(benchmark::State& state, double pixels, double drawCalls)
{
    const double frames = double(state.iterations());
    state.counters["screens"] = pixels / frames / kScreenPixels;
    state.counters["draw_calls"] = drawCalls / frames;
}

namespace {

// One opaque full-screen picture, stored as SDL stores pictures itself: red-first, which
// Mesa's CPU renderer shades pixel by pixel. The engine stores its pictures blue-first, which
// it shades row by row at a fraction of that cost; a floor of such a picture would shrink the
// unit under every frame budget.
engine::Scene* opaquePicture()
{
    constexpr int kWidth = 1280, kHeight = 720;
    std::vector<engine::Color4B> pixels(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[std::size_t(y) * kWidth + std::size_t(x)] = {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 255};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* native = surface ? SDL_CreateTextureFromSurface(engine::Director::instance().getRenderer().native(), surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!native) {
        std::fprintf(stderr, "benchmark: cannot make the floor's picture: %s\n", SDL_GetError());
        std::abort();
    }
    engine::Texture2D* texture = engine::Texture2D::create(native, kWidth, kHeight);
    texture->setOpaque(true);
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
    picture->setAnchorPoint({0, 0});
    picture->setBlendMode(engine::BlendMode::Opaque);
    scene->addChild(picture);
    return scene;
}

void floor(benchmark::State& state)
{
    engine::Director& director = engine::Director::instance();
    if (!director.isInitialized()) openHeadless();
    director.popToNothing();
    director.setDrawingEnabled(true);
    director.runWithScene(opaquePicture());
    // Filtered as it always was: sampled at its nearest texel it would cost about half, and
    // the unit of every frame budget would shrink under them.
    director.getRenderer().setNearestWhereTexelForPixel(false);
    director.stepFrame(kFrame);
    director.finishDrawing();
    double pixels = 0, drawCalls = 0;
    for (auto _ : state) {
        director.stepFrame(kFrame);
        director.finishDrawing();
        pixels += director.lastFrameStats().pixels;
        drawCalls += director.lastFrameStats().drawCalls;
    }
    reportDrawing(state, pixels, drawCalls);
    director.getRenderer().setNearestWhereTexelForPixel(true);
    director.popToNothing();
    engine::AutoreleasePool::drain();
}

} // namespace

benchmark::internal::Benchmark* registerFloor()
{
    return benchmark::RegisterBenchmark("BM_Floor", floor)->Unit(benchmark::kMillisecond)->Iterations(300);
}

} // namespace bench_setup
