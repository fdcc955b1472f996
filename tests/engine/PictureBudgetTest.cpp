// The order in which the SDL backend frees converted pictures over its budget:
// those shown longest ago go first, and never one this frame or the last showed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../engine/backends/sdl/SdlBackend.h"
#include "../../engine/backends/sdl/SdlRenderer.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {
constexpr int kSide = 40;
constexpr std::size_t kOneCopy = static_cast<std::size_t>(kSide) * kSide * 4u;

// A kSide square of noise in one shade (kept as pixels, not as one fill, and
// not packed: a copy that goes is freed, and converted again when drawn).
engine::Texture2D* makeTexture(int shade)
{
    std::vector<unsigned char> px(kOneCopy);
    uint32_t noise = 12345u + static_cast<uint32_t>(shade);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            noise = noise * 1103515245u + 12345u;
            unsigned char* p = &px[static_cast<std::size_t>((y * kSide + x) * 4)];
            p[0] = static_cast<unsigned char>(x < kSide / 2 ? shade : 255 - shade);
            p[1] = static_cast<unsigned char>(noise >> 24);
            p[2] = static_cast<unsigned char>(noise >> 16);
            p[3] = 255;
        }
    auto* t = new engine::Texture2D();
    t->initWithData(px.data(), kSide, kSide);
    return t;
}

class PictureBudgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        director_ = engine::Director::getInstance();
        director_->reset();
        ASSERT_TRUE(backend_.openOffscreen(1280, 720));
        backend_.attachToDirector();
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        renderer_ = backend_.getRenderer();
    }
    void TearDown() override
    {
        backend_.close();
        director_->reset();
    }

    // `count` pictures side by side, all hidden.
    void addPictures(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            engine::Texture2D* t = makeTexture(30 * i);
            auto* s = engine::Sprite::createWithTexture(t);
            s->setPosition(60.0f + 60.0f * static_cast<float>(i), 300);
            s->setVisible(false);
            scene_->addChild(s);
            sprites_.push_back(s);
            t->release();
        }
        frame();
    }

    // One frame showing only the pictures listed; returns how many
    // conversions it made.
    std::size_t show(std::initializer_list<int> shown)
    {
        for (engine::Sprite* s : sprites_) s->setVisible(false);
        for (int i : shown) sprites_[static_cast<std::size_t>(i)]->setVisible(true);
        const std::size_t before = renderer_->getConvertCount();
        frame();
        return renderer_->getConvertCount() - before;
    }

    void frame() { director_->mainLoop(1.0f / 60.0f); }

    engine::Director* director_ = nullptr;
    engine::SdlBackend backend_;
    engine::Scene* scene_ = nullptr;
    engine::SdlRenderer* renderer_ = nullptr;
    std::vector<engine::Sprite*> sprites_;
};
}  // namespace

TEST_F(PictureBudgetTest, TheCopiesShownLongestAgoGoFirst)
{
    renderer_->setPictureBudget(3 * kOneCopy);
    addPictures(5);
    // Pictures 0, 1, 2 shown one frame each, in that order: three copies, the
    // budget's worth.
    for (int i : {0, 1, 2}) ASSERT_EQ(show({i}), 1u) << i;
    ASSERT_EQ(renderer_->getUploadedTextureCount(), 3u);

    // Picture 3 needs room: picture 0 (shown longest ago) goes, not 1, and not
    // 2, which the last frame showed.
    EXPECT_EQ(show({3}), 1u);
    EXPECT_EQ(renderer_->getUploadedTextureCount(), 3u);
    // 1 is still held; now 2 is the longest unshown: picture 4 frees it.
    EXPECT_EQ(show({1}), 0u) << "picture 1 kept its copy";
    EXPECT_EQ(show({4}), 1u);
    EXPECT_EQ(show({1, 4}), 0u) << "the two shown last are kept";
    EXPECT_EQ(show({3}), 0u) << "picture 3 kept its copy";
    // Those that went are converted again when shown.
    EXPECT_EQ(show({0}), 1u);
    EXPECT_EQ(show({2}), 1u);
    EXPECT_LE(renderer_->getUploadedTextureCount(), 3u);
}

TEST_F(PictureBudgetTest, WhatTheFrameAndTheOneBeforeShowedIsNeverFreedForAnother)
{
    // A budget of one copy: each frame shows two pictures, one of them shown
    // by the frame before too. Over the budget nothing that frame draws goes;
    // the picture it no longer shows is what makes room.
    renderer_->setPictureBudget(kOneCopy);
    addPictures(4);
    EXPECT_EQ(show({0, 1}), 2u);
    EXPECT_EQ(show({1, 2}), 1u) << "picture 1 is kept while shown";
    EXPECT_EQ(show({2, 3}), 1u) << "picture 2 is kept while shown";
    EXPECT_EQ(show({2, 3}), 0u) << "both kept while shown";
    EXPECT_EQ(show({3}), 0u);
    EXPECT_EQ(renderer_->getUploadedTextureCount(), 1u) << "picture 2 went after its frame";
}
