#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "PngBytes.h"

using namespace engine;

namespace {
// A temporary folder with a small sprite sheet and broken files in it.
class TextureTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("engcore-tex-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        FileUtils::getInstance()->addSearchPath(dir_.string());
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        SpriteFrameCache::setColorChangeRoutine(nullptr);
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A w×h picture of one colour.
    void writePng(const std::string& name, int w, int h, Rgba c) const
    {
        std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4)
        {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = c.a;
        }
        ASSERT_TRUE(Image::encodePng(path(name), px.data(), w, h));
    }
    // A 40×20 sheet: two 20×20 frames.
    void writeSheet(const std::string& base, Rgba c) const
    {
        writePng(base + ".png", 40, 20, c);
        std::string plist =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            "<key>frames</key><dict>\n"
            "<key>a.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string>"
            "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
            "<key>sourceSize</key><string>{20,20}</string></dict>\n"
            "<key>b.png</key><dict><key>frame</key><string>{{20,0},{20,20}}</string>"
            "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
            "<key>sourceSize</key><string>{20,20}</string></dict>\n"
            "<key>outside.png</key><dict><key>frame</key><string>{{30,0},{20,20}}</string></dict>\n"
            "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>"
            "<key>size</key><string>{40,20}</string><key>textureFileName</key><string>" +
            base + ".png</string></dict>\n</dict>\n</plist>\n";
        write(base + ".plist", plist);
    }
    static const unsigned char* pixel(const Texture2D* t, int x, int y)
    {
        return &t->getPixels()[(static_cast<std::size_t>(y) * t->getPixelsWide() + x) * 4];
    }
    std::filesystem::path dir_;
};
}  // namespace

TEST_F(TextureTest, PictureSizesComeFromTheFiles)
{
    struct Case
    {
        const char* file;
        int w, h;
    };
    const Case cases[] = {
        {"test/red_64.png", 64, 64}, {"test/blue_32x16.png", 32, 16}, {"test/bar.png", 200, 12}};
    for (const Case& c : cases)
    {
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(s, nullptr) << c.file;
        EXPECT_FALSE(s->getTexture()->isPlaceholder()) << c.file;
        EXPECT_EQ(s->getContentSize(), Size(static_cast<float>(c.w), static_cast<float>(c.h)))
            << c.file;
    }
    Texture2D* red = TextureCache::getInstance()->addImage("test/red_64.png");
    EXPECT_EQ(pixel(red, 10, 10)[0], 255);
    EXPECT_EQ(pixel(red, 10, 10)[1], 0);
    EXPECT_EQ(pixel(red, 10, 10)[3], 255);
}

TEST_F(TextureTest, MissingOrBrokenPicturesGiveOnePlaceholderAndOneLine)
{
    write("broken.png", "\x89PNG\r\n\x1a\n this is not a picture");
    write("text.png", "plain text");
    for (const std::string& name :
         {std::string("no/such.png"), path("broken.png"), path("text.png")})
    {
        clearLog();
        Sprite* s = Sprite::create(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_TRUE(s->getTexture()->isPlaceholder()) << name;
        EXPECT_EQ(s->getContentSize(), Size(64, 64)) << name;
        Sprite::create(name);  // again: cached, no second line
        EXPECT_EQ(countLog("texture: cannot load " + name), 1) << name;
        EXPECT_EQ(logLines().size(), 1u) << name;
    }
    // Bytes that are not a picture are refused by the image decoder.
    Image img;
    const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_FALSE(img.initWithImageData(junk, sizeof junk));
}

// Loading a picture reads only its header; the pixels are decoded when first
// asked for, and they are the pixels the file holds.
TEST_F(TextureTest, PicturesAreDecodedWhenTheirPixelsAreFirstWanted)
{
    writePng("green.png", 30, 10, Rgba(0, 200, 0, 255));
    Texture2D* t = TextureCache::getInstance()->addImage(path("green.png"));
    EXPECT_TRUE(t->isDecodePending());
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->getPixelsWide(), 30);
    EXPECT_EQ(t->getPixelsHigh(), 10);
    EXPECT_EQ(t->getMemoryBytes(), 30u * 10u * 4u);
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path("green.png")));
    const std::vector<unsigned char> expected(image.getData(),
                                              image.getData() + image.getDataLen());
    EXPECT_EQ(t->getPixels(), expected);
    EXPECT_FALSE(t->isDecodePending());

    // A partial update of a picture not decoded yet keeps the rest of it.
    writePng("blue.png", 4, 4, Rgba(0, 0, 255, 255));
    Texture2D* u = TextureCache::getInstance()->addImage(path("blue.png"));
    const unsigned char red[4] = {255, 0, 0, 255};
    u->updateWithData(red, 1, 1, 1, 1);
    EXPECT_EQ(pixel(u, 1, 1)[0], 255);
    EXPECT_EQ(pixel(u, 2, 2)[2], 255);
    EXPECT_EQ(pixel(u, 2, 2)[0], 0);
}

// A backend that keeps its own copy releases a picture's pixels; they come back
// from the file, recoloured as before, with the same generation (nothing to upload
// again). Pictures that are not their file's (updated, made from data) keep them.
TEST_F(TextureTest, ReleasedPixelsAreDecodedFromTheFileAgain)
{
    writePng("kit.png", 8, 8, Rgba(10, 20, 30, 255));
    SpriteFrameCache::setColorChangeRoutine(
        [](unsigned char* rgba, int count, int, int, int, int, int, int) {
            for (int i = 0; i < count; ++i) rgba[i * 4] = 99;
        });
    Texture2D* t = TextureCache::getInstance()->addImage(path("kit.png"));
    t->doColorChange(1, 2, 3, 4, 5, 6, path("kit.png"));
    const std::vector<unsigned char> before = t->getPixels();
    EXPECT_EQ(before[0], 99);
    const uint32 generation = t->getGeneration();
    t->releasePixels();
    EXPECT_TRUE(t->arePixelsReleased());
    EXPECT_EQ(t->getPixels(), before);
    EXPECT_FALSE(t->arePixelsReleased());
    EXPECT_EQ(t->getGeneration(), generation);

    const unsigned char red[4] = {255, 0, 0, 255};
    t->updateWithData(red, 0, 0, 1, 1);
    t->releasePixels();
    EXPECT_FALSE(t->arePixelsReleased());
    EXPECT_EQ(pixel(t, 0, 0)[0], 255);

    auto* made = new Texture2D();
    made->initWithData(before.data(), 8, 8);
    made->setPath(path("kit.png"));
    made->releasePixels();
    EXPECT_FALSE(made->arePixelsReleased());
    made->release();

    // The file gone: the placeholder, with a line, rather than nothing.
    writePng("gone.png", 8, 8, Rgba(1, 2, 3, 255));
    Texture2D* gone = TextureCache::getInstance()->addImage(path("gone.png"));
    gone->getPixels();
    gone->releasePixels();
    std::filesystem::remove(path("gone.png"));
    EXPECT_EQ(gone->getPixels().size(), static_cast<std::size_t>(Texture2D::PLACEHOLDER_SIZE) *
                                            Texture2D::PLACEHOLDER_SIZE * 4u);
    EXPECT_TRUE(gone->isPlaceholder());
}

// Files whose chunks do not hold together (cut short, no image data) are refused
// when they are loaded; a body that passes those checks but does not decode (a
// damaged checksum, a garbled stream) becomes the placeholder when the pixels are
// first wanted, with the same one log line. Checksums are left to the decoder, so
// loading a picture reads its bytes once.
TEST_F(TextureTest, BrokenPictureBodiesEndAsThePlaceholder)
{
    writePng("good.png", 20, 20, Rgba(0, 0, 255, 255));
    std::vector<uint8_t> good;
    ASSERT_TRUE(FileUtils::getInstance()->getData(path("good.png"), good));
    // The image data chunk: its length field, and where its body starts.
    const pngbytes::Chunk idat = pngbytes::firstImageData(good);
    const std::size_t at = idat.at;
    const std::size_t n = idat.length;
    ASSERT_GT(n, 6u);
    auto fixCrc = [&](std::vector<uint8_t>& png) { pngbytes::fixChecksum(png, idat); };
    auto asText = [](const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); };

    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(at + 8 + n / 2));
    std::vector<uint8_t> noData(good.begin(), good.begin() + static_cast<long>(at));
    const std::vector<uint8_t> end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    noData.insert(noData.end(), end.begin(), end.end());
    write("truncated.png", asText(truncated));
    write("nodata.png", asText(noData));
    for (const char* name : {"truncated.png", "nodata.png"})
    {
        clearLog();
        Texture2D* t = TextureCache::getInstance()->addImage(path(name));
        EXPECT_TRUE(t->isPlaceholder()) << name;
        EXPECT_FALSE(t->isDecodePending()) << name;
        EXPECT_EQ(t->getPixelsWide(), Texture2D::PLACEHOLDER_SIZE) << name;
        EXPECT_EQ(countLog("texture: cannot load " + path(name)), 1) << name;
    }

    // One byte of the compressed stream changed under its checksum; every byte
    // garbled with the checksum made to match: only decoding finds out.
    std::vector<uint8_t> badChecksum = good;
    badChecksum[at + 8 + n / 2] ^= 0x55;
    std::vector<uint8_t> garbled = good;
    for (std::size_t i = at + 8; i < at + 8 + n; ++i) garbled[i] = 0xFF;
    fixCrc(garbled);
    write("checksum.png", asText(badChecksum));
    write("garbled.png", asText(garbled));
    for (const char* name : {"checksum.png", "garbled.png"})
    {
        SCOPED_TRACE(name);
        clearLog();
        Sprite* s = Sprite::create(path(name));
        Texture2D* t = s->getTexture();
        EXPECT_FALSE(t->isPlaceholder());
        EXPECT_EQ(t->getPixelsWide(), 20);
        EXPECT_EQ(logLines().size(), 0u);
        const uint32 generation = t->getGeneration();
        const std::size_t bytes = t->getPixels().size();
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getPixelsWide(), Texture2D::PLACEHOLDER_SIZE);
        EXPECT_EQ(t->getPixelsHigh(), Texture2D::PLACEHOLDER_SIZE);
        EXPECT_EQ(bytes, static_cast<std::size_t>(Texture2D::PLACEHOLDER_SIZE) *
                             Texture2D::PLACEHOLDER_SIZE * 4u);
        EXPECT_NE(t->getGeneration(), generation);
        t->getPixels();
        Sprite::create(path(name));
        EXPECT_EQ(countLog("texture: cannot load " + path(name)), 1);
        EXPECT_EQ(logLines().size(), 1u);
    }
}

TEST_F(TextureTest, DownloadedBytesBecomeATexture)
{
    writePng("face.png", 30, 10, Rgba(0, 0, 255, 255));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileUtils::getInstance()->getData(path("face.png"), bytes));
    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageData(bytes.data(), bytes.size()));
    Texture2D* t = TextureCache::getInstance()->addImage(image, "profile_0");
    image->release();
    Sprite* s = Sprite::createWithTexture(t);
    EXPECT_EQ(s->getContentSize(), Size(30, 10));
    EXPECT_EQ(pixel(t, 5, 5)[2], 255);
}

TEST_F(TextureTest, TextureRectanglesCutBarsAndMeters)
{
    Sprite* bar = Sprite::create("test/bar.png");
    const Rect full = bar->getTextureRect();
    EXPECT_EQ(full, Rect(0, 0, 200, 12));
    struct Case
    {
        const char* what;
        Rect rect;
    };
    const Case cases[] = {
        {"skill fill at 40%",
         Rect(full.origin.x, full.origin.y, full.size.width * 0.4f, full.size.height)},
        {"bottom of a meter", Rect(0, 12 - 5, 200, 5)},
        {"top quarter", Rect(0, 0, 200, 12 * 0.25f)},
    };
    for (const Case& c : cases)
    {
        bar->setTextureRect(c.rect);
        EXPECT_EQ(bar->getTextureRect(), c.rect) << c.what;
        EXPECT_EQ(bar->getContentSize(), c.rect.size) << c.what;
    }
    // Swapping the texture shows the whole new picture.
    bar->setTexture(TextureCache::getInstance()->addImage("test/red_64.png"));
    EXPECT_EQ(bar->getTextureRect(), Rect(0, 0, 64, 64));
    EXPECT_EQ(bar->getContentSize(), Size(64, 64));
}

TEST_F(TextureTest, PurgedTexturesSurviveWhileSpritesUseThem)
{
    Scene* scene = startScene();
    Sprite* s = Sprite::create("test/red_64.png");
    scene->addChild(s);
    Texture2D* t = s->getTexture();
    EXPECT_NE(TextureCache::getInstance()->getCachedTextureInfo().find("test/red_64.png"),
              std::string::npos);
    TextureCache::getInstance()->removeAllTextures();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    frames(3);
    EXPECT_EQ(s->getTexture(), t);
    EXPECT_EQ(t->getPixelsWide(), 64);
    EXPECT_EQ(pixel(t, 0, 0)[0], 255);
    // Loaded again, the picture is a fresh texture.
    EXPECT_NE(TextureCache::getInstance()->addImage("test/red_64.png"), nullptr);
}

TEST_F(TextureTest, SpriteSheetsGiveFramesByName)
{
    writeSheet("sheet", Rgba(0, 255, 0, 255));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path("sheet.plist"));
    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(20, 0, 20, 20));
    EXPECT_EQ(cache->getSpriteFrameByName("outside.png"), nullptr);  // beyond the texture: dropped
    EXPECT_TRUE(logContains("bad frame"));
    Sprite* s = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);

    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 20, 20));  // the sprite keeps its picture

    // Broken sheets give nothing and a line, never a crash.
    const char* broken[] = {"",
                            "<plist><dict><key>frames</key>",
                            "<plist><dict><key>frames</key><string>x</string></dict></plist>",
                            "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</"
                            "key><string>{{1,2}}</string></dict></dict></dict></plist>",
                            "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</"
                            "key><string>{{0,0},{-nan,8}}</string></dict></dict></dict></plist>",
                            "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</"
                            "key><string>{{-inf,0},{8,8}}</string></dict></dict></dict></plist>"};
    int i = 0;
    for (const char* text : broken)
    {
        std::string name = "broken" + std::to_string(i++) + ".plist";
        write(name, text);
        clearLog();
        cache->addSpriteFramesWithFile(path(name), path("sheet.png"));
        EXPECT_FALSE(logLines().empty()) << name;
        EXPECT_EQ(cache->getSpriteFrameCount(), 0u) << name;
    }
}

TEST_F(TextureTest, KitRecolouringHook)
{
    // A stand-in routine: puts the jersey triple into the colour bytes.
    int calls = 0;
    SpriteFrameCache::setColorChangeRoutine(
        [&](unsigned char* px, int count, int j1, int j2, int j3, int, int, int) {
            ++calls;
            for (int i = 0; i < count; ++i)
            {
                px[i * 4] = static_cast<unsigned char>(j1);
                px[i * 4 + 1] = static_cast<unsigned char>(j2);
                px[i * 4 + 2] = static_cast<unsigned char>(j3);
            }
        });
    writeSheet("kit", Rgba(10, 10, 10, 128));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->SetJerseyandStiprColor(1, 2, 3, 4, 5, 6);

    // Switch off: drawn as it is.
    cache->SetColorChangeValue(false);
    cache->addSpriteFramesWithFile(path("kit.plist"), path("kit.png"));
    Texture2D* t = cache->getSpriteFrameByName("a.png")->getTexture();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pixel(t, 0, 0)[0], 10);

    // Switch on: the sheet's frames use a recoloured copy of the whole texture,
    // alpha untouched, cached under the file and the kit; the plain texture keeps
    // its own colours. The copy is decoded and recoloured when its pixels are
    // first wanted.
    cache->SetColorChangeValue(true);
    EXPECT_TRUE(cache->getColorChangeValue());
    cache->addSpriteFramesWithFile(path("kit.plist"), path("kit.png"));
    EXPECT_EQ(calls, 0);
    Texture2D* kit = cache->getSpriteFrameByName("a.png")->getTexture();
    ASSERT_NE(kit, t);
    const int triples[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(
                  SpriteFrameCache::recolouredTextureKey(path("kit.png"), triples)),
              kit);
    EXPECT_EQ(pixel(kit, 39, 19)[0], 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pixel(kit, 39, 19)[2], 3);
    EXPECT_EQ(pixel(kit, 39, 19)[3], 128);
    EXPECT_EQ(pixel(t, 39, 19)[0], 10);

    // The same kit again reuses the copy.
    cache->addSpriteFramesWithFile(path("kit.plist"), path("kit.png"));
    EXPECT_EQ(calls, 1);

    // The plist-only form is never recoloured: the frames show the plain picture.
    cache->addSpriteFramesWithFile(path("kit.plist"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cache->getSpriteFrameByName("a.png")->getTexture(), t);

    // Other colours start from the file, not from the last result.
    cache->SetJerseyandStiprColor(7, 8, 9, 0, 0, 0);
    cache->addSpriteFramesWithFile(path("kit.plist"), path("kit.png"));
    EXPECT_EQ(pixel(cache->getSpriteFrameByName("a.png")->getTexture(), 0, 0)[0], 7);

    // doColorChange recolours a texture in place from its file, switch or not.
    cache->SetColorChangeValue(false);
    writePng("icon.png", 8, 8, Rgba(50, 50, 50, 255));
    Texture2D* icon = TextureCache::getInstance()->addImage(path("icon.png"));
    Sprite* user = Sprite::createWithTexture(icon);
    icon->doColorChange(160, 0, 240, 100, 240, 60, path("icon.png"));
    EXPECT_EQ(pixel(user->getTexture(), 4, 4)[0], 160);
    EXPECT_EQ(pixel(user->getTexture(), 4, 4)[2], 240);
    // A reload from file keeps the kit colours: headless nothing is reloaded;
    // with a drawing backend the picture is decoded and recoloured again when
    // it is next wanted.
    TextureCache::getInstance()->reloadAllTextures();
    EXPECT_FALSE(icon->isStale());
    EXPECT_EQ(pixel(icon, 4, 4)[0], 160);
    HeadlessRenderer drawing;
    Director::getInstance()->setRenderer(&drawing);
    TextureCache::getInstance()->reloadAllTextures();
    EXPECT_TRUE(icon->isStale());
    EXPECT_EQ(pixel(icon, 4, 4)[0], 160);
    EXPECT_EQ(pixel(icon, 4, 4)[2], 240);
    EXPECT_FALSE(icon->isStale());
    // A file that changed its size since: the frames expect the old size, so
    // the old pixels stay.
    writePng("icon.png", 4, 4, Rgba(0, 0, 0, 255));
    TextureCache::getInstance()->reloadAllTextures();
    clearLog();
    EXPECT_EQ(pixel(icon, 4, 4)[0], 160);
    EXPECT_EQ(icon->getPixelsWide(), 8);
    EXPECT_TRUE(logContains("texture: cannot reload " + path("icon.png")));
    Director::getInstance()->setRenderer(nullptr);
    writePng("icon.png", 8, 8, Rgba(50, 50, 50, 255));

    // A file of another size is refused (the routine would overrun the texture).
    writePng("other.png", 4, 4, Rgba(0, 0, 0, 255));
    clearLog();
    icon->doColorChange(1, 1, 1, 1, 1, 1, path("other.png"));
    EXPECT_EQ(pixel(icon, 4, 4)[0], 160);
    EXPECT_TRUE(logContains("not recoloured"));
}
