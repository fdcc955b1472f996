// The screenshot tour: the real program plays the quick match script, the Asia
// Cup script and a visit to the squad editor at three frame sizes (the desktop
// window, a wide phone, a tablet) and writes a PNG of every screen on the way
// to build/screenshots/tour/WxH/, for a person to look at. What a picture can
// show without judging taste is checked here: every shot is written at the
// frame's size, and under the show-all policy the border strips outside the
// design area stay black, whatever the screen draws. That nothing drawn over a
// panel crosses its frame is checked where the screens' nodes can be read: the
// score screens', the pre-match screens' and menus' and the online panel's look
// tests (tests/support/PanelFrames.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "engine/Texture.h"

namespace fs = std::filesystem;
using e2e::pixel;
using e2e::runProgram;

namespace {
struct Shot
{
    int frame;
    const char* name;
};

struct TourRun
{
    const char* name;
    std::string script;  // a file under tests/e2e, or lines written for the run
    bool scriptIsText;
    unsigned seed;
    int frames;
    std::vector<Shot> shots;
};

// A visit to the squad editor: the main menu's multiplayer button opens the
// player's own squad; a row's edit button, the editor's close, a drag of the list.
const char* const kSquadScript =
    "140 tap 640 60\n"
    "210 tap 790 430\n"
    "310 tap 975 523\n"
    "380 tap 1046 651\n"
    "420 swipe 640 200 640 420 12\n";

std::vector<TourRun> runs()
{
    const std::string dir = std::string(CRICKET_SOURCE_DIR) + "/tests/e2e/";
    return {
        {"quick",
         dir + "quick_match.script",
         false,
         1,
         5400,
         {{100, "splash"},
          {205, "main_menu"},
          {295, "team_selection"},
          {395, "toss"},
          {1005, "bowler_picker"},
          {1035, "bowler_picker_chosen"},
          {1290, "bowling_tutorial"},
          {1450, "bowling_meter"},
          {1700, "field_view"},
          {1825, "pause_menu"},
          {1855, "autoplay_menu"},
          {1885, "autoplay_confirmation"},
          {2005, "autoplay_done"},
          {2095, "scorecard_first_innings"},
          {2295, "innings_break"},
          {2695, "batsman_picker"},
          {2990, "batting_tutorial"},
          {3850, "batting_power"},
          {4695, "tutorial_closing"},
          {4995, "autoplay_second_innings"},
          {5090, "scorecard_final"},
          {5295, "match_summary"},
          {5395, "main_menu_again"}}},
        {"cup",
         dir + "scripts/cup_asia.txt",
         false,
         3,
         17520,
         {{315, "tournament_picker"},
          {455, "team_selection_cup"},
          {595, "hub"},
          {635, "hub_standings"},
          {895, "playing_eleven"},
          {1095, "cup_toss"},
          {1615, "cup_bowler_picker"},
          {2585, "cup_autoplay_done"},
          {2675, "cup_scorecard"},
          {17510, "champion"}}},
        {"squad",
         kSquadScript,
         true,
         1,
         480,
         {{300, "my_squad"}, {360, "player_editing"}, {470, "my_squad_scrolled"}}},
    };
}

struct FrameSize
{
    int w, h;
};
const FrameSize kSizes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};

// The design area of 1280 x 720 shown whole at the frame's aspect: the strips
// outside it, in frame pixels, as {x, y, w, h} from the top left.
std::vector<std::array<int, 4>> borderStrips(FrameSize f)
{
    const float scale = std::min(f.w / 1280.0f, f.h / 720.0f);
    const int areaW = static_cast<int>(1280 * scale + 0.5f);
    const int areaH = static_cast<int>(720 * scale + 0.5f);
    const int side = (f.w - areaW) / 2, top = (f.h - areaH) / 2;
    std::vector<std::array<int, 4>> strips;
    // One pixel of slack at the area's edge for rounding.
    if (side > 1)
        strips = {{0, 0, side - 1, f.h}, {f.w - side + 1, 0, side - 1, f.h}};
    if (top > 1)
        strips = {{0, 0, f.w, top - 1}, {0, f.h - top + 1, f.w, top - 1}};
    return strips;
}

class ScreenshotTour : public ::testing::TestWithParam<FrameSize>
{
protected:
    void SetUp() override
    {
        if (!fs::exists(e2e::program()))
            GTEST_SKIP() << e2e::program() << " is not built";
        work_ = fs::temp_directory_path() / ("e2e_tour_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::create_directories(work_);
    }
    void TearDown() override
    {
        if (!work_.empty())
            fs::remove_all(work_);
    }
    fs::path work_;
};
}  // namespace

TEST_P(ScreenshotTour, EveryScreenIsShotAndTheBordersStayBlack)
{
    const FrameSize size = GetParam();
    const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
    const fs::path out = fs::path(CRICKET_BINARY_DIR) / "screenshots" / "tour" / tag;
    fs::create_directories(out);
    for (const TourRun& run : runs())
    {
        const fs::path data = work_ / (std::string(run.name) + "_" + tag);
        fs::create_directories(data);
        fs::path script = run.script;
        if (run.scriptIsText)
        {
            script = work_ / (std::string(run.name) + ".script");
            std::ofstream(script) << run.script;
        }
        std::string args = "--headless --fast --seed " + std::to_string(run.seed) + " --frames " +
                           std::to_string(run.frames) + " --frame-size " + tag + " --data '" +
                           data.string() + "' --script '" + script.string() + "'";
        int n = 0;
        std::vector<fs::path> files;
        for (const Shot& s : run.shots)
        {
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "%02d_", ++n);
            files.push_back(out / (std::string(run.name) + "_" + prefix + s.name + ".png"));
            args += " --screenshot '" + files.back().string() + "' --at " + std::to_string(s.frame);
        }
        ASSERT_EQ(runProgram(args), 0) << run.name << " at " << tag;

        for (const fs::path& file : files)
        {
            auto* image = new engine::Image();
            ASSERT_TRUE(image->initWithImageFile(file.string())) << file;
            EXPECT_EQ(image->getWidth(), size.w) << file;
            EXPECT_EQ(image->getHeight(), size.h) << file;
            int lit = 0;
            for (const auto& strip : borderStrips(size))
                for (int y = strip[1]; y < strip[1] + strip[3]; y += 2)
                    for (int x = strip[0]; x < strip[0] + strip[2]; x += 2)
                    {
                        const e2e::Rgb c = pixel(*image, x, y);
                        lit += c.r > 8 || c.g > 8 || c.b > 8;
                    }
            EXPECT_EQ(lit, 0) << file.filename() << ": drawn outside the design area";
            image->release();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, ScreenshotTour, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<FrameSize>& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });
