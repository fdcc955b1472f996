// The real program on frames whose shape matches none of the design sizes (a
// wide phone and a tablet): the match, whose stadium and pitch pictures reach
// past the design area, leaves the border strips black, and draws the design
// area itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "HostRun.h"
#include "engine/Texture.h"

namespace fs = std::filesystem;

namespace {
const std::string kScript = std::string(CRICKET_SOURCE_DIR) + "/tests/e2e/quick_match.script";
// The first ball of the bowling tutorial: the whole match scene is on the screen.
constexpr int kMatchFrame = 1290;

class LetterboxRun : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (!fs::exists(e2e::program()))
            GTEST_SKIP() << e2e::program() << " is not built";
        dir_ = fs::temp_directory_path() / ("e2e_letterbox_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override
    {
        if (!dir_.empty())
            fs::remove_all(dir_);
    }
    fs::path dir_;
};
}  // namespace

TEST_P(LetterboxRun, TheMatchLeavesTheBordersBlack)
{
    const std::string size = GetParam();
    const fs::path shot = dir_ / "match.png";
    ASSERT_EQ(
        e2e::runProgram("--headless --fast --seed 1 --frames " + std::to_string(kMatchFrame + 1) +
                        " --frame-size " + size + " --data '" + (dir_ / "data").string() +
                        "' --script '" + kScript + "' --screenshot '" + shot.string() + "' --at " +
                        std::to_string(kMatchFrame)),
        0);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(shot.string()));
    const int w = image.getWidth();
    const int h = image.getHeight();
    ASSERT_EQ(size, std::to_string(w) + "x" + std::to_string(h));

    // Neither frame shape is one of the design shapes, so the design is 1280x720,
    // scaled to fit and centred.
    const float scale = std::min(static_cast<float>(w) / 1280.0f, static_cast<float>(h) / 720.0f);
    const int areaW = static_cast<int>(std::lround(1280.0f * scale));
    const int areaH = static_cast<int>(std::lround(720.0f * scale));
    const int x0 = (w - areaW) / 2;
    const int y0 = (h - areaH) / 2;
    ASSERT_TRUE(x0 > 0 || y0 > 0) << "the frame has no border";

    int lit = 0;
    int litInside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const e2e::Rgb c = e2e::pixel(image, x, y);
            const bool on = c.r + c.g + c.b > 0;
            const bool inside = x >= x0 && x < x0 + areaW && y >= y0 && y < y0 + areaH;
            if (inside)
                litInside += on;
            else if (on && lit++ < 5)
                ADD_FAILURE() << "border pixel (" << x << ", " << y << ") is " << c.r << "," << c.g
                              << "," << c.b;
        }
    EXPECT_EQ(lit, 0) << "lit border pixels at " << size;
    // The match fills its design area (the pitch, the stadium, the score bar).
    EXPECT_GT(litInside, areaW * areaH * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, LetterboxRun, ::testing::Values("2400x1080", "1024x768"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Frame") + info.param;
                         });
