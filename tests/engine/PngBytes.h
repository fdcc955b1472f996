#pragma once
// Taking PNG files apart for tests of broken pictures: where the first image data
// chunk is, and its checksum made to match after its bytes were changed.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pngbytes {
// The first image data chunk: where it starts (its length field) and its length.
struct Chunk
{
    std::size_t at = 0;
    std::size_t length = 0;
};

inline std::size_t bigEndian(const std::vector<uint8_t>& png, std::size_t at)
{
    return (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
           (std::size_t{png[at + 2]} << 8) | png[at + 3];
}

// The file must hold one (these are files the tests wrote themselves).
inline Chunk firstImageData(const std::vector<uint8_t>& png)
{
    std::size_t at = 8;
    while (std::string(png.begin() + static_cast<long>(at) + 4,
                       png.begin() + static_cast<long>(at) + 8) != "IDAT")
        at += 12u + bigEndian(png, at);
    return Chunk{at, bigEndian(png, at)};
}

// Gives the chunk the checksum of its bytes as they are now.
inline void fixChecksum(std::vector<uint8_t>& png, const Chunk& c)
{
    const uLong crc = crc32(0L, png.data() + c.at + 4, static_cast<uInt>(c.length + 4));
    for (int i = 0; i < 4; ++i)
        png[c.at + 8 + c.length + static_cast<std::size_t>(i)] =
            static_cast<uint8_t>(crc >> (24 - 8 * i));
}
}  // namespace pngbytes
