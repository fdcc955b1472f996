// Pictures whose header claims more than the file can hold, or more than any
// picture of the game, are refused before a pixel buffer is made; real ones of
// every stored format decode to RGBA.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Texture.h"

using engine::Image;

namespace {
uint32_t crc32(const uint8_t* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
    {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body)
{
    put32(out, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, crc32(typed.data(), typed.size()));
}

// A PNG that claims width x height RGBA pixels but holds only a few bytes of
// image data (a stored deflate block of zero rows).
std::vector<uint8_t> claimingPng(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, width);
    put32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    chunk(png, "IEND", {});
    return png;
}
}  // namespace

TEST(PngLimits, ClaimedSizesBeyondTheFileOrTheGamesPicturesAreRefused)
{
    struct Case
    {
        uint32_t w, h;
        const char* why;
    } cases[] = {
        {16384, 16384, "a 1 GiB claim in a tiny file"},
        {5000, 10, "wider than any picture"},
        {4096, 4096, "more pixels than any picture"},
        {2000, 2000, "more pixels than the file can hold"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<uint8_t> png = claimingPng(c.w, c.h);
        std::vector<unsigned char> rgba;
        int w = -1, h = -1;
        std::string error;
        EXPECT_FALSE(Image::decodePng(png.data(), png.size(), rgba, w, h, error));
        EXPECT_TRUE(rgba.empty());
        EXPECT_EQ(w, 0);
        // Refused from the header alone, before any pixel is read.
        EXPECT_EQ(error, "bad size");
    }
    // A header without a width is refused by the decoder itself.
    std::vector<uint8_t> png = claimingPng(0, 10);
    std::vector<unsigned char> rgba;
    int w = -1, h = -1;
    std::string error;
    EXPECT_FALSE(Image::decodePng(png.data(), png.size(), rgba, w, h, error));
    EXPECT_TRUE(rgba.empty());
}

TEST(PngLimits, TruncatedPicturesAreRefusedAndWholeOnesDecode)
{
    const unsigned char pixels[2 * 3 * 4] = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                                             10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    auto file = std::filesystem::temp_directory_path() /
                ("pnglimits-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Image::encodePng(file.string(), pixels, 3, 2));
    std::vector<unsigned char> bytes(std::filesystem::file_size(file));
    FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    std::filesystem::remove(file);

    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(Image::decodePng(bytes.data(), bytes.size(), rgba, w, h, error)) << error;
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(rgba, std::vector<unsigned char>(pixels, pixels + sizeof pixels));

    for (size_t keep : {size_t(8), size_t(30), bytes.size() / 2, bytes.size() - 13})
    {
        SCOPED_TRACE(keep);
        EXPECT_FALSE(Image::decodePng(bytes.data(), keep, rgba, w, h, error));
        EXPECT_TRUE(rgba.empty());
    }
}
