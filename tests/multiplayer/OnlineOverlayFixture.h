#pragma once
// An online match scene reached as a player reaches it (MULTIPLAYER on the main
// menu, the squad editor's Next, the scene's loading), with the peer's side
// played by the test: its messages received, the link's events raised, and
// the messages this side sent read back.
#include <algorithm>
#include <string>
#include <vector>

#include "OnlineSceneTest.h"
#include "core/GameTypes.h"
#include "engine/JavaCall.h"
#include "match/CanvasLayer.h"
#include "match/GameviewLayer.h"
#include "menus/MainMenu.h"
#include "menus/ManagePlayers.h"
#include "multiplayer/MultiplayerCanvasLayer.h"
#include "prematch/TossSelectionState.h"

class OnlineOverlayTest : public OnlineSceneTest
{
protected:
    OnlineOverlayTest() : OnlineSceneTest("multiplayer") {}

    static std::vector<std::string> sentTexts()
    {
        std::vector<std::string> out;
        for (const auto& c : engine::JavaCall::recordedCalls())
            if (c.method == "sendData" && !c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args[0]))
                    out.push_back(*s);
        return out;
    }

    static void receive(int id, const std::string& payload)
    {
        manager()->onMessageRecieved(id, payload);
    }

    static std::string opponentRow(int i)
    {
        return std::to_string(i) + ",Rival " + std::to_string(i) + ",40.00,35.00,L,R,OS";
    }

    // Connected as server or client, both elevens exchanged: the toss is shown.
    TossSelectionState* reachToss(bool server)
    {
        MultiplayerCanvasLayer* o = openWaitingRoom(1000);
        if (!o)
            return nullptr;
        manager()->setIsServer(server);
        manager()->onMultiplayerConnected();
        for (int i = 0; i <= 10; ++i) receive(6, opponentRow(i));
        frames(32 * 12 + 60);
        CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
        EXPECT_EQ(canvas->getCanvasState(), CANVAS_TOSS_SYNC);
        return canvas->panels().tossSelection;
    }

    // The toss played to the first innings' start with this side batting
    // (the server calls and loses, the winner bowls) or bowling (the client
    // wins and never chooses).
    bool startFirstInnings(bool userBats)
    {
        if (!reachToss(userBats))
            return false;
        if (userBats)
        {
            frames(940);
            receive(0, "3");
        }
        else
        {
            frames(40);
            receive(0, "0");
            frames(940);
        }
        frames(400);
        return manager()->getIsUserBatting() == userBats;
    }

    static int countSent(const std::string& text)
    {
        const std::vector<std::string> sent = sentTexts();
        return static_cast<int>(std::count(sent.begin(), sent.end(), text));
    }
};
