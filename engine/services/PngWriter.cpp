/*
 * Encodes rows of 8-bit RGBA pixels as a PNG file held in memory. The constructor writes the
 * signature and header and opens a zlib stream, `addRows` filters and compresses row by row from
 * the top, and `finish` wraps the compressed bytes in one data chunk and closes the file. A
 * failure is remembered, so later calls do no work and `finish` returns an empty string, as it
 * does while rows are still owed.
 */
#include "engine/services/PngWriter.h"

#include <array>
#include <cstdlib>
#include <vector>

#include <zlib.h>

namespace engine {

namespace {

// Bytes per pixel, and so also the distance from a byte to the same channel of the pixel on its
// left.
constexpr int kChannels = 4;
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The values are the filter numbers PNG stores in front of each row, so their order is fixed.
enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth, kFilterCount };

// PNG stores its integers high byte first: 300 becomes 00 00 01 2C.
void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += char((value >> shift) & 0xff);
}

void appendChunk(std::string& out, const char (&type)[5], const std::string& data)
{
    appendBigEndian(out, std::uint32_t(data.size()));
    // The length counts the data alone but the checksum covers type and data, so the start is
    // noted after the length is written.
    const std::size_t typeStart = out.size();
    out.append(type, 4);
    out += data;
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeStart);
    appendBigEndian(out, std::uint32_t(crc32(crc32(0, nullptr, 0), checked, uInt(out.size() - typeStart))));
}

// Picks the neighbour closest to left + up - upLeft. For 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and up wins. Ties go to left, then up; a decoder repeats this choice,
// so the order must stay.
std::uint8_t paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return std::uint8_t(left);
    return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// `row` filtered against the row above it (`above`, zeros for the first row) into `out`,
// after the filter's own byte.
void applyFilter(Filter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t size, std::uint8_t* out)
{
    out[0] = filter;
    for (std::size_t i = 0; i < size; ++i) {
        const int left = i >= kChannels ? row[i - kChannels] : 0;
        const int upLeft = i >= kChannels ? above[i - kChannels] : 0;
        int predicted = 0;
        switch (filter) {
        case kSub: predicted = left; break;
        case kUp: predicted = above[i]; break;
        case kAverage: predicted = (left + above[i]) / 2; break;
        case kPaeth: predicted = paeth(left, above[i], upLeft); break;
        default: break;
        }
        // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, and a decoder
        // adding 10 gets 5 back.
        out[i + 1] = std::uint8_t(row[i] - predicted);
    }
}

// The filtered bytes read as signed numbers and summed: the usual guess at which filter
// compresses a row best.
unsigned long spread(const std::vector<std::uint8_t>& filtered)
{
    unsigned long sum = 0;
    // Starts past the filter number. A stored 251 reads as -5 and adds 5, so small differences
    // either way score low.
    for (std::size_t i = 1; i < filtered.size(); ++i) sum += unsigned(std::abs(int(std::int8_t(filtered[i]))));
    return sum;
}

} // namespace

struct PngWriter::Impl {
    int width = 0;
    int height = 0;
    int rowsLeft = 0;
    bool failed = false;
    z_stream stream{};
    bool streamOpen = false;
    std::string file;
    std::string compressed;
    // The previous row before filtering; its size also serves as the row size in bytes.
    std::vector<std::uint8_t> above;
    std::vector<std::uint8_t> best, trial;

    bool deflateInto(const std::uint8_t* data, std::size_t size, int flush)
    {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = uInt(size);
        std::array<Bytef, 16 * 1024> buffer;
        int status = Z_OK;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = uInt(buffer.size());
            status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR) return false;
            compressed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        return true;
    }

    bool addRow(const std::uint8_t* row)
    {
        const std::size_t size = above.size();
        applyFilter(kNone, row, above.data(), size, best.data());
        unsigned long bestSpread = spread(best);
        for (int filter = kSub; filter < kFilterCount; ++filter) {
            applyFilter(Filter(filter), row, above.data(), size, trial.data());
            const unsigned long trialSpread = spread(trial);
            // On a tie the lower filter number stays. The swap saves a copy, and `trial` is
            // overwritten whole by the next filter.
            if (trialSpread < bestSpread) {
                bestSpread = trialSpread;
                best.swap(trial);
            }
        }
        above.assign(row, row + size);
        return deflateInto(best.data(), best.size(), Z_NO_FLUSH);
    }
};

PngWriter::PngWriter(int width, int height) : m_impl(std::make_unique<Impl>())
{
    Impl& png = *m_impl;
    png.width = width;
    png.height = height;
    png.rowsLeft = height;
    png.failed = width <= 0 || height <= 0;
    // Leaves before a negative width could turn into a huge row size; no stream is open then, so
    // the destructor has none to end.
    if (png.failed) return;
    const std::size_t rowSize = std::size_t(width) * kChannels;
    png.above.assign(rowSize, 0);
    png.best.assign(rowSize + 1, 0);
    png.trial.assign(rowSize + 1, 0);
    png.streamOpen = deflateInit(&png.stream, Z_DEFAULT_COMPRESSION) == Z_OK;
    png.failed = !png.streamOpen;

    png.file.assign(kSignature.begin(), kSignature.end());
    std::string header;
    appendBigEndian(header, std::uint32_t(width));
    appendBigEndian(header, std::uint32_t(height));
    header += char(8); // bits per channel
    header += char(6); // colour with alpha
    header += std::string(3, '\0'); // deflate, adaptive filters, no interlace
    appendChunk(png.file, "IHDR", header);
}

PngWriter::~PngWriter()
{
    if (m_impl->streamOpen) deflateEnd(&m_impl->stream);
}

bool PngWriter::addRows(const std::uint8_t* rows, int count, std::ptrdiff_t pitch)
{
    Impl& png = *m_impl;
    // Too many rows fail the whole picture before any of them is read.
    if (count < 0 || count > png.rowsLeft) png.failed = true;
    // `pitch` is the byte distance between row starts, so rows may be padded, or run bottom-up
    // with a negative pitch.
    for (int row = 0; row < count && !png.failed; ++row) png.failed = !png.addRow(rows + row * pitch);
    if (!png.failed) png.rowsLeft -= count;
    return !png.failed;
}

std::string PngWriter::finish()
{
    Impl& png = *m_impl;
    // The stream is finished only once every row is in, so a call made too early changes nothing
    // and more rows can follow.
    if (png.failed || png.rowsLeft > 0 || !png.deflateInto(nullptr, 0, Z_FINISH)) return {};
    appendChunk(png.file, "IDAT", png.compressed);
    appendChunk(png.file, "IEND", {});
    png.failed = true; // the file is handed out once
    return std::move(png.file);
}

} // namespace engine
