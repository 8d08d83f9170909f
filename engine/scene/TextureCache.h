#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Texture2D.h"

struct SDL_Surface;

namespace engine {

/// Textures by file, loaded once. Paths are resolved with `FileUtils::fullPathForFilename`.
class TextureCache {
public:
    static TextureCache& instance();

    /// The texture of an image file; null (reported once on standard error, naming the file)
    /// when it cannot be loaded.
    Texture2D* addImage(const std::string& path);
    /// The picture kept at `drawnSize` texels where it is larger (averaged once over the area
    /// each texel covers), so that drawing it at that size reads no more texels than it shows
    /// and its file's pixels take no memory; its content size stays the file's, so rectangles
    /// on it do not change. As `addImage` otherwise; each size asked for is a texture of its own.
    Texture2D* addImage(const std::string& path, Size drawnSize);
    /// Queues a picture for decoding on the cache's worker thread, so that a later `addImage`
    /// with the same path and size only hands it to the renderer: a scene about to be shown
    /// asks for its pictures this way and its first frame is not slow.
    void prefetch(const std::string& path, Size drawnSize = Size());
    /// Hands pictures whose decoding is done to the renderer until `deadline` (a steady-clock
    /// time) has passed, so that a scene shown later finds them in video memory: the director
    /// calls it every frame with what is left of a few milliseconds.
    void uploadDecoded(std::chrono::steady_clock::time_point deadline);
    /// Also drops the queued pictures, waits for the one being decoded and ends the worker.
    void removeAllTextures();
    /// Reads which parts of `picture` show and which are opaque into `texture`, made from it,
    /// as every loaded picture's are: for pictures made at run time (rendered text).
    static void readVisibility(SDL_Surface* picture, Texture2D& texture);

private:
    TextureCache();

    /// A picture read from its file, ready for the renderer; what went wrong otherwise.
    struct Decoded {
        SDL_Surface* picture = nullptr;
        Size content; // the file's size
        std::vector<std::uint8_t> cells;
        std::vector<std::uint16_t> cellMargins;
        int cellColumns = 0;
        bool opaque = false;
        std::string error;
    };
    static std::string keyOf(const std::string& fullPath, Size drawnSize);
    /// `format` is the pixel format the renderer takes best (`Renderer::pictureFormat`).
    static Decoded decode(const std::string& fullPath, Size drawnSize, std::uint32_t format);
    Texture2D* upload(const std::string& fullPath, Decoded decoded);

    /// A picture queued for decoding, which either the worker or an `addImage` that cannot
    /// wait for its turn takes, never both.
    struct Job {
        std::string fullPath;
        Size drawnSize;
        std::uint32_t format = 0;
        std::atomic<bool> taken = false;
        std::promise<Decoded> decoded;
        bool take() { return !taken.exchange(true); }
    };
    struct Pending {
        std::shared_ptr<Job> job;
        std::future<Decoded> decoded;
    };
    void queue(const std::shared_ptr<Job>& job);
    void decodeQueued();
    void stopWorkers();
    std::map<std::string, Pending> m_decoding;

    // A few workers decode the queue in turn: a thread for each picture decoded them all at
    // once, holding every one in memory before the first was uploaded, each in an allocator
    // arena of its own that kept the memory after.
    std::mutex m_queueLock;
    std::condition_variable m_queueChanged;
    std::deque<std::shared_ptr<Job>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;

    std::map<std::string, Ref<Texture2D>> m_textures;
    std::set<std::string> m_reported;
};

} // namespace engine
