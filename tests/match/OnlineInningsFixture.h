#pragma once
// An online match scene whose first innings this side bats: the pickers put
// away, the openers 0 and 1 in, the peer's bowler 10 on and the overlay
// waiting for the first delivery. The peer's messages reach the game as the
// link hands them over; what the game sent is read back by id.
#include <string>
#include <vector>

#include "MatchSceneFixture.h"
#include "SentMessages.h"
#include "play/Batsman.h"
#include "play/GameplayStates.h"
#include "play/MessageIds.h"

class OnlineInningsTest : public MatchSceneTest
{
protected:
    CanvasLayer* canvas() { return root->canvasLayer; }
    void receive(int id, const std::string& payload) { root->onMessageRecieved(id, payload); }

    // Frames until the overlay is in `state` (out of it with `leave`), at most `seconds`.
    bool framesUntil(int state, float seconds, bool leave = false)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.016f); ++i)
        {
            frames(1);
            if ((canvas()->getCanvasState() == state) != leave)
                return true;
        }
        return false;
    }

    // The messages of one id among what was sent since the last look.
    static std::vector<std::string> sentOf(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& t : takeSentMessages())
            if (t.rfind(prefix, 0) == 0)
                found.push_back(t);
        return found;
    }

    void startBattingInnings()
    {
        startOnlineScene(true);
        if (HasFatalFailure())
            return;
        bringOpenersIn();
    }

    // On a started online scene: the pickers put away, the openers in, the
    // peer's bowler on, and the overlay waiting for the first delivery.
    void bringOpenersIn()
    {
        for (engine::Node* picker :
             {static_cast<engine::Node*>(canvas()->panels().bowlerSelection),
              static_cast<engine::Node*>(canvas()->panels().batsmanSelection)})
            if (picker)
                picker->setVisible(false);
        canvas()->setIsWaitingForPlayer(false);
        actors()->batsman->selecteNewMultiplayerBatsman(0, 0, 0);
        actors()->batsman->selecteNewMultiplayerBatsman(1, 1, 0);
        receive(MESSAGE_NEW_BOWLER, "10");
        ASSERT_TRUE(framesUntil(CANVAS_WAITING_FOR_DELIVERY, 1.0f));
    }
};
