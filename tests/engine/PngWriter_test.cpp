/*
 * Feeds a made-up picture to the PNG writer in bands of rows and decodes the result with
 * SDL_image, so pixels are compared and not the bytes of the file. One helper makes input rows
 * with padding, the other returns tightly packed RGBA rows. The second test covers what must end
 * in an empty file: a row missing, a row too many, or a size that is not positive.
 */
#include "engine/services/PngWriter.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

using engine::PngWriter;

namespace {

constexpr int kWidth = 37, kHeight = 29;
constexpr int kPitch = kWidth * 4 + 12; // rows with padding after them, as a read-back strip may have

// Smooth runs, sharp edges and noise, with alpha that varies too: every filter gets rows it
// suits, and a wrong predictor shows in the decoded pixels.
std::vector<std::uint8_t> picture()
{
    // The 12 bytes after each row keep the value 0xee, so a writer that ignored the pitch would
    // put them in the picture.
    std::vector<std::uint8_t> pixels(std::size_t(kPitch) * kHeight, 0xee);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Unsigned arithmetic wraps by definition, so the noise is the same on each run. The
            // top byte is used below because the low bits of such a sequence repeat after short
            // periods.
            noise = noise * 1103515245u + 12345u;
            std::uint8_t* p = &pixels[std::size_t(y * kPitch + 4 * x)];
            p[0] = std::uint8_t(7 * x + 3 * y);
            p[1] = x < kWidth / 2 ? std::uint8_t(250 - 8 * y) : std::uint8_t(noise >> 24);
            p[2] = (x / 5 + y / 4) % 2 ? 255 : 0;
            p[3] = std::uint8_t(y * 9);
        }
    return pixels;
}

// The file decoded by the library the game loads its pictures with, as rows of RGBA.
std::vector<std::uint8_t> decode(const std::string& file, int& width, int& height)
{
    // The stream reads from the string's own memory, so the string must outlive the load; the
    // final 1 has SDL_image close the stream.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
    // Width and height keep the caller's 0 here, so the size assertions stop the test before it
    // indexes an empty vector.
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = rgba->w;
    height = rgba->h;
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        rows.insert(rows.end(), row, row + 4 * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return rows;
}

} // namespace

TEST(PngWriter, BandsOfAnySizeDecodeToExactlyThePixelsGiven)
{
    const std::vector<std::uint8_t> pixels = picture();
    PngWriter png(kWidth, kHeight);
    int top = 0;
    // The bands start at rows 0, 1, 8 and 21 and add up to 29. A PNG filter may refer to the row
    // above, so that row has to carry over from one call to the next.
    for (const int band : {1, 7, 13, 8}) {
        ASSERT_TRUE(png.addRows(&pixels[std::size_t(top * kPitch)], band, kPitch)) << "band at row " << top;
        top += band;
    }
    ASSERT_EQ(top, kHeight);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> decoded = decode(png.finish(), width, height);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // A given row ends after 148 of its 160 bytes, while decoded rows lie 148 bytes apart.
        const std::vector<std::uint8_t> given(&pixels[std::size_t(y * kPitch)], &pixels[std::size_t(y * kPitch + 4 * kWidth)]);
        const std::vector<std::uint8_t> got(&decoded[std::size_t(y * 4 * kWidth)], &decoded[std::size_t((y + 1) * 4 * kWidth)]);
        EXPECT_EQ(got, given) << "row " << y;
    }
}

TEST(PngWriter, GivesNoFileForRowsTooFewTooManyOrNoPicture)
{
    const std::vector<std::uint8_t> pixels = picture();
    {
        PngWriter png(kWidth, kHeight);
        ASSERT_TRUE(png.addRows(pixels.data(), kHeight - 1, kPitch));
        EXPECT_TRUE(png.finish().empty()) << "a row short";
    }
    {
        PngWriter png(kWidth, kHeight - 1);
        // 29 rows are offered for a height of 28; after the refusal finish() must give nothing
        // either.
        EXPECT_FALSE(png.addRows(pixels.data(), kHeight, kPitch));
        EXPECT_TRUE(png.finish().empty()) << "a row over";
    }
    for (const auto& [width, height] : {std::pair{0, 5}, {5, 0}, {-1, 5}}) {
        PngWriter png(width, height);
        EXPECT_FALSE(png.addRows(pixels.data(), 1, kPitch)) << width << "x" << height;
        EXPECT_TRUE(png.finish().empty()) << width << "x" << height;
    }
}
