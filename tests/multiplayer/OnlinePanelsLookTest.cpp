// How the online panels look at each frame size: the versus screen while its
// rows fly in and once all are in, the innings break, the result, the wait for
// a rematch and the opponent leaving, with the game's longest player names in
// every row and both profile pictures in their frames. Nothing drawn over a
// panel crosses its frame (PanelFrames.h) at 1280x720, 2400x1080, 1024x768 and
// 1920x1080, and each screen is written to build/screenshots/online/ for a
// person to look at.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "PanelFrames.h"
#include "ScreenTestBase.h"
#include "core/PlayerStatistics.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "menus/MainMenu.h"
#include "menus/ManagePlayers.h"
#include "multiplayer/MultiplayerCanvasLayer.h"
#include "sdl/SdlBackend.h"

namespace {
// The longest names of the game's player data, the widest letters first.
const char* const kLongestNames[11] = {
    "Gavnar Castelmore", "Zosel Castelville", "Damin Castelville", "Calsor Castelbury",
    "Ardeth Castelbury", "Eldeth Castelford", "Calbel Castelbury", "Miward Haskstone",
    "Joward Quinville",  "Zodeth Lindville",  "Gavmor Lindville"};

struct FrameSize
{
    int w, h;
};

class OnlinePanelsLookTest : public ScreenTestBase
{
protected:
    OnlinePanelsLookTest() : ScreenTestBase("online_look") {}

    void SetUp() override
    {
        ScreenTestBase::SetUp();
        server.route("/own", "200 OK", picture(96, 96, 200));
        server.route("/opponent", "200 OK", picture(96, 96, 90));
        folder = std::filesystem::path(CRICKET_BINARY_DIR) / "screenshots" / "online";
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        backend.close();
        engine::HttpClient::destroyInstance();
        ScreenTestBase::TearDown();
    }

    std::string picture(int w, int h, unsigned char grey)
    {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w * h * 4), grey);
        const auto path = folder_ / "pic.png";
        EXPECT_TRUE(engine::Image::encodePng(path.string(), rgba.data(), w, h));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The frame drawn at `size` from the start: the main menu, the squad
    // editor and the online match scene up to its waiting room, with both
    // players' long social names and picture addresses.
    MultiplayerCanvasLayer* openWaitingRoom(FrameSize size)
    {
        backend.close();
        director()->setFrameSize(static_cast<float>(size.w), static_cast<float>(size.h));
        director()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
        EXPECT_TRUE(backend.openOffscreen(size.w, size.h));
        backend.attachToDirector();
        manager()->incrementCoins(1000);
        manager()->setInternetConnectionAvailable(true);
        manager()->setFacebookUserName("Gavnar Castelmore");
        manager()->setOpponentFacebookUserName("Zosel Castelville");
        manager()->onRecievedProfilePicUrl(0, server.url("/own"));
        manager()->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
        frames(2);
        screen<MainMenuSelection>()->onMultiplayerButton(nullptr);
        frames(2);
        ManagePlayers* editor = screen<ManagePlayers>();
        if (!editor)
            return nullptr;
        editor->onNextButton(nullptr);
        for (int i = 0; i < 600 && !(GameviewLayer::getInstance() &&
                                     GameviewLayer::getInstance()->getIsPlaying());
             ++i)
            frames(1);
        GameviewLayer* root = GameviewLayer::getInstance();
        if (!root || !root->getIsPlaying())
            return nullptr;
        return MultiplayerCanvasLayer::of(root->canvasLayer);
    }

    // The own photo frame, drawn above every panel, shows once its picture is in.
    static bool ownPictureShown(MultiplayerCanvasLayer* o)
    {
        for (engine::Node* c : o->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(c))
                if (s->isVisible() && s->getTexture() &&
                    s->getTexture()->getPath().find("photoframe") != std::string::npos)
                    return true;
        return false;
    }

    // At the design size the versus screen keeps the places its layout gives:
    // each row pair flush with the panel's sides, 1.05 rows apart from 3.5 rows
    // under its top; the name labels 60 in and 100 down; the photo frames in its
    // top corners.
    static void expectVersusPlaces(MultiplayerCanvasLayer* o)
    {
        const engine::Sprite* sq = panelframes::pictureNamed(o, "art/selection/multi_squad_bg.png");
        ASSERT_NE(sq, nullptr);
        const engine::Size ss = sq->getContentSize();
        const float left = sq->getPositionX() - ss.width / 2, right = left + ss.width;
        const float top = sq->getPositionY() + ss.height / 2;
        for (int i = 0; i <= 10; ++i)
        {
            const engine::Size rs = o->getLeftRow(i)->getContentSize();
            const float y = top - 3.5f * rs.height + 10 - 1.05f * static_cast<float>(i) * rs.height;
            EXPECT_NEAR(o->getLeftRow(i)->getPositionX(), left + rs.width / 2, 0.01f) << i;
            EXPECT_NEAR(o->getRightRow(i)->getPositionX(), right - rs.width / 2, 0.01f) << i;
            EXPECT_NEAR(o->getLeftRow(i)->getPositionY(), y, 0.01f) << i;
            EXPECT_NEAR(o->getRightRow(i)->getPositionY(), y, 0.01f) << i;
        }
        EXPECT_NEAR(o->getUserNameLabel()->getPositionX(), left + 60, 0.01f);
        EXPECT_NEAR(o->getUserNameLabel()->getPositionY(), top - 100, 0.01f);
        EXPECT_NEAR(o->getOpponentNameLabel()->getPositionX(), right - 60, 0.01f);
        EXPECT_NEAR(o->getOpponentNameLabel()->getPositionY(), top - 100, 0.01f);
        int corners = 0;
        for (engine::Node* c : o->getChildren())
        {
            auto* frame = dynamic_cast<engine::Sprite*>(c);
            if (!frame || !frame->isVisible() || !frame->getTexture() ||
                frame->getTexture()->getPath().find("photoframe") == std::string::npos)
                continue;
            const engine::Size fs = frame->getContentSize();
            const bool ownCorner = std::fabs(frame->getPositionX() - (left + fs.width / 2)) < 0.01f;
            const bool opponentCorner =
                std::fabs(frame->getPositionX() - (right - fs.width / 2)) < 0.01f;
            EXPECT_TRUE(ownCorner || opponentCorner);
            EXPECT_NEAR(frame->getPositionY(), top - fs.height / 2, 0.01f);
            ++corners;
        }
        EXPECT_EQ(corners, 2);
    }

    std::string sizeName(FrameSize size) const
    {
        return std::to_string(size.w) + "x" + std::to_string(size.h);
    }

    // The overlay drawn once more, written out, and read for crossings.
    void shoot(MultiplayerCanvasLayer* o, const std::string& name, FrameSize size,
               bool checkFrames = true)
    {
        frames(1);
        const std::string path = (folder / (name + "_" + sizeName(size) + ".png")).string();
        EXPECT_TRUE(backend.saveScreenshot(path)) << path;
        if (!checkFrames)
            return;
        for (const std::string& line : panelframes::crossings(o))
            ADD_FAILURE() << name << " at " << sizeName(size) << ": " << line;
    }

    LocalHttpServer server;
    engine::SdlBackend backend;
    std::filesystem::path folder;
};

// Every row of the versus screen lands inside the panel's frame, clear of the
// photo frames and the name labels; a row on its way shows only inside the
// design area, and the screen stays until the last row has turned.
TEST_F(OnlinePanelsLookTest, TheOnlinePanelsHoldTheirRowsInsideTheirFramesAtEveryFrameSize)
{
    for (const FrameSize size :
         {FrameSize{1280, 720}, FrameSize{2400, 1080}, FrameSize{1024, 768}, FrameSize{1920, 1080}})
    {
        SCOPED_TRACE(sizeName(size));
        MultiplayerCanvasLayer* o = openWaitingRoom(size);
        ASSERT_NE(o, nullptr);
        // The own picture comes while the waiting room searches.
        for (int f = 0; f < 300 && !ownPictureShown(o); ++f)
        {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(ownPictureShown(o));
        manager()->setOpponentProfilePicUrl(server.url("/opponent"));
        manager()->setIsServer(true);
        manager()->onMultiplayerConnected();
        // The own eleven's rows show the longest names too.
        for (int i = 0; i <= 10; ++i)
        {
            manager()->onMessageRecieved(
                6, std::to_string(i) + "," + kLongestNames[i] + ",40.00,35.00,L,R,OS");
            o->getLeftRowLabel(i)->setString(kLongestNames[10 - i]);
        }
        // A row pair half way in: nothing shows outside the design area.
        bool flying = false;
        for (int f = 0; f < 400 && !flying; ++f)
        {
            frames(1);
            engine::Sprite* row = o->getLeftRow(5);
            flying = row->isVisible() && row->getPositionX() > 0 &&
                     row->getPositionX() < o->getLeftRow(0)->getPositionX();
        }
        ASSERT_TRUE(flying);
        shoot(o, "versus_row_flying", size, false);
        // All eleven rows in and turned, the screen still up.
        for (int f = 0;
             f < 600 && !(o->getAreAllRowsIn() && o->getLeftRow(10)->getRotationX() == 0); ++f)
            frames(1);
        ASSERT_TRUE(o->getAreAllRowsIn());
        ASSERT_TRUE(o->getSquadPanel()->isVisible()) << "the toss came before the last row turned";
        if (size.w == 1280 && size.h == 720)
            expectVersusPlaces(o);
        for (int f = 0; f < 200 && o->getSquadPanel()->isVisible(); ++f)
        {
            // Until the screen closes every row stands square at its place.
            for (int i = 0; i <= 10; ++i) EXPECT_EQ(o->getLeftRow(i)->getRotationX(), 0) << i;
            if (f == 0)
                shoot(o, "versus", size);
            frames(1);
        }
        EXPECT_FALSE(o->getSquadPanel()->isVisible());

        // The break: the user's side batted 56 for 3 over four long names.
        CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
        manager()->setIsUserBatting(true);
        PlayerStats* bat = manager()->playerStatistics->user;
        PlayerStats* bowl = manager()->playerStatistics->ai;
        for (int i = 0; i < 4; ++i)
        {
            bat[i].runs = 100 + i;
            bat[i].ballsFaced = 120;
            bowl[7 + i].ballsBowled = 120;
            bowl[7 + i].wicketsTaken = 10 - i;
        }
        GameplayLayer::getInstance()->setTotalRuns(356);
        GameplayLayer::getInstance()->setTotalWicket(10);
        GameplayLayer::getInstance()->setTotalBalls(120);
        o->showInningsCompleted(true);
        shoot(o, "innings_completed", size);
        o->showInningsCompleted(false);

        canvas->onMatchCompleted(true);
        ASSERT_TRUE(o->getMatchPanel()->isVisible());
        shoot(o, "match_completed", size);
        o->onRematch(nullptr);
        EXPECT_EQ(o->getResultLabel(0)->getString(), "Rematch Request Has Been Sent");
        shoot(o, "rematch_wait", size);
        o->onOpponentDisconnected();
        EXPECT_EQ(o->getResultLabel(0)->getString(), "Opponent Disconnected");
        shoot(o, "opponent_left", size);
        manager()->setIsUserBatting(false);
    }
}
}  // namespace
