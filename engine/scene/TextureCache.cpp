#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>

#include "engine/runtime/Director.h"
#include "engine/render/Renderer.h"
#include "engine/services/FileUtils.h"

namespace {

// A build without threads (the browser's) decodes when the picture is first asked for: a
// thread it cannot start would wait for ever.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kDecodesBehind = false;
#else
constexpr bool kDecodesBehind = true;
#endif

// Enough to decode a screen's pictures while the one before it shows; each worker's allocator
// arena keeps some memory of its own.
unsigned decodeWorkers()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

} // namespace

namespace engine {

TextureCache& TextureCache::instance()
{
    // Never destroyed: the director empties it at shutdown, whatever the order of exit.
    static TextureCache& cache = *new TextureCache();
    return cache;
}

TextureCache::TextureCache()
{
#if defined(__GLIBC__)
    // Decoded pictures are megabytes each and live for a frame or two. With a fixed threshold
    // they are mapped apart and given back when freed; by default the threshold climbs to
    // the largest block freed, and every later picture is cut from a heap that stays grown.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

namespace {

// A 32-bit copy of `picture` at `width` by `height`, smoothly resampled; null on failure.
SDL_Surface* resampled(SDL_Surface* picture, int width, int height)
{
    SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const bool done = source && target && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(source);
    if (done) return target;
    SDL_FreeSurface(target);
    return nullptr;
}

// Which cells of the picture hold a pixel not wholly transparent or touch one (see
// Texture2D); nothing for a picture without transparency. Smooth filtering reads a texel from
// up to one texel away, so a cell beside a visible pixel shows some of it too. `opaque` tells
// whether every pixel is wholly opaque.
void findVisibleCells(SDL_Surface* picture, std::vector<std::uint8_t>& cells, int& columns, bool& opaque)
{
    opaque = !SDL_ISPIXELFORMAT_ALPHA(picture->format->format);
    if (opaque) return;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!pixels) return;
    constexpr int cell = Texture2D::kVisibilityCell;
    columns = (pixels->w + cell - 1) / cell;
    const int rows = (pixels->h + cell - 1) / cell;
    cells.assign(std::size_t(columns * rows), 0);
    opaque = true;
    SDL_LockSurface(pixels);
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + std::ptrdiff_t(y) * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x) {
            opaque = opaque && row[4 * x + 3] == 255;
            if (row[4 * x + 3] == 0) continue;
            const int left = std::max(x - 1, 0) / cell, right = std::min(x + 1, pixels->w - 1) / cell;
            const int top = std::max(y - 1, 0) / cell, bottom = std::min(y + 1, pixels->h - 1) / cell;
            for (int cellRow = top; cellRow <= bottom; ++cellRow) {
                for (int column = left; column <= right; ++column) cells[std::size_t(cellRow * columns + column)] = 1;
            }
        }
    }
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
}

} // namespace

Texture2D* TextureCache::addImage(const std::string& path)
{
    return addImage(path, Size());
}

std::string TextureCache::keyOf(const std::string& fullPath, Size drawnSize)
{
    const int width = int(std::lround(drawnSize.width)), height = int(std::lround(drawnSize.height));
    return width > 0 && height > 0 ? fullPath + "@" + std::to_string(width) + "x" + std::to_string(height) : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path, Size drawnSize)
{
    const std::string fullPath = FileUtils::fullPathForFilename(path);
    const std::string key = keyOf(fullPath, drawnSize);
    if (auto found = m_textures.find(key); found != m_textures.end()) return found->second.get();
    if (!Director::instance().isInitialized()) return nullptr; // logic-only runs have no video memory
    Decoded decoded;
    if (auto pending = m_decoding.find(key); pending != m_decoding.end()) {
        // One still queued is decoded here at once, not after those queued before it.
        Pending& asked = pending->second;
        decoded = asked.job->take() ? decode(fullPath, drawnSize) : asked.decoded.get();
        m_decoding.erase(pending);
    } else {
        decoded = decode(fullPath, drawnSize);
    }
    Texture2D* texture = upload(fullPath, std::move(decoded));
    if (texture) m_textures[key] = texture;
    return texture;
}

void TextureCache::prefetch(const std::string& path, Size drawnSize)
{
    const std::string fullPath = FileUtils::fullPathForFilename(path);
    const std::string key = keyOf(fullPath, drawnSize);
    if (m_textures.count(key) || m_decoding.count(key) || !Director::instance().isInitialized()) return;
    auto job = std::make_shared<Job>();
    job->fullPath = fullPath;
    job->drawnSize = drawnSize;
    m_decoding[key] = {job, job->decoded.get_future()};
    if constexpr (kDecodesBehind) queue(job);
}

void TextureCache::queue(const std::shared_ptr<Job>& job)
{
    {
        const std::lock_guard lock(m_queueLock);
        m_queue.push_back(job);
    }
    m_queueChanged.notify_one();
    if (!m_workers.empty()) return;
    for (unsigned i = 0; i < decodeWorkers(); ++i) m_workers.emplace_back([this] { decodeQueued(); });
}

void TextureCache::decodeQueued()
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(m_queueLock);
            m_queueChanged.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) break;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (job->take()) job->decoded.set_value(decode(job->fullPath, job->drawnSize));
    }
    SDL_TLSCleanup(); // what SDL kept for this thread (an error text) would outlive it
}

void TextureCache::stopWorkers()
{
    {
        const std::lock_guard lock(m_queueLock);
        m_stopping = true;
        m_queue.clear();
    }
    m_queueChanged.notify_all();
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();
    m_stopping = false;
}

void TextureCache::uploadDecoded(std::chrono::steady_clock::time_point deadline)
{
    for (auto pending = m_decoding.begin(); pending != m_decoding.end() && std::chrono::steady_clock::now() < deadline;) {
        std::future<Decoded>& decoded = pending->second.decoded;
        if (decoded.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++pending;
            continue;
        }
        if (Texture2D* texture = upload(pending->second.job->fullPath, decoded.get())) m_textures[pending->first] = texture;
        pending = m_decoding.erase(pending);
    }
}

// Pure work on memory, so that it may run on any thread.
TextureCache::Decoded TextureCache::decode(const std::string& fullPath, Size drawnSize)
{
    Decoded decoded;
    decoded.picture = IMG_Load(fullPath.c_str());
    if (!decoded.picture) {
        decoded.error = IMG_GetError();
        return decoded;
    }
    const int width = int(std::lround(drawnSize.width)), height = int(std::lround(drawnSize.height));
    SDL_Surface*& picture = decoded.picture;
    if (width > 0 && height > 0 && (width < picture->w || height < picture->h)) {
        if (SDL_Surface* smaller = resampled(picture, std::min(width, picture->w), std::min(height, picture->h))) {
            SDL_FreeSurface(picture);
            picture = smaller;
        }
    }
    // Opaque pictures of three bytes a pixel would be widened to four in the frame that uploads
    // them, which costs as much as the upload.
    if (picture->format->BytesPerPixel == 3 && !SDL_HasColorKey(picture)) {
        if (SDL_Surface* wide = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB888, 0)) {
            SDL_FreeSurface(picture);
            picture = wide;
        }
    }
    findVisibleCells(picture, decoded.visibleCells, decoded.cellColumns, decoded.opaque);
    return decoded;
}

Texture2D* TextureCache::upload(const std::string& fullPath, Decoded decoded)
{
    SDL_Texture* native = decoded.picture
        ? SDL_CreateTextureFromSurface(Director::instance().getRenderer().native(), decoded.picture) : nullptr;
    if (!native) {
        if (m_reported.insert(fullPath).second) {
            const std::string error = decoded.picture ? SDL_GetError() : decoded.error;
            std::fprintf(stderr, "stonewatch: cannot load picture %s: %s\n", fullPath.c_str(), error.c_str());
        }
        SDL_FreeSurface(decoded.picture);
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(native, decoded.picture->w, decoded.picture->h);
    texture->setOpaque(decoded.opaque);
    if (!decoded.visibleCells.empty()) texture->setVisibleCells(std::move(decoded.visibleCells), decoded.cellColumns);
    SDL_FreeSurface(decoded.picture);
    return texture;
}

void TextureCache::removeAllTextures()
{
    for (auto& [key, pending] : m_decoding) {
        if (!pending.job->take()) SDL_FreeSurface(pending.decoded.get().picture);
    }
    stopWorkers();
    m_decoding.clear();
    m_textures.clear();
}

} // namespace engine
