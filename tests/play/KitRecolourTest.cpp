// The kit recolouring routine on single pixels, and on sheets loaded through
// the sprite-frame cache: a recoloured sheet is a texture of its own, so the
// same sheet loaded without recolouring keeps the colours it was drawn in.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "play/KitRecolour.h"

namespace {
struct Rgb
{
    int r, g, b;
};

Rgb recolour(Rgb in, const int t[6], int alpha = 255)
{
    unsigned char px[4] = {static_cast<unsigned char>(in.r), static_cast<unsigned char>(in.g),
                           static_cast<unsigned char>(in.b), static_cast<unsigned char>(alpha)};
    ChangeColorTo(px, 1, t[0], t[1], t[2], t[3], t[4], t[5]);
    EXPECT_EQ(px[3], alpha);
    return {px[0], px[1], px[2]};
}

const int kReference[6] = {193, 184, 168, 112, 195, 139};
}  // namespace

TEST(KitRecolourTest, PixelsMoveToTheSidesColours)
{
    struct Case
    {
        const char* name;
        Rgb in;
        int triples[6];
        Rgb out;
    };
    const Case cases[] = {
        {"jersey, reference kit", {210, 0, 255}, {193, 184, 168, 112, 195, 139}, {209, 0, 255}},
        {"neither window, reference kit",
         {40, 80, 200},
         {193, 184, 168, 112, 195, 139},
         {39, 79, 200}},
        {"jersey, online user kit", {210, 0, 255}, {160, 0, 240, 100, 240, 60}, {255, 255, 255}},
        {"stripe, online opponent kit", {0, 255, 106}, {144, 175, 90, 0, 224, 115}, {210, 0, 0}},
        {"jersey scaled into the stripe window",
         {210, 0, 255},
         {96, 184, 168, 112, 195, 139},
         {0, 255, 101}},
        {"jersey to the last sextant", {210, 0, 255}, {240, 240, 240, 112, 195, 139}, {255, 0, 0}},
        {"black", {0, 0, 0}, {160, 0, 240, 100, 240, 60}, {0, 0, 0}},
        {"white", {255, 255, 255}, {160, 0, 240, 100, 240, 60}, {255, 255, 255}},
        {"grey", {128, 128, 128}, {160, 0, 240, 100, 240, 60}, {128, 128, 128}},
    };
    for (const Case& c : cases)
    {
        Rgb got = recolour(c.in, c.triples);
        EXPECT_EQ(got.r, c.out.r) << c.name;
        EXPECT_EQ(got.g, c.out.g) << c.name;
        EXPECT_EQ(got.b, c.out.b) << c.name;
    }
    // Alpha is never touched, also for transparent pixels.
    recolour({210, 0, 255}, kReference, 0);
}

TEST(KitRecolourTest, HueWindowsIncludeTheirEnds)
{
    float h, s, v;
    Convert2HSV(0.0f, 0.0f, 1.0f, h, s, v);
    EXPECT_FLOAT_EQ(h, 160.0f);
    Convert2HSV(0.0f, 0.0f, 0.0f, h, s, v);
    EXPECT_FLOAT_EQ(h, -1.0f);
    float r, g, b;
    for (float hue : {173.0f, 213.0f})
    {
        Convert2RGB(hue, 1.0f, 1.0f, r, g, b);
        float back;
        Convert2HSV(r, g, b, back, s, v);
        EXPECT_NEAR(back, hue, 0.01f);
    }
}

class KitSheetTest : public GameTestBase
{
protected:
    KitSheetTest() : GameTestBase("play") {}

    // A 4 x 2 RGB picture (no alpha channel): a jersey pixel and a grey one per row.
    std::string writeRgbPng()
    {
        std::string file = (folder_ / "kit.png").string();
        FILE* fp = std::fopen(file.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, fp);
        png_set_IHDR(png, info, 4, 2, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        unsigned char row[12] = {210, 0, 255, 128, 128, 128, 210, 0, 255, 10, 20, 30};
        png_write_row(png, row);
        png_write_row(png, row);
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        std::string plist = (folder_ / "kit.plist").string();
        FILE* pf = std::fopen(plist.c_str(), "w");
        std::fputs(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
            "<key>frames</key><dict><key>shirt.png</key><dict>"
            "<key>frame</key><string>{{0,0},{4,2}}</string><key>offset</key><string>{0,0}</string>"
            "<key>rotated</key><false/><key>sourceSize</key><string>{4,2}</string></dict></dict>"
            "<key>metadata</key><dict><key>format</key><integer>2</integer>"
            "<key>size</key><string>{4,2}</string><key>textureFileName</key>"
            "<string>kit.png</string></dict></dict></plist>",
            pf);
        std::fclose(pf);
        return plist;
    }
};

TEST_F(KitSheetTest, ARecolouredSheetKeepsThePlainSheetAsDrawn)
{
    installKitRecolouring();
    std::string plist = writeRgbPng();
    std::string png = (folder_ / "kit.png").string();
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->SetJerseyandStiprColor(160, 0, 240, 100, 240, 60);

    // Recoloured: the RGB picture is read as RGBA, the jersey goes white.
    cache->SetColorChangeValue(true);
    cache->addSpriteFramesWithFile(plist, png);
    engine::Texture2D* kit = cache->getSpriteFrameByName("shirt.png")->getTexture();
    const auto& px = kit->getPixels();
    ASSERT_EQ(px.size(), 4u * 2u * 4u);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(px[4], 128);  // grey stays grey

    // The same sheet loaded later without recolouring shows its own colours.
    cache->SetColorChangeValue(false);
    cache->addSpriteFramesWithFile(plist, png);
    engine::Texture2D* plain = cache->getSpriteFrameByName("shirt.png")->getTexture();
    EXPECT_NE(plain, kit);
    EXPECT_EQ(plain->getPixels()[0], 210);
    EXPECT_EQ(plain->getPixels()[2], 255);
    // The kit's copy is still there for the figures that use it.
    EXPECT_EQ(kit->getPixels()[0], 255);
    cache->reset();
    engine::TextureCache::getInstance()->removeAllTextures();
}

// A whole sheet recoloured at once gives each pixel what it gets alone, with
// colours repeated in runs and scattered, many of them sharing a table slot.
TEST(KitRecolourTest, ASheetRecolouredAtOnceMatchesEachPixelAlone)
{
    const int kit[6] = {20, 230, 200, 150, 120, 250};
    std::vector<unsigned char> sheet;
    unsigned seed = 12345;
    for (int i = 0; i < 30000; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        // Half the pixels from a small palette (as drawn art), half any colour.
        const unsigned c = (i % 2) ? (seed >> 8) : ((seed >> 16) % 24) * 0x0a0b0c;
        const int run = 1 + static_cast<int>(seed % 4);
        for (int k = 0; k < run; ++k)
        {
            sheet.push_back(static_cast<unsigned char>(c));
            sheet.push_back(static_cast<unsigned char>(c >> 8));
            sheet.push_back(static_cast<unsigned char>(c >> 16));
            sheet.push_back(static_cast<unsigned char>(i));
        }
    }
    std::vector<unsigned char> alone = sheet;
    const int count = static_cast<int>(sheet.size() / 4);
    ChangeColorTo(sheet.data(), count, kit[0], kit[1], kit[2], kit[3], kit[4], kit[5]);
    for (int i = 0; i < count; ++i)
        ChangeColorTo(alone.data() + 4 * i, 1, kit[0], kit[1], kit[2], kit[3], kit[4], kit[5]);
    EXPECT_EQ(sheet, alone);
}
