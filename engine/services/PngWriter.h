#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// A PNG file of 8-bit RGBA pixels, built a band of rows at a time, so that the whole picture
/// need never be held beside the file: a screenshot is read back from the frame in strips.
class PngWriter {
public:
    PngWriter(int width, int height);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    /// Adds the next `count` rows, top first, each `pitch` bytes after the one before. False
    /// when they are more than the picture has left or the compressor fails.
    bool addRows(const std::uint8_t* rows, int count, std::ptrdiff_t pitch);
    /// The file's bytes once every row came; empty before that or after a failure.
    std::string finish();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
