// The director's display half: window or off-screen target, renderer, drawing and screenshots.
#include "engine/runtime/Director.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>

#include "engine/core/Allocator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/PngWriter.h"

namespace engine {

// An off-screen OpenGL target is never shown, so nothing waits for its frames: the driver
// would queue frame after frame (memory climbs) and catch up in one long frame now and then.
// So each frame is finished before the next is built. Mesa's CPU renderer keeps a frame's
// draw state (a 64 kB block per call) until it starts a frame after that one has finished:
// with one frame left drawing, two frames' state stayed, and more on a busy machine.
using FinishCall = void(APIENTRY*)();

struct Director::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Surface* surface = nullptr; // the software fallback draws here
    std::unique_ptr<Renderer> renderer;
    FinishCall finishOffscreen = nullptr; // glFinish, only for the off-screen OpenGL target
    SDL_Rect windowed{}; // where the window goes back to on leaving full screen
    bool videoStarted = false;
};

namespace {

double nowMs()
{
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

bool startLibraries(std::string& error)
{
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("cannot start SDL_image: ") + IMG_GetError();
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    return true;
}

// Where a full-screen window goes. Without a window manager nobody enlarges or moves a window
// asked to be full screen, though SDL then reports the desktop's size: placed there first, it
// really covers the screen, and the picture is drawn to what shows.
SDL_Rect fullScreenPlace(int display, int fallbackWidth, int fallbackHeight)
{
    SDL_Rect place{0, 0, fallbackWidth, fallbackHeight};
    if (display < 0) display = 0;
    SDL_GetDisplayBounds(display, &place);
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
        place.w = desktop.w;
        place.h = desktop.h;
    }
    return place;
}

void placeWindow(SDL_Window* window, const SDL_Rect& place)
{
    SDL_SetWindowSize(window, place.w, place.h);
    SDL_SetWindowPosition(window, place.x, place.y);
}

// Drawing in two dimensions never tests depth, yet SDL asks for a depth buffer by default, and
// one keeps Mesa's CPU renderer off its fast path for screen-aligned rectangles (nearly every
// sprite): each would be set up and shaded as two triangles.
void askForNoDepthBuffer()
{
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

bool wantsSoftwareRenderer()
{
    const char* wanted = SDL_getenv("SDL_RENDER_DRIVER");
    return wanted && SDL_strcasecmp(wanted, "software") == 0;
}

// The frame read back a few rows at a time, each strip compressed before the next is read: a
// whole frame's buffer (the renderer's own before converting, or one for the encoder) beside
// the driver's copy raised the peak memory of a run that ends with a screenshot.
std::string readFrameAsPng(SDL_Renderer* renderer, int width, int height, std::string& error)
{
    constexpr int kRows = 32;
    const int pitch = width * 4;
    std::vector<std::uint8_t> strip(std::size_t(pitch) * std::size_t(std::min(kRows, height)));
    PngWriter png(width, height);
    for (int top = 0; top < height; top += kRows) {
        const SDL_Rect rect{0, top, width, std::min(kRows, height - top)};
        if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, strip.data(), pitch) != 0) {
            error = std::string("the frame cannot be read back: ") + SDL_GetError();
            return {};
        }
        if (!png.addRows(strip.data(), rect.h, pitch)) break;
    }
    std::string file = png.finish();
    if (file.empty()) error = "the frame cannot be compressed";
    return file;
}

} // namespace

Director::Director() : m_impl(std::make_unique<Impl>()), m_winSize(float(m_config.width), float(m_config.height)) {}

Director::~Director()
{
    shutdown();
}

bool Director::init(const DirectorConfig& config)
{
    shutdown();
    m_config = config;
    m_error.clear();
    if (config.width <= 0 || config.height <= 0) {
        m_error = "the window size must be two positive numbers";
        return false;
    }
    tuneAllocator();
    if (!startLibraries(m_error)) return false;
    m_impl->windowed = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width, config.height};
    if (!(config.headless ? openOffscreen() : openWindow())) {
        shutdown();
        return false;
    }
    // The game lays itself out once, at start, for the window's size in points (a full screen
    // takes the desktop's). Every scene places its nodes, and a battle its lanes and walking
    // enemies, from that size, so a later resize keeps the points and scales them to fit,
    // letterboxed; a high-DPI back buffer draws the same points with more pixels. SDL maps mouse
    // and finger positions back to the points.
    SDL_PumpEvents(); // let the window settle first
    int width = config.width, height = config.height;
    if (m_impl->window) SDL_GetWindowSize(m_impl->window, &width, &height);
    else SDL_GetRendererOutputSize(m_impl->sdlRenderer, &width, &height);
    m_winSize = Size(float(width), float(height));
    SDL_RenderSetLogicalSize(m_impl->sdlRenderer, width, height);
    m_fullscreen = config.fullscreen;
    m_impl->renderer = std::make_unique<Renderer>(m_impl->sdlRenderer, m_winSize);
    return true;
}

bool Director::openOffscreen()
{
    // Mesa's CPU OpenGL behind SDL's off-screen driver is many times faster than SDL's own
    // software renderer; the latter needs no video driver at all and is the fallback.
    // SDL_RENDER_DRIVER=software in the environment asks for the fallback at once.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (!wantsSoftwareRenderer() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        m_impl->videoStarted = true;
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
        askForNoDepthBuffer();
        m_impl->window = SDL_CreateWindow(m_config.title.c_str(), 0, 0, m_config.width, m_config.height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        if (m_impl->window)
            m_impl->sdlRenderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_ACCELERATED);
        if (m_impl->sdlRenderer) {
            m_impl->finishOffscreen = reinterpret_cast<FinishCall>(SDL_GL_GetProcAddress("glFinish"));
            return true;
        }
        if (m_impl->window) SDL_DestroyWindow(m_impl->window);
        m_impl->window = nullptr;
    }
    m_impl->surface = SDL_CreateRGBSurfaceWithFormat(0, m_config.width, m_config.height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
    if (m_impl->surface) m_impl->sdlRenderer = SDL_CreateSoftwareRenderer(m_impl->surface);
    if (m_impl->sdlRenderer) return true;
    m_error = std::string("cannot create an off-screen renderer: ") + SDL_GetError();
    return false;
}

bool Director::openWindow()
{
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = std::string("cannot start the video: ") + SDL_GetError();
        return false;
    }
    m_impl->videoStarted = true;
    askForNoDepthBuffer();
    // Shown only once its renderer exists: making an OpenGL renderer replaces the window, and a
    // click on the first one, already on screen, was lost with it.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI
        | (m_config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const SDL_Rect place = m_config.fullscreen ? fullScreenPlace(0, m_config.width, m_config.height) : m_impl->windowed;
    m_impl->window = SDL_CreateWindow(m_config.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!m_impl->window) {
        m_error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m_impl->sdlRenderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_impl->sdlRenderer) m_impl->sdlRenderer = SDL_CreateRenderer(m_impl->window, -1, 0);
    if (m_impl->sdlRenderer) {
        SDL_ShowWindow(m_impl->window);
        return true;
    }
    m_error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
}

void Director::shutdown()
{
    // Textures belong to the renderer: forget them before it goes.
    m_statsLabel = nullptr;
    TextureCache::instance().removeAllTextures();
    SpriteFrameCache::instance().removeAllSpriteFrames();
    Texture2D::dropAllNative();
    m_impl->renderer.reset();
    finishDrawing();
    if (m_impl->sdlRenderer) SDL_DestroyRenderer(m_impl->sdlRenderer);
    if (m_impl->window) SDL_DestroyWindow(m_impl->window);
    if (m_impl->surface) SDL_FreeSurface(m_impl->surface);
    if (m_impl->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *m_impl = Impl();
}

bool Director::setFullscreen(bool fullscreen)
{
    SDL_Window* window = m_impl->window;
    if (!window) return false;
    if (fullscreen == m_fullscreen) return true;
    // Placed by hand both ways, as at start: without a window manager neither SDL nor anyone
    // else moves the window, and SDL would go on reporting the other size.
    if (fullscreen) {
        SDL_Rect& windowed = m_impl->windowed;
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        placeWindow(window, fullScreenPlace(SDL_GetWindowDisplayIndex(window), windowed.w, windowed.h));
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            placeWindow(window, windowed);
            return false;
        }
    } else {
        if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
        placeWindow(window, m_impl->windowed);
    }
    m_fullscreen = fullscreen;
    return true;
}

Director::Letterbox Director::getLetterbox() const
{
    Letterbox box;
    if (!m_impl->sdlRenderer) return box;
    SDL_Rect viewport;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetViewport(m_impl->sdlRenderer, &viewport);
    SDL_RenderGetScale(m_impl->sdlRenderer, &scaleX, &scaleY);
    // The viewport is in points scaled to output pixels; the window may count fewer units.
    int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(m_impl->sdlRenderer, &outputWidth, &outputHeight);
    if (m_impl->window) SDL_GetWindowSize(m_impl->window, &windowWidth, &windowHeight);
    const float unitsPerPixel = m_impl->window && outputWidth > 0 ? float(windowWidth) / float(outputWidth) : 1.0f;
    box.scale = scaleX * unitsPerPixel;
    box.origin = {float(viewport.x) * box.scale, float(viewport.y) * scaleY * unitsPerPixel};
    return box;
}

bool Director::isInitialized() const
{
    return m_impl->renderer != nullptr;
}

Renderer& Director::getRenderer()
{
    return *m_impl->renderer;
}

void Director::renderFrame()
{
    Renderer& renderer = *m_impl->renderer;
    renderer.beginFrame();
    if (m_running) m_running->visit(renderer, AffineTransform::identity());
    if (m_displayStats) drawStats(renderer);
    renderer.endFrame();
    m_stats.batchMs = renderer.batchMsThisFrame();
    m_stats.rasterMs = renderer.rasterMsThisFrame();
    m_stats.drawCalls = renderer.drawCallsThisFrame();
    m_stats.triangles = renderer.trianglesThisFrame();
    m_stats.pixels = renderer.pixelsThisFrame();
}

void Director::drawStats(Renderer& renderer)
{
    const double now = nowMs();
    // Smoothed over about half a second, so that the figure can be read.
    if (m_lastDrawMs > 0 && now > m_lastDrawMs) {
        const double instant = 1000.0 / (now - m_lastDrawMs);
        m_framesPerSecond = m_framesPerSecond > 0 ? m_framesPerSecond * 0.97 + instant * 0.03 : instant;
    }
    m_lastDrawMs = now;
    if (m_statsFont.empty()) return;
    if (!m_statsLabel) {
        m_statsLabel = Label::create("", m_statsFont, 16);
        if (!m_statsLabel) return;
        m_statsLabel->setAnchorPoint({0, 0});
        m_statsLabel->setOutline(2);
        m_statsLabel->setPosition(6, 6);
    }
    // A new text is a new texture: four a second are enough to read.
    if (now - m_statsShownMs >= 250) {
        char text[96];
        SDL_snprintf(text, sizeof text, "%.0f fps  %.1f ms  %d draw calls", m_framesPerSecond,
                     m_shownStats.updateMs + m_shownStats.batchMs + m_shownStats.rasterMs, m_shownStats.drawCalls);
        m_statsLabel->setString(text);
        m_statsShownMs = now;
    }
    m_statsLabel->visit(renderer, AffineTransform::identity());
}

void Director::present()
{
    const double start = nowMs();
    SDL_RenderPresent(m_impl->sdlRenderer);
    finishDrawing();
    m_stats.rasterMs += nowMs() - start;
    m_shownStats = m_stats;
}

void Director::finishDrawing()
{
    if (m_impl->finishOffscreen) m_impl->finishOffscreen();
}

void Director::drawScene()
{
    if (!isInitialized()) return;
    renderFrame();
    present();
}

bool Director::saveScreenshot(const std::string& pngPath)
{
    if (!isInitialized()) {
        m_error = "cannot take a screenshot: nothing is drawn without a renderer";
        return false;
    }
    renderFrame();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_impl->sdlRenderer, &width, &height);
    std::string problem;
    const std::string png = readFrameAsPng(m_impl->sdlRenderer, width, height, problem);
    const bool saved = !png.empty() && FileUtils::writeFileAtomically(pngPath, png);
    if (png.empty()) m_error = "cannot take a screenshot: " + problem;
    else if (!saved) m_error = "cannot write the screenshot " + pngPath + ": " + std::strerror(errno);
    present();
    return saved;
}

} // namespace engine
