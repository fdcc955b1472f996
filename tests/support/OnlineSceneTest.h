#pragma once
// The whole game's screen tests of online play: the coins set for a test and
// read back from the disk, and the way a player reaches an online match
// scene's waiting room.
#include <fstream>
#include <functional>

#include "ScreenTestBase.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "match/CanvasLayer.h"
#include "match/GameviewLayer.h"
#include "menus/MainMenu.h"
#include "menus/ManagePlayers.h"
#include "multiplayer/MultiplayerCanvasLayer.h"

class OnlineSceneTest : public ScreenTestBase
{
protected:
    explicit OnlineSceneTest(std::string area) : ScreenTestBase(std::move(area)) {}

    static void setCoins(int coins)
    {
        const int now = manager()->getUserEarnedCoins();
        if (coins < now)
            manager()->decrementCoins(now - coins);
        else if (coins > now)
            manager()->incrementCoins(coins - now);
    }

    // The balance a fresh start would read: the coins record on the disk, once
    // every save made so far has reached it.
    static int savedCoins()
    {
        recordio::waitUntilOnDisk();
        std::ifstream in(SaveUtility::pathForKey("user_stats_rms"), std::ios::binary);
        unsigned char b[4] = {};
        in.read(reinterpret_cast<char*>(b), 4);
        EXPECT_TRUE(in) << "no coins record on the disk";
        return static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) | (b[3] << 24));
    }

    // MULTIPLAYER on the main menu, then Next on the squad editor, then the
    // match scene's loading: the waiting room is open. `frame` runs one frame
    // (a test with a peer link polls it there too); plain frames by default.
    MultiplayerCanvasLayer* openWaitingRoom(int coins = 1000, std::function<void()> frame = {})
    {
        if (!frame)
            frame = [] { frames(1); };
        setCoins(coins);
        manager()->setInternetConnectionAvailable(true);
        manager()->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
        frame();
        frame();
        screen<MainMenuSelection>()->onMultiplayerButton(nullptr);
        frame();
        frame();
        ManagePlayers* editor = screen<ManagePlayers>();
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        editor->onNextButton(nullptr);
        for (int i = 0; i < 600; ++i)
        {
            frame();
            GameviewLayer* root = GameviewLayer::getInstance();
            if (root && root->getIsPlaying())
                break;
        }
        GameviewLayer* root = GameviewLayer::getInstance();
        EXPECT_TRUE(root && root->getIsPlaying());
        if (!root || !root->getIsPlaying())
            return nullptr;
        return MultiplayerCanvasLayer::of(root->canvasLayer);
    }
};
