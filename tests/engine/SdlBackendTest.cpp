// The SDL backend drawing a small scene off-screen (no display needed) and reading
// the pixels back: placement, flip, opacity, tint, the show-all borders, PNG
// screenshots, and SDL input turned into engine touches and keys.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../../engine/backends/sdl/SdlBackend.h"
#include "../../engine/backends/sdl/SdlRenderer.h"
#include "PngBytes.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

namespace {
struct Rgb
{
    int r, g, b;
};

// A w x h texture: left half `left`, right half `right`.
engine::Texture2D* makeTexture(int w, int h, Rgb left, Rgb right)
{
    std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const Rgb c = x < w / 2 ? left : right;
            unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = 255;
        }
    auto* t = new engine::Texture2D();
    t->initWithData(px.data(), w, h);
    return t;
}

class SdlBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        director_ = engine::Director::getInstance();
        director_->reset();
        director_->setClearColor(engine::Rgba(0, 40, 0, 255));
    }

    void TearDown() override
    {
        backend_.close();
        director_->reset();
        director_->setClearColor(engine::Rgba(0, 0, 0, 255));
    }

    // Opens an off-screen output of the director's frame size and runs a scene.
    engine::Scene* start(int w = 1280, int h = 720)
    {
        EXPECT_TRUE(backend_.openOffscreen(w, h));
        backend_.attachToDirector();
        engine::Scene* scene = engine::Scene::create();
        director_->runWithScene(scene);
        return scene;
    }

    void frame() { director_->mainLoop(1.0f / 60.0f); }

    // Pixel at design point (x, y) (y up) on a 1280x720 output with the default
    // design resolution.
    Rgb at(int x, int yUp)
    {
        std::vector<unsigned char> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(backend_.readPixels(rgba, w, h));
        return pixel(rgba, w, x, h - 1 - yUp);
    }

    static Rgb pixel(const std::vector<unsigned char>& rgba, int w, int x, int yDown)
    {
        const unsigned char* p = &rgba[static_cast<std::size_t>((yDown * w + x) * 4)];
        return {p[0], p[1], p[2]};
    }

    engine::Director* director_ = nullptr;
    engine::SdlBackend backend_;
};

void expectColor(Rgb got, Rgb want, int tolerance, const char* what)
{
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST_F(SdlBackendTest, DrawsSpritesWherePlacedWithFlipOpacityAndTint)
{
    engine::Scene* scene = start();
    engine::Texture2D* tex = makeTexture(40, 40, {255, 0, 0}, {0, 0, 255});

    auto* plain = engine::Sprite::createWithTexture(tex);
    plain->setPosition(100, 100);  // covers 80..120 both ways
    scene->addChild(plain);

    auto* flipped = engine::Sprite::createWithTexture(tex);
    flipped->setPosition(300, 100);
    flipped->setFlippedX(true);
    scene->addChild(flipped);

    auto* faded = engine::Sprite::createWithTexture(tex);
    faded->setPosition(500, 100);
    faded->setOpacity(128);
    scene->addChild(faded);

    auto* tinted = engine::Sprite::createWithTexture(tex);
    tinted->setPosition(700, 100);
    tinted->setColor(engine::Rgb(128, 128, 128));
    scene->addChild(tinted);

    auto* scaled = engine::Sprite::createWithTexture(tex);
    scaled->setPosition(900, 300);
    scaled->setScale(2.0f);      // 860..940
    scaled->setRotation(90.0f);  // clockwise: the red left half goes to the top
    scene->addChild(scaled);

    auto* upsideDown = engine::Sprite::createWithTexture(tex);
    upsideDown->setPosition(1100, 100);
    upsideDown->setRotation(180.0f);
    scene->addChild(upsideDown);
    tex->release();

    frame();

    expectColor(at(90, 100), {255, 0, 0}, 2, "red half where placed");
    expectColor(at(110, 100), {0, 0, 255}, 2, "blue half where placed");
    expectColor(at(60, 100), {0, 40, 0}, 0, "clear colour beside the sprite");
    expectColor(at(100, 125), {0, 40, 0}, 0, "clear colour above the sprite");
    expectColor(at(290, 100), {0, 0, 255}, 2, "flipped: blue on the left");
    expectColor(at(310, 100), {255, 0, 0}, 2, "flipped: red on the right");
    expectColor(at(490, 100), {128, 20, 0}, 4, "half opacity over the clear colour");
    expectColor(at(690, 100), {128, 0, 0}, 3, "grey tint halves the red");
    expectColor(at(900, 330), {255, 0, 0}, 2, "rotated clockwise: red on top");
    expectColor(at(900, 270), {0, 0, 255}, 2, "rotated clockwise: blue below");
    expectColor(at(900, 345), {0, 40, 0}, 0, "scaled sprite ends at 340");
    expectColor(at(1090, 100), {0, 0, 255}, 2, "half a turn: blue on the left");
    expectColor(at(1110, 100), {255, 0, 0}, 2, "half a turn: red on the right");
}

// The compositor's shortcuts (opaque runs copied unblended, transparent ones
// skipped, opacity and tint as a constant mask) must draw what plain
// per-pixel blending draws, and follow a texture whose pixels change.
TEST_F(SdlBackendTest, FastPathsDrawWhatBlendingDraws)
{
    engine::Scene* scene = start();
    // Rows 0-3 half-transparent red, 4-35 opaque blue, 36-39 transparent.
    std::vector<unsigned char> px(40 * 40 * 4);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
            unsigned char* p = &px[static_cast<std::size_t>((y * 40 + x) * 4)];
            const bool top = y < 4;
            p[0] = top ? 255 : 0;
            p[1] = 0;
            p[2] = top ? 0 : 255;
            p[3] = top ? 128 : (y < 36 ? 255 : 0);
        }
    auto* tex = new engine::Texture2D();
    tex->initWithData(px.data(), 40, 40);

    auto* banded = engine::Sprite::createWithTexture(tex);  // covers 80..120 both ways
    banded->setPosition(100, 100);
    scene->addChild(banded);
    auto* dimmed = engine::Sprite::createWithTexture(tex);  // covers 280..320
    dimmed->setPosition(300, 300);
    dimmed->setOpacity(128);
    dimmed->setColor(engine::Rgb(128, 255, 255));
    scene->addChild(dimmed);
    tex->release();

    frame();
    // The half-transparent top rows blend over the clear colour (0, 40, 0).
    expectColor(at(100, 118), {128, 20, 0}, 2, "top rows blended");
    expectColor(at(100, 100), {0, 0, 255}, 0, "opaque band");
    expectColor(at(100, 82), {0, 40, 0}, 0, "transparent rows");
    expectColor(at(80, 100), {0, 0, 255}, 0, "left edge");
    expectColor(at(119, 119), {128, 20, 0}, 2, "top right corner");
    const Rgb direct[3] = {at(300, 318), at(300, 300), at(300, 282)};
    expectColor(direct[1], {0, 20, 127}, 2, "dimmed band");

    // The same opacity and tint on later frames looks the same.
    frame();
    frame();
    expectColor(at(300, 318), direct[0], 2, "dimmed top, later");
    expectColor(at(300, 300), direct[1], 2, "dimmed band, later");
    expectColor(at(300, 282), direct[2], 0, "dimmed bottom, later");

    // New pixels reach the converted copy of both pictures.
    std::vector<unsigned char> green(40 * 40 * 4);
    for (std::size_t i = 0; i < green.size(); i += 4)
    {
        green[i + 1] = 255;
        green[i + 3] = 255;
    }
    tex->updateWithData(green.data(), 0, 0, 40, 40);
    frame();
    expectColor(at(100, 82), {0, 255, 0}, 0, "updated texture");
    expectColor(at(300, 282), {0, 147, 0}, 2, "updated, dimmed");

    // A picture of one opaque colour keeps no pixels and is drawn as a rectangle:
    // faded and tinted, turned, and added.
    engine::Texture2D* flat = makeTexture(40, 40, {0, 255, 0}, {0, 255, 0});
    auto* faded = engine::Sprite::createWithTexture(flat);  // 480..520 x 280..320
    faded->setPosition(500, 300);
    faded->setOpacity(128);
    faded->setColor(engine::Rgb(128, 128, 255));
    scene->addChild(faded);
    auto* turned = engine::Sprite::createWithTexture(flat);
    turned->setPosition(700, 300);
    turned->setRotation(45.0f);  // a diamond: its corners' box stays clear
    scene->addChild(turned);
    auto* added = engine::Sprite::createWithTexture(flat);
    added->setPosition(900, 300);
    added->setOpacity(128);
    added->setBlendAdditive(true);
    scene->addChild(added);
    flat->release();
    frame();
    expectColor(at(500, 300), {0, 84, 0}, 2, "flat, faded and tinted");
    expectColor(at(700, 300), {0, 255, 0}, 0, "flat, turned: the middle");
    expectColor(at(700, 321), {0, 255, 0}, 0, "flat, turned: towards the top corner");
    expectColor(at(684, 316), {0, 40, 0}, 0, "flat, turned: outside the diamond");
    expectColor(at(900, 300), {0, 168, 0}, 2, "flat, added at half opacity");
    faded->removeFromParent();
    turned->removeFromParent();
    added->removeFromParent();

    // A texture that dies takes its converted copy with it; a new texture (maybe at
    // the same address) is drawn with its own pixels.
    engine::SdlRenderer* renderer = backend_.getRenderer();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 1u);
    banded->removeFromParent();
    dimmed->removeFromParent();
    frame();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 0u);
    engine::Texture2D* red = makeTexture(40, 40, {255, 0, 0}, {255, 0, 0});
    auto* fresh = engine::Sprite::createWithTexture(red);
    fresh->setPosition(100, 100);
    scene->addChild(fresh);
    red->release();
    frame();
    expectColor(at(100, 100), {255, 0, 0}, 0, "new texture");
}

// A tinted label whose text grows keeps drawing its whole text: its converted
// copy follows the texture to its new size ("AFG 10/0", not "AFG 10/").
TEST_F(SdlBackendTest, TintedLabelDrawsItsWholeTextAfterItGrows)
{
    engine::Scene* scene = start();
    auto* label = engine::Label::create("AFG 9/0", "", 30);
    label->setColor(engine::Rgb(255, 255, 0));
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setPosition(100, 100);
    scene->addChild(label);
    // Ink columns on screen (row band of the label) and in the label's texture.
    auto drawnColumns = [&] {
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend_.readPixels(rgba, w, h));
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            for (int y = h - 100 - static_cast<int>(label->getContentSize().height); y < h - 100;
                 ++y)
                if (pixel(rgba, w, x, y).r > 128)
                {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
        return std::make_pair(first, last);
    };
    auto textureColumns = [&] {
        const engine::Texture2D* t = label->getTexture();
        const std::vector<unsigned char>& px = t->getPixels();
        int first = -1, last = -1;
        for (int x = 0; x < t->getPixelsWide(); ++x)
            for (int y = 0; y < t->getPixelsHigh(); ++y)
                if (px[static_cast<std::size_t>((y * t->getPixelsWide() + x) * 4 + 3)] > 128)
                {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
        return std::make_pair(first + 100, last + 100);
    };
    for (int i = 0; i < 3; ++i) frame();  // steady: drawn from the tinted copy
    EXPECT_EQ(drawnColumns(), textureColumns());
    const float before = label->getContentSize().width;
    label->setString("AFG 10/0");
    ASSERT_GT(label->getContentSize().width, before);
    for (int i = 0; i < 3; ++i)
    {
        frame();
        EXPECT_EQ(drawnColumns(), textureColumns()) << "frame " << i << " after the change";
    }
}

// The frame is drawn at the output's size: a label is rendered at the output's
// scale, so at 1920x1080 (1.5x the 1280x720 design) its text spans 1.5 times the
// pixels, in the same place, with edges as sharp as at 1280x720 (an upscale of
// the small frame would blur each edge over half as many pixels again), while
// its layout (content size, position) stays in design points.
TEST_F(SdlBackendTest, TextIsRenderedAtTheOutputsScale)
{
    struct Ink
    {
        int left = -1, right = -1, top = -1, bottom = -1;
        int solid = 0, edge = 0;  // fully inked pixels, and those part inked
    };
    auto inkAt = [&](int w, int h, engine::Size& contentSize) {
        director_->reset();
        director_->setClearColor(engine::Rgba(0, 0, 0, 255));
        director_->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
        engine::Scene* scene = start(w, h);
        auto* label = engine::Label::create("Quinley 32/0", "", 24);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        label->setPosition(200, 300);
        scene->addChild(label);
        frame();
        frame();
        contentSize = label->getContentSize();
        std::vector<unsigned char> rgba;
        int ow = 0, oh = 0;
        EXPECT_TRUE(backend_.readPixels(rgba, ow, oh));
        Ink ink;
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x)
            {
                const int v = pixel(rgba, ow, x, y).r;
                if (v < 40)
                    continue;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
                (v > 215 ? ink.solid : ink.edge) += 1;
            }
        backend_.close();
        return ink;
    };
    engine::Size small, large;
    const Ink at720 = inkAt(1280, 720, small);
    const Ink at1080 = inkAt(1920, 1080, large);
    EXPECT_EQ(small.width, large.width) << "the layout stays in points";
    EXPECT_EQ(small.height, large.height);
    ASSERT_GT(at720.solid, 0);
    ASSERT_GT(at1080.solid, 0);
    // In the same place: design (200, 300) from the bottom left, 1.5 pixels a point.
    EXPECT_NEAR(at1080.left, at720.left * 1.5, 3);
    EXPECT_NEAR(at1080.right, at720.right * 1.5, 4);
    EXPECT_NEAR(1080 - at1080.bottom, (720 - at720.bottom) * 1.5, 3);
    // 2.25 times the ink, and no more part-inked pixels for it than at 1:1.
    EXPECT_NEAR(static_cast<double>(at1080.solid) / at720.solid, 2.25, 0.5);
    const double edgeShare720 = static_cast<double>(at720.edge) / at720.solid;
    const double edgeShare1080 = static_cast<double>(at1080.edge) / at1080.solid;
    EXPECT_LT(edgeShare1080, edgeShare720 * 1.2)
        << "edges at 1920x1080 " << edgeShare1080 << " against " << edgeShare720;
}

TEST_F(SdlBackendTest, APictureMirroredAtOneToOneIsItsPixelsReversed)
{
    // Colours and coverage that differ in every column: opaque, partly
    // transparent and transparent runs, so the mirrored copy's premultiplied
    // pixels and its runs are both checked.
    const int w = 40, h = 20;
    std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<unsigned char>(40 + x * 5);
            p[1] = static_cast<unsigned char>(200 - y * 7);
            p[2] = static_cast<unsigned char>((x * 37 + y * 11) & 0xff);
            p[3] = static_cast<unsigned char>(x < 8 ? 255 : x < 12 ? 0 : 20 + x * 5);
        }
    auto* tex = new engine::Texture2D();
    tex->initWithData(px.data(), w, h);
    engine::Scene* scene = start();
    auto* plain = engine::Sprite::createWithTexture(tex);  // design 80..120
    plain->setPosition(100, 100);
    scene->addChild(plain);
    auto* mirrored = engine::Sprite::createWithTexture(tex);  // design 280..320
    mirrored->setPosition(300, 100);
    mirrored->setFlippedX(true);
    scene->addChild(mirrored);
    tex->release();
    frame();
    std::vector<unsigned char> rgba;
    int fw = 0, fh = 0;
    ASSERT_TRUE(backend_.readPixels(rgba, fw, fh));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const Rgb a = pixel(rgba, fw, 80 + x, fh - 110 + y);
            const Rgb b = pixel(rgba, fw, 280 + (w - 1 - x), fh - 110 + y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b)
                << "column " << x << " row " << y << ": " << a.r << "," << a.g << "," << a.b
                << " mirrored " << b.r << "," << b.g << "," << b.b;
        }
}

TEST_F(SdlBackendTest, ScaledAndFlippedPicturesLookTheSameEveryFrame)
{
    // A 1.5x output of the 1280x720 design: pictures are scaled on the way out.
    director_->setFrameSize(1920, 1080);
    director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = start(1920, 1080);
    engine::Texture2D* tex = makeTexture(40, 40, {255, 0, 0}, {0, 0, 255});
    auto* plain = engine::Sprite::createWithTexture(tex);  // design 80..120
    plain->setPosition(100, 100);
    scene->addChild(plain);
    auto* mirrored = engine::Sprite::createWithTexture(tex);  // design 280..320
    mirrored->setPosition(300, 100);
    mirrored->setFlippedX(true);
    scene->addChild(mirrored);
    tex->release();

    std::vector<unsigned char> first;
    int w = 0, h = 0;
    frame();
    ASSERT_TRUE(backend_.readPixels(first, w, h));
    frame();
    frame();
    std::vector<unsigned char> later;
    ASSERT_TRUE(backend_.readPixels(later, w, h));
    // Output pixel of design point (x, y): 1.5 x, rows from the top.
    auto px = [&](const std::vector<unsigned char>& img, float x, float y) {
        return pixel(img, w, static_cast<int>(x * 1.5f), h - 1 - static_cast<int>(y * 1.5f));
    };
    struct Probe
    {
        float x, y;
        Rgb want;
        const char* what;
    } probes[] = {
        {85, 100, {255, 0, 0}, "left half"},      {115, 100, {0, 0, 255}, "right half"},
        {285, 100, {0, 0, 255}, "mirrored left"}, {315, 100, {255, 0, 0}, "mirrored right"},
        {70, 100, {0, 40, 0}, "outside"},         {100, 125, {0, 40, 0}, "above"},
    };
    for (const Probe& p : probes)
    {
        expectColor(px(first, p.x, p.y), p.want, 0, p.what);
        expectColor(px(later, p.x, p.y), p.want, 0, p.what);
    }
    // The edges stay where SDL put them, within a pixel.
    for (int row : {0, 1})
    {
        const std::vector<unsigned char>& img = row ? later : first;
        int left = -1, right = -1;
        for (int x = 0; x < 250; ++x)  // the plain picture only
        {
            Rgb c = pixel(img, w, x, h - 1 - 150);
            if (c.r > 128 && left < 0)
                left = x;
            if (c.b > 128)
                right = x;
        }
        EXPECT_NEAR(left, 120, 1) << (row ? "later" : "first");
        EXPECT_NEAR(right, 179, 1) << (row ? "later" : "first");
    }
}

TEST_F(SdlBackendTest, ShowAllLeavesBlackBordersAndKeepsTheDesignAreaWhole)
{
    // A 4:3 frame around a 16:9 design: bars above and below.
    director_->setFrameSize(640, 480);
    director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = start(640, 480);
    engine::Texture2D* tex = makeTexture(40, 40, {255, 0, 0}, {255, 0, 0});
    auto* s = engine::Sprite::createWithTexture(tex);
    s->setPosition(20, 20);  // design (0..40, 0..40): the bottom-left corner
    scene->addChild(s);
    tex->release();
    frame();

    std::vector<unsigned char> rgba;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(backend_.readPixels(rgba, w, h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    // Scale 0.5, design height 360 pixels, 60-pixel bars.
    expectColor(pixel(rgba, w, 320, 30), {0, 0, 0}, 0, "top bar");
    expectColor(pixel(rgba, w, 320, 450), {0, 0, 0}, 0, "bottom bar");
    expectColor(pixel(rgba, w, 320, 240), {0, 40, 0}, 0, "design area");
    expectColor(pixel(rgba, w, 5, 415), {255, 0, 0}, 2,
                "design corner sprite just above the bottom bar");
    expectColor(pixel(rgba, w, 5, 425), {0, 0, 0}, 0, "nothing drawn into the bar");
}

// Pictures reaching past the design area are cut at its edge, also after a
// scroll view's clip ends, so the borders stay black as on a device.
TEST_F(SdlBackendTest, DrawingIsClippedToTheDesignArea)
{
    // A wide frame around the 16:9 design: bars left and right (scale 0.5,
    // design 640 pixels wide from x = 80).
    director_->setFrameSize(800, 360);
    director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = start(800, 360);
    engine::Texture2D* tex = makeTexture(40, 40, {255, 0, 0}, {255, 0, 0});
    auto* wide = engine::Sprite::createWithTexture(tex);
    wide->setPosition(640, 360);
    wide->setScale(40.0f);  // 1600 points: past both sides
    scene->addChild(wide);
    auto* list = engine::ui::ScrollView::create();  // clips its own rectangle, then lifts it
    list->setClippingEnabled(true);
    list->setContentSize(engine::Size(100, 100));
    scene->addChild(list);
    auto* after = engine::Sprite::createWithTexture(tex);
    after->setPosition(640, 360);
    after->setScale(40.0f);
    after->setRotation(10.0f);
    scene->addChild(after);
    tex->release();
    frame();

    std::vector<unsigned char> rgba;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(backend_.readPixels(rgba, w, h));
    for (int y : {0, 180, 359})
    {
        expectColor(pixel(rgba, w, 0, y), {0, 0, 0}, 0, "left bar");
        expectColor(pixel(rgba, w, 79, y), {0, 0, 0}, 0, "left bar's inner edge");
        expectColor(pixel(rgba, w, 80, y), {255, 0, 0}, 2, "design area's left edge");
        expectColor(pixel(rgba, w, 719, y), {255, 0, 0}, 2, "design area's right edge");
        expectColor(pixel(rgba, w, 720, y), {0, 0, 0}, 0, "right bar's inner edge");
        expectColor(pixel(rgba, w, 799, y), {0, 0, 0}, 0, "right bar");
    }
}

TEST_F(SdlBackendTest, ScreenshotIsAPngOfTheFrame)
{
    engine::Scene* scene = start();
    engine::Texture2D* tex = makeTexture(40, 40, {255, 0, 0}, {255, 0, 0});
    auto* s = engine::Sprite::createWithTexture(tex);
    s->setPosition(640, 360);
    scene->addChild(s);
    tex->release();
    frame();

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("sdl-shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(backend_.saveScreenshot(path));
    auto* img = new engine::Image();
    ASSERT_TRUE(img->initWithImageFile(path));
    EXPECT_EQ(img->getWidth(), 1280);
    EXPECT_EQ(img->getHeight(), 720);
    const unsigned char* p = img->getData() + (360 * 1280 + 640) * 4;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 255);
    const unsigned char* q = img->getData();
    EXPECT_EQ(q[1], 40);
    img->release();
    std::filesystem::remove(path);

    EXPECT_FALSE(backend_.saveScreenshot("/nonexistent-dir/x/shot.png"));
}

TEST_F(SdlBackendTest, MouseAndKeysBecomeTouchesAndTheBackKey)
{
    director_->setFrameSize(1280, 960);
    director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = start(1280, 960);
    frame();

    std::vector<engine::Vec2> began;
    std::vector<engine::Vec2> ended;
    auto* touch = engine::TouchListener::create();
    touch->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    touch->onTouchEnded = [&](engine::Touch* t, engine::Event*) {
        ended.push_back(t->getLocation());
    };
    director_->getEventDispatcher()->addListenerForNode(touch, scene);
    std::vector<int> keys;
    auto* kb = engine::KeyListener::create();
    kb->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        keys.push_back(static_cast<int>(code));
    };
    director_->getEventDispatcher()->addListenerWithPriority(kb, 10);
    int background = 0;
    int foreground = 0;
    backend_.setBackgroundCallback([&] { ++background; });
    backend_.setForegroundCallback([&] { ++foreground; });

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 600;  // frame pixels, y down; the design area starts 120 pixels down
    backend_.handleEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.y = 200;
    backend_.handleEvent(&e);
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a})
    {
        SDL_Event k{};
        k.type = SDL_KEYUP;
        k.key.keysym.sym = sym;
        backend_.handleEvent(&k);
    }
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    backend_.handleEvent(&w);
    backend_.handleEvent(&w);
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    backend_.handleEvent(&w);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);

    // Input waits for the next frame.
    EXPECT_TRUE(began.empty());
    frame();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_FLOAT_EQ(began[0].x, 640.0f);
    EXPECT_FLOAT_EQ(began[0].y, 240.0f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FLOAT_EQ(ended[0].y, 640.0f);
    EXPECT_EQ(keys, (std::vector<int>{6, 7}));
}
}  // namespace

// Pictures read from files are decoded straight into the compositor's copy a row
// at a time: they must draw exactly as the same pixels given as data do, whatever
// kind of picture they make (opaque, with transparent and partly transparent
// runs, one colour through its coverage, with opaque runs or of one coverage
// throughout, one colour but for one pixel, one flat colour), and the texture keeps
// no pixels of its own afterwards. A body that fails to decode draws the
// placeholder, with one log line.
TEST_F(SdlBackendTest, PicturesFromFilesDrawAsTheirPixelsDo)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sdl-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Kind
    {
        const char* name;
        std::function<void(int x, int y, unsigned char* p)> pixel;
    };
    const std::vector<Kind> kinds = {
        {"opaque",
         [](int x, int y, unsigned char* p) {
             p[0] = static_cast<unsigned char>(x * 3);
             p[1] = static_cast<unsigned char>(y * 5);
             p[2] = 77;
             p[3] = 255;
         }},
        {"runs",
         [](int x, int y, unsigned char* p) {
             p[0] = 200;
             p[1] = static_cast<unsigned char>(x);
             p[2] = static_cast<unsigned char>(y);
             p[3] = x < 10 ? 0 : (x < 30 ? 255 : static_cast<unsigned char>(x * 4));
         }},
        {"coverage",
         [](int x, int y, unsigned char* p) {
             p[0] = 250;
             p[1] = 240;
             p[2] = 10;
             p[3] = static_cast<unsigned char>((x + y) % 3 == 0 ? 0 : x * 5);
         }},
        {"coverage with opaque runs",
         [](int x, int, unsigned char* p) {
             p[0] = 30;
             p[1] = 160;
             p[2] = 90;
             p[3] = static_cast<unsigned char>(x < 8 ? 0 : (x < 16 ? 255 : x * 5));
         }},
        {"one coverage throughout",
         [](int, int, unsigned char* p) {
             p[0] = 0;
             p[1] = 0;
             p[2] = 0;
             p[3] = 128;
         }},
        {"one colour but its last pixel",
         [](int x, int y, unsigned char* p) {
             const bool last = x == 44 && y == 35;
             p[0] = last ? 90 : 250;
             p[1] = 240;
             p[2] = 10;
             p[3] = static_cast<unsigned char>(last ? 200 : ((x + y) % 3 == 0 ? 0 : x * 5));
         }},
        {"one colour but a pixel inside",
         [](int x, int y, unsigned char* p) {
             const bool other = x == 20 && y == 17;
             p[0] = 250;
             p[1] = other ? 90 : 240;
             p[2] = 10;
             p[3] = static_cast<unsigned char>((x + y) % 3 == 0 ? 0 : x * 5);
         }},
        {"flat",
         [](int, int, unsigned char* p) {
             p[0] = 12;
             p[1] = 34;
             p[2] = 56;
             p[3] = 255;
         }},
    };
    // Rows of sixteen pixels and some more, placed on whole pixels.
    const int w = 45;
    const int h = 36;
    engine::Scene* scene = start();
    std::vector<engine::Texture2D*> fromFiles;
    for (std::size_t k = 0; k < kinds.size(); ++k)
    {
        std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                kinds[k].pixel(x, y, &px[(static_cast<std::size_t>(y) * w + x) * 4]);
        const std::string file = (dir / (std::string(kinds[k].name) + ".png")).string();
        ASSERT_TRUE(engine::Image::encodePng(file, px.data(), w, h));
        auto* fromFile = engine::Sprite::create(file);
        ASSERT_NE(fromFile, nullptr);
        fromFile->setPosition(100.5f + 100.0f * static_cast<float>(k), 100);
        scene->addChild(fromFile);
        fromFiles.push_back(fromFile->getTexture());
        auto* data = new engine::Texture2D();
        data->initWithData(px.data(), w, h);
        auto* fromData = engine::Sprite::createWithTexture(data);
        fromData->setPosition(100.5f + 100.0f * static_cast<float>(k), 300);
        scene->addChild(fromData);
        data->release();
    }
    // A sound header over a body that does not inflate.
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4, 0x80);
    const std::string garbledFile = (dir / "garbled.png").string();
    ASSERT_TRUE(engine::Image::encodePng(garbledFile, px.data(), w, h));
    {
        std::vector<uint8_t> bytes;
        {
            std::ifstream in(garbledFile, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const pngbytes::Chunk idat = pngbytes::firstImageData(bytes);
        for (std::size_t i = idat.at + 8 + 2; i < idat.at + 8 + idat.length; ++i) bytes[i] = 0xFF;
        pngbytes::fixChecksum(bytes, idat);
        std::ofstream(garbledFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    auto* garbled = engine::Sprite::create(garbledFile);
    garbled->setPosition(640, 600);
    scene->addChild(garbled);
    engine::setLogToStderr(false);
    engine::clearLog();
    frame();

    std::vector<unsigned char> rgba;
    int ow = 0;
    int oh = 0;
    ASSERT_TRUE(backend_.readPixels(rgba, ow, oh));
    for (std::size_t k = 0; k < kinds.size(); ++k)
    {
        EXPECT_TRUE(fromFiles[k]->arePixelsReleased()) << kinds[k].name;
        const int x0 = 100 + 100 * static_cast<int>(k) - w / 2;
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const Rgb a = pixel(rgba, ow, x0 + x, oh - 1 - (100 - h / 2 + y));
                const Rgb b = pixel(rgba, ow, x0 + x, oh - 1 - (300 - h / 2 + y));
                differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << kinds[k].name;
    }
    EXPECT_TRUE(garbled->getTexture()->isPlaceholder());
    expectColor(at(640 - 20, 600 + 14), {255, 0, 255}, 0, "the placeholder's magenta");
    int lines = 0;
    for (const std::string& l : engine::logLines())
        lines += l.find("texture: cannot load " + garbledFile) != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    fs::remove_all(dir);
}

// A window with no accelerated renderer (SDL's dummy driver has none) shows the
// frame in its own surface: the same pixels a screenshot reads, black borders
// included, frame after frame (a window of the frame's own size is drawn into
// directly, one of another size gets the frame copied in).
TEST_F(SdlBackendTest, AWindowWithoutAcceleratedRendererShowsTheFrameInItsSurface)
{
    // SDL's dummy driver, whatever the environment names: a driver with a
    // renderer of its own (offscreen, a display) is another path.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string before = driver ? driver : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    struct Restore
    {
        std::string value;
        bool had;
        ~Restore()
        {
            if (had)
                ::setenv("SDL_VIDEODRIVER", value.c_str(), 1);
            else
                ::unsetenv("SDL_VIDEODRIVER");
        }
    } restore{before, driver != nullptr};
    for (const int windowH : {960, 720})
    {
        SCOPED_TRACE("window 1280x" + std::to_string(windowH));
        director_->reset();
        director_->setFrameSize(1280, static_cast<float>(windowH));
        director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
        if (!backend_.openWindow(1280, windowH, "test"))
            GTEST_SKIP() << "no window can be opened here";
        backend_.attachToDirector();
        engine::Scene* scene = engine::Scene::create();
        director_->runWithScene(scene);
        engine::Texture2D* tex = makeTexture(40, 40, {255, 0, 0}, {0, 0, 255});
        auto* s = engine::Sprite::createWithTexture(tex);
        s->setPosition(100, 100);
        scene->addChild(s);
        tex->release();
        for (int step = 0; step < 2; ++step)
        {
            frame();
            std::vector<unsigned char> rgba;
            int w = 0;
            int h = 0;
            ASSERT_TRUE(backend_.readPixels(rgba, w, h));
            SDL_Surface* shown = SDL_GetWindowSurface(backend_.getWindow());
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->w, w);
            ASSERT_EQ(shown->h, h);
            ASSERT_EQ(SDL_LockSurface(shown), 0);
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const auto* row =
                        static_cast<const unsigned char*>(shown->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(shown->pitch);
                    uint32_t v = 0;
                    std::memcpy(&v, row + static_cast<std::size_t>(x) * 4u, 4);
                    Uint8 r = 0, g = 0, b = 0;
                    SDL_GetRGB(v, shown->format, &r, &g, &b);
                    const Rgb want = pixel(rgba, w, x, y);
                    differing += want.r != r || want.g != g || want.b != b ? 1 : 0;
                }
            SDL_UnlockSurface(shown);
            EXPECT_EQ(differing, 0) << "step " << step;
            const int border = (windowH - 720) / 2;
            if (border > 0)
                expectColor(pixel(rgba, w, 640, border / 2), {0, 0, 0}, 0, "top border");
            const int x = step == 0 ? 90 : 290;
            expectColor(pixel(rgba, w, x, windowH - border - 100), {255, 0, 0}, 2, "the sprite");
            s->setPosition(300, 100);
        }
        backend_.close();
    }
}

// When another scene is shown, the copies of the pictures only the scenes before
// it drew are freed once its first frame is drawn; a picture freed so, from a file
// or from data, draws as before when a later scene shows it again.
TEST_F(SdlBackendTest, PicturesOfScenesNoLongerShownAreFreed)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sdl-scenes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<unsigned char> px(40 * 40 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
    {
        px[i] = 200;
        px[i + 1] = static_cast<unsigned char>(i / 40);
        px[i + 2] = 10;
        px[i + 3] = 255;
    }
    const std::string file = (dir / "backdrop.png").string();
    ASSERT_TRUE(engine::Image::encodePng(file, px.data(), 40, 40));
    engine::Texture2D* fromData = makeTexture(40, 40, {0, 0, 255}, {0, 255, 0});
    engine::Texture2D* shared = makeTexture(40, 40, {255, 255, 0}, {255, 255, 0});

    // Scene one: a picture from a file, one from data and one both scenes draw.
    engine::Scene* first = start();
    auto* a = engine::Sprite::create(file);
    a->setPosition(100, 100);
    first->addChild(a);
    engine::Texture2D* fromFile = a->getTexture();
    fromFile->retain();
    auto* b = engine::Sprite::createWithTexture(fromData);
    b->setPosition(300, 100);
    first->addChild(b);
    auto* c = engine::Sprite::createWithTexture(shared);
    c->setPosition(500, 100);
    first->addChild(c);
    frame();
    std::vector<unsigned char> before;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(backend_.readPixels(before, w, h));
    engine::SdlRenderer* renderer = backend_.getRenderer();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 3u);

    // Scene two draws only the shared picture: the other two copies go, though
    // their textures live on.
    engine::Scene* second = engine::Scene::create();
    auto* d = engine::Sprite::createWithTexture(shared);
    d->setPosition(500, 100);
    second->addChild(d);
    director_->replaceScene(second);
    frame();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 1u);
    expectColor(at(500, 100), {255, 255, 0}, 0, "the shared picture in the second scene");
    frame();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 1u);

    // Scene three shows the first two again: drawn as in scene one.
    engine::Scene* third = engine::Scene::create();
    auto* e = engine::Sprite::createWithTexture(fromFile);
    e->setPosition(100, 100);
    third->addChild(e);
    auto* f = engine::Sprite::createWithTexture(fromData);
    f->setPosition(300, 100);
    third->addChild(f);
    auto* g = engine::Sprite::createWithTexture(shared);
    g->setPosition(500, 100);
    third->addChild(g);
    director_->replaceScene(third);
    frame();
    std::vector<unsigned char> after;
    ASSERT_TRUE(backend_.readPixels(after, w, h));
    EXPECT_TRUE(before == after);
    EXPECT_EQ(renderer->getUploadedTextureCount(), 3u);
    EXPECT_TRUE(fromFile->arePixelsReleased());
    fromFile->release();
    fromData->release();
    shared->release();
    fs::remove_all(dir);
}

// The converted copies are kept within a budget: before a picture is converted,
// those drawn longest ago go (never one this frame or the one before drew, so a
// frame that draws more than the budget frees nothing it draws), and one that
// went draws as before when it is shown again. A label's own pixels go once its copy
// is made; they are made again from its text, the same, when they are wanted.
TEST_F(SdlBackendTest, CopiesStayWithinTheirBudgetAndLabelsKeepNoSecondCopy)
{
    engine::Scene* scene = start();
    engine::SdlRenderer* renderer = backend_.getRenderer();
    const std::size_t one = 40u * 40u * 4u;
    renderer->setPictureBudget(2 * one);
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < 3; ++i)
    {
        engine::Texture2D* t = makeTexture(40, 40, {80 * i, 0, 255}, {0, 80 * i, 0});
        auto* s = engine::Sprite::createWithTexture(t);
        s->setPosition(100.0f + 100.0f * static_cast<float>(i), 100);
        s->setVisible(i < 2);
        scene->addChild(s);
        sprites.push_back(s);
        t->release();
    }
    frame();
    std::vector<unsigned char> first;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(backend_.readPixels(first, w, h));
    EXPECT_EQ(renderer->getUploadedTextureCount(), 2u);

    // The first hidden, the third shown: the first's copy makes room.
    sprites[0]->setVisible(false);
    frame();
    sprites[2]->setVisible(true);
    frame();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 2u);
    expectColor(at(290, 100), {160, 0, 255}, 0, "the third picture");
    // All three drawn in one frame: over the budget, and kept while drawn, the
    // others not converted again to make room for the first.
    sprites[0]->setVisible(true);
    frame();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 3u);
    EXPECT_EQ(renderer->getConvertCount(), 4u) << "two, the third, the first again";
    std::vector<unsigned char> again;
    ASSERT_TRUE(backend_.readPixels(again, w, h));
    for (int y = 60; y < 140; ++y)
        for (int x = 60; x < 240; ++x)
            ASSERT_EQ(pixel(again, w, x, h - 1 - y).r, pixel(first, w, x, h - 1 - y).r)
                << x << "," << y;

    auto* label = engine::Label::create("Budget 42", "", 30);
    label->setPosition(640, 500);
    scene->addChild(label);
    const std::vector<unsigned char> made = label->getTexture()->getPixels();
    ASSERT_FALSE(made.empty());
    frame();
    EXPECT_TRUE(label->getTexture()->arePixelsReleased());
    EXPECT_EQ(label->getTexture()->getPixels(), made);
}

// A picture whose draws are all hidden under an opaque one drawn after it is
// not converted, and counts as not drawn: over the budget its pixels go at the
// frame's end (kept packed), and once it shows it is drawn from them.
TEST_F(SdlBackendTest, PicturesHiddenUnderOpaqueOnesAreNotConvertedNorKept)
{
    engine::Scene* scene = start();
    engine::SdlRenderer* renderer = backend_.getRenderer();
    engine::Texture2D* underTex = makeTexture(40, 40, {255, 0, 0}, {0, 255, 0});
    engine::Texture2D* coverTex = makeTexture(200, 200, {0, 0, 255}, {255, 255, 0});
    // Room for the cover and its packed rows, not for both pictures.
    constexpr std::size_t kBudget = 200u * 200u * 4u + 4096u;
    renderer->setPictureBudget(kBudget);
    auto* under = engine::Sprite::createWithTexture(underTex);
    under->setPosition(200, 200);
    scene->addChild(under);
    auto* cover = engine::Sprite::createWithTexture(coverTex);
    cover->setPosition(180, 200);
    scene->addChild(cover);
    underTex->release();
    coverTex->release();
    // The cover converted first (a picture never converted is not known to be opaque).
    under->setVisible(false);
    frame();
    under->setVisible(true);
    for (int i = 0; i < 2; ++i) frame();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 1u) << "the cover only";
    EXPECT_EQ(renderer->getConvertCount(), 1u);
    expectColor(at(190, 200), {255, 255, 0}, 0, "the cover over the hidden picture");

    // Shown: converted then, and drawn as it is.
    cover->setPosition(600, 200);
    frame();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 2u);
    EXPECT_EQ(renderer->getConvertCount(), 2u);
    expectColor(at(190, 200), {255, 0, 0}, 0, "the picture shown");
    expectColor(at(210, 200), {0, 255, 0}, 0, "the picture shown");

    // Hidden again while both copies are over the budget: its pixels go once the
    // frame is drawn, and they are neither converted nor unpacked again while it
    // stays hidden.
    cover->setPosition(180, 200);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_LE(renderer->getPictureBytes(), kBudget);
    EXPECT_EQ(renderer->getConvertCount(), 2u);
    EXPECT_EQ(renderer->getUnpackCount(), 0u);
    expectColor(at(190, 200), {255, 255, 0}, 0, "the cover again");

    // Moved off it: shown again from its packed pixels, the same as before,
    // drawn straight from them.
    cover->setPosition(600, 200);
    frame();
    EXPECT_EQ(renderer->getConvertCount(), 2u);
    EXPECT_EQ(renderer->getUnpackCount(), 0u);
    expectColor(at(190, 200), {255, 0, 0}, 0, "the picture shown again");
    expectColor(at(210, 200), {0, 255, 0}, 0, "the picture shown again");
}
