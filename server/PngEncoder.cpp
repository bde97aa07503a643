/*
 * Builds RGB PNG images directly with zlib. Pixel data becomes scanlines each led by a filter
 * byte, zlib deflates them into the IDAT payload, and wrap() frames that payload with the
 * signature and the IHDR, IDAT and IEND chunks, each carrying its length and CRC. encodeFlat()
 * makes one-colour pictures by streaming a single repeated scanline through the compressor, so the
 * whole raw image is never held in memory. encodeRgb() compresses a full caller-supplied buffer in
 * one call. Both return empty text on bad dimensions or a compression failure.
 */
#include "PngEncoder.h"

#include <zlib.h>

namespace refservice {

namespace {

void appendBigEndian32(std::string &out, std::uint32_t value)
{
    out.push_back(static_cast<char>((value >> 24) & 0xFF));
    out.push_back(static_cast<char>((value >> 16) & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// Every scanline starts with filter type 0 (none): simple and good enough for flat art.
std::string filteredScanlines(int width, int height, const std::vector<std::uint8_t> &rgb)
{
    // Three bytes per pixel: width 4 gives stride 12 and 13 raw bytes per row with the filter
    // byte.
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    std::string raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        const auto *row = rgb.data() + stride * static_cast<std::size_t>(y);
        raw.append(reinterpret_cast<const char *>(row), stride);
    }
    return raw;
}

std::string deflate(const std::string &raw)
{
    // compressBound gives a size compress2 cannot exceed, so one call suffices; size is then
    // updated to the actual length.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// The same scanline `height` times, deflated as it streams through.
std::string deflateRepeated(const std::string &row, int height)
{
    // Zero-initialising leaves zalloc, zfree and opaque null, which makes zlib use its default
    // allocators.
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    std::string out;
    char chunk[1 << 16];
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        // Only the last row passes Z_FINISH, which closes the stream; earlier rows let zlib carry
        // data across row boundaries.
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.data()));
        stream.avail_in = static_cast<uInt>(row.size());
        // A completely filled chunk means more output may be pending, so the loop drains until
        // deflate leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(chunk);
            stream.avail_out = sizeof chunk;
            ok = deflate(&stream, flush) != Z_STREAM_ERROR;
            out.append(chunk, sizeof chunk - stream.avail_out);
        } while (ok && stream.avail_out == 0);
    }
    deflateEnd(&stream);
    // Any stream error discards the partial output.
    return ok ? out : std::string();
}

} // namespace

std::string PngEncoder::encodeFlat(int width, int height, std::uint8_t red, std::uint8_t green,
                                   std::uint8_t blue)
{
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return {};
    // A 5000-pixel side gives a 15001-byte row fed in 5000 times: about 75 MB of raw data that
    // never exists at once.
    std::string row(1, '\0'); // filter type 0
    for (int x = 0; x < width; ++x)
        row += {static_cast<char>(red), static_cast<char>(green), static_cast<char>(blue)};
    const std::string idat = deflateRepeated(row, height);
    return idat.empty() ? std::string() : wrap(width, height, idat);
}

std::string PngEncoder::encodeRgb(int width, int height, const std::vector<std::uint8_t> &rgb)
{
    // The buffer must match exactly: a 2 by 2 image needs 12 bytes.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return {};
    const std::string idat = deflate(filteredScanlines(width, height, rgb));
    return idat.empty() ? std::string() : wrap(width, height, idat);
}

std::string PngEncoder::wrap(int width, int height, const std::string &idat)
{
    std::string header;
    appendBigEndian32(header, static_cast<std::uint32_t>(width));
    appendBigEndian32(header, static_cast<std::uint32_t>(height));
    // Completes the 13-byte IHDR body: width, height, then five single-byte fields.
    header +=
        std::string("\x08\x02\x00\x00\x00", 5); // depth 8, RGB, deflate, no filter, no interlace
    std::string png("\x89PNG\r\n\x1A\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", idat);
    appendChunk(png, "IEND", {});
    return png;
}

void PngEncoder::appendChunk(std::string &png, const char type[4], const std::string &data)
{
    // The length counts only the data, while the CRC covers type and data together; IEND has
    // length 0.
    appendBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(typed.data()),
                            static_cast<uInt>(typed.size()));
    appendBigEndian32(png, static_cast<std::uint32_t>(crc));
}

} // namespace refservice
