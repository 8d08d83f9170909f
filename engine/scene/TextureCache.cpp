#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Threads.h"
#include "engine/runtime/Director.h"
#include "engine/render/Renderer.h"
#include "engine/services/FileUtils.h"

namespace {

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

TextureCache::TextureCache() = default;

namespace {

// The source texels that one target texel covers along an axis, each with its share.
struct Footprint {
    int first = 0;
    std::vector<float> shares;
};

// Box filter from `from` texels down to `to`: each target texel averages what it covers.
std::vector<Footprint> footprints(int from, int to)
{
    const double step = double(from) / to;
    std::vector<Footprint> all(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = std::min(double(from), (i + 1) * step);
        Footprint& f = all[std::size_t(i)];
        f.first = int(begin);
        for (int source = f.first; source < end; ++source)
            f.shares.push_back(float((std::min(end, source + 1.0) - std::max(begin, double(source))) / step));
    }
    return all;
}

// `picture` at `width` by `height` (each at most its own), averaged over the area each new
// texel covers: a picture kept at the size it is drawn looks as it would drawn from its file,
// where bilinear sampling skips texels. Colours are weighed by their alpha, so transparent
// texels do not darken the edges. Four bytes a texel, alpha kept only where the picture has
// it; null on failure.
SDL_Surface* areaResampled(SDL_Surface* picture, int width, int height)
{
    const Uint32 format = picture->format->format;
    const bool direct = (format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_RGB24) && !SDL_HasColorKey(picture);
    SDL_Surface* source = direct ? picture : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!source) return nullptr;
    const bool alpha = source->format->format == SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888);
    if (!target) {
        if (source != picture) SDL_FreeSurface(source);
        return nullptr;
    }
    const int bytes = source->format->BytesPerPixel;
    const std::vector<Footprint> columns = footprints(source->w, width), rows = footprints(source->h, height);
    // One source row averaged across (kept, as the next target row may start on it), and
    // the target row summed from such rows: colours weighed by alpha, then alpha.
    std::vector<float> across(std::size_t(width) * 4), sum(std::size_t(width) * 4);
    int acrossRow = -1;
    const auto averageAcross = [&](int row) {
        if (row == acrossRow) return;
        acrossRow = row;
        const auto* line = static_cast<const std::uint8_t*>(source->pixels) + std::ptrdiff_t(row) * source->pitch;
        for (int x = 0; x < width; ++x) {
            const Footprint& f = columns[std::size_t(x)];
            float r = 0, g = 0, b = 0, a = 0;
            const std::uint8_t* texel = line + std::ptrdiff_t(f.first) * bytes;
            for (const float share : f.shares) {
                const float weight = share * (alpha ? texel[3] : 255.0f);
                r += weight * texel[0];
                g += weight * texel[1];
                b += weight * texel[2];
                a += weight;
                texel += bytes;
            }
            float* out = &across[std::size_t(x) * 4];
            out[0] = r;
            out[1] = g;
            out[2] = b;
            out[3] = a;
        }
    };
    SDL_LockSurface(source);
    SDL_LockSurface(target);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Footprint& down = rows[std::size_t(y)];
        for (std::size_t j = 0; j < down.shares.size(); ++j) {
            averageAcross(down.first + int(j));
            const float share = down.shares[j];
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += share * across[i];
        }
        auto* line = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(target->pixels) + std::ptrdiff_t(y) * target->pitch);
        const SDL_PixelFormat& format = *target->format;
        for (int x = 0; x < width; ++x) {
            const float* in = &sum[std::size_t(x) * 4];
            const float unweigh = in[3] > 0 ? 1 / in[3] : 0;
            const auto channel = [](float value) { return Uint32(std::min(255.0f, value) + 0.5f); };
            line[x] = channel(in[0] * unweigh) << format.Rshift | channel(in[1] * unweigh) << format.Gshift |
                      channel(in[2] * unweigh) << format.Bshift | ((channel(in[3]) << format.Ashift) & format.Amask);
        }
    }
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(source);
    if (source != picture) SDL_FreeSurface(source);
    return target;
}

// What each cell of `content` (the file's size; the picture may be kept smaller) holds (see
// Texture2D); nothing for a picture without transparency. Smooth filtering reads a texel from
// up to one texel away, so a cell beside a visible texel shows some of it too, and a cell
// beside a texel not wholly opaque is not opaque. `margins` tells how many pixel columns and
// rows at each side of a cell nothing visible reaches, and nothing see-through (see
// Texture2D::setCells). `opaque` tells whether every pixel is.
void findCells(SDL_Surface* picture, Size content, std::vector<std::uint8_t>& cells, std::vector<std::uint16_t>& margins,
               int& columns, bool& opaque)
{
    opaque = !SDL_ISPIXELFORMAT_ALPHA(picture->format->format);
    if (opaque) return;
    // Only alpha is read: the fourth byte of a texel, red-first or blue-first (rendered text
    // comes in the renderer's order).
    const Uint32 alphaLast = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFF000000u : 0x000000FFu;
    const bool direct = picture->format->BytesPerPixel == 4 && picture->format->Amask == alphaLast;
    SDL_Surface* pixels = direct ? picture : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!pixels) return;
    constexpr float cell = Texture2D::kVisibilityCell;
    columns = int(std::ceil(content.width / cell));
    const int rows = int(std::ceil(content.height / cell));
    std::vector<std::uint8_t> visible(std::size_t(columns * rows), 0), seeThrough(visible.size(), 0);
    // The pixel columns at each cell's left and right, and the rows at its top and bottom, that
    // no mark reaches, as few as any part of it has: of what shows, and of what lets through.
    constexpr int kUnmarked = Texture2D::kVisibilityCell - 1;
    struct Unreached {
        std::vector<std::uint8_t> left, right, top, bottom;
    };
    Unreached clear{std::vector<std::uint8_t>(visible.size(), kUnmarked), {}, {}, {}};
    clear.right = clear.top = clear.bottom = clear.left;
    Unreached solid = clear;
    // Content pixels per texel.
    const float across = content.width / float(pixels->w), down = content.height / float(pixels->h);
    const auto clearBefore = [&](float from, int first) {
        return std::uint8_t(std::clamp(int(std::floor(from - float(first) * cell)), 0, kUnmarked));
    };
    const auto clearAfter = [&](float to, int last) {
        return std::uint8_t(std::clamp(int(std::floor(float(last + 1) * cell - to)), 0, kUnmarked));
    };
    // Marks the cells that texels [x0, x1) of row y, and a texel around them, reach.
    const auto mark = [&](std::vector<std::uint8_t>& marks, Unreached& unreached, int x0, int x1, int y) {
        const float fromX = std::max(0.0f, (x0 - 1) * across), toX = std::min(content.width, (x1 + 1) * across);
        const float fromY = std::max(0.0f, (y - 1) * down), toY = std::min(content.height, (y + 2) * down);
        const int left = int(fromX / cell), right = std::min(columns - 1, int(std::ceil(toX / cell)) - 1);
        const int top = int(fromY / cell), bottom = std::min(rows - 1, int(std::ceil(toY / cell)) - 1);
        for (int row = top; row <= bottom && left <= right; ++row) {
            const std::size_t first = std::size_t(row * columns + left), last = std::size_t(row * columns + right);
            std::fill(marks.begin() + std::ptrdiff_t(first), marks.begin() + std::ptrdiff_t(last) + 1, 1);
            std::fill(unreached.left.begin() + std::ptrdiff_t(first) + 1, unreached.left.begin() + std::ptrdiff_t(last) + 1, 0);
            std::fill(unreached.right.begin() + std::ptrdiff_t(first), unreached.right.begin() + std::ptrdiff_t(last), 0);
            unreached.left[first] = std::min(unreached.left[first], clearBefore(fromX, left));
            unreached.right[last] = std::min(unreached.right[last], clearAfter(toX, right));
            for (std::size_t at = first; at <= last; ++at) {
                unreached.top[at] = row > top ? 0 : std::min(unreached.top[at], clearBefore(fromY, top));
                unreached.bottom[at] = row < bottom ? 0 : std::min(unreached.bottom[at], clearAfter(toY, bottom));
            }
        }
    };
    // Runs of texels that hold something and runs of texels that let something through.
    const auto markRuns = [&](std::vector<std::uint8_t>& marks, Unreached& unreached, const std::uint8_t* line, int y, auto holds) {
        int start = -1;
        for (int x = 0; x <= pixels->w; ++x) {
            const bool in = x < pixels->w && holds(line[4 * x + 3]);
            if (in && start < 0) start = x;
            if (!in && start >= 0) {
                mark(marks, unreached, start, x, y);
                start = -1;
            }
        }
    };
    SDL_LockSurface(pixels);
    for (int y = 0; y < pixels->h; ++y) {
        const auto* line = static_cast<const std::uint8_t*>(pixels->pixels) + std::ptrdiff_t(y) * pixels->pitch;
        markRuns(visible, clear, line, y, [](std::uint8_t alpha) { return alpha > 0; });
        markRuns(seeThrough, solid, line, y, [](std::uint8_t alpha) { return alpha < 255; });
    }
    SDL_UnlockSurface(pixels);
    if (pixels != picture) SDL_FreeSurface(pixels);
    opaque = std::find(seeThrough.begin(), seeThrough.end(), 1) == seeThrough.end();
    cells.resize(visible.size());
    margins.resize(visible.size());
    for (std::size_t at = 0; at < cells.size(); ++at) {
        cells[at] = !visible[at] ? Texture2D::kClearCell : seeThrough[at] ? Texture2D::kVisibleCell : Texture2D::kOpaqueCell;
        const auto pack = [at](const Unreached& u) {
            return std::uint16_t(u.left[at] | u.right[at] << 2 | u.top[at] << 4 | u.bottom[at] << 6);
        };
        margins[at] = std::uint16_t(pack(clear) | pack(solid) << 8);
    }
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
        decoded = asked.job->take() ? decode(fullPath, drawnSize, asked.job->format) : asked.decoded.get();
        m_decoding.erase(pending);
    } else {
        decoded = decode(fullPath, drawnSize, Director::instance().getRenderer().pictureFormat());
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
    job->format = Director::instance().getRenderer().pictureFormat();
    m_decoding[key] = {job, job->decoded.get_future()};
    // A build without threads decodes a picture when it is asked for.
    if constexpr (kWorkerLaunch == std::launch::async) queue(job);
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
        if (job->take()) job->decoded.set_value(decode(job->fullPath, job->drawnSize, job->format));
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
TextureCache::Decoded TextureCache::decode(const std::string& fullPath, Size drawnSize, std::uint32_t format)
{
    Decoded decoded;
    decoded.picture = IMG_Load(fullPath.c_str());
    if (!decoded.picture) {
        decoded.error = IMG_GetError();
        return decoded;
    }
    const int width = int(std::lround(drawnSize.width)), height = int(std::lround(drawnSize.height));
    SDL_Surface*& picture = decoded.picture;
    decoded.content = Size(float(picture->w), float(picture->h));
    if (width > 0 && height > 0 && (width < picture->w || height < picture->h)) {
        if (SDL_Surface* smaller = areaResampled(picture, std::min(width, picture->w), std::min(height, picture->h))) {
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
    findCells(picture, decoded.content, decoded.cells, decoded.cellMargins, decoded.cellColumns, decoded.opaque);
    // In the renderer's own byte order here, on the decoding thread, rather than in the frame
    // that uploads it.
    if (picture->format->format == SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGBA32) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, format, 0)) {
            SDL_FreeSurface(picture);
            picture = converted;
        }
    }
    return decoded;
}

void TextureCache::readVisibility(SDL_Surface* picture, Texture2D& texture)
{
    std::vector<std::uint8_t> cells;
    std::vector<std::uint16_t> margins;
    int columns = 0;
    bool opaque = false;
    findCells(picture, Size(float(picture->w), float(picture->h)), cells, margins, columns, opaque);
    texture.setOpaque(opaque);
    if (!cells.empty()) texture.setCells(std::move(cells), columns, std::move(margins));
}

Texture2D* TextureCache::upload(const std::string& fullPath, Decoded decoded)
{
    SDL_Texture* native = decoded.picture ? Director::instance().getRenderer().createTexture(decoded.picture) : nullptr;
    if (!native) {
        if (m_reported.insert(fullPath).second) {
            const std::string error = decoded.picture ? SDL_GetError() : decoded.error;
            std::fprintf(stderr, "stonewatch: cannot load picture %s: %s\n", fullPath.c_str(), error.c_str());
        }
        SDL_FreeSurface(decoded.picture);
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(native, decoded.picture->w, decoded.picture->h);
    texture->setContentSize(decoded.content);
    texture->setOpaque(decoded.opaque);
    if (!decoded.cells.empty())
        texture->setCells(std::move(decoded.cells), decoded.cellColumns, std::move(decoded.cellMargins));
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
