// The online overlay in a real match scene: the waiting room and its search,
// the stake, the squad exchange on the versus screen, the ways back to the
// main menu, the innings break, and the ends of a match by either side leaving.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "OnlineOverlayFixture.h"
#include "PanelFrames.h"
#include "core/GameTypes.h"
#include "core/PlayerStatistics.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Texture.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "menus/MainMenu.h"
#include "menus/ManagePlayers.h"
#include "multiplayer/MultiplayerCanvasLayer.h"
#include "play/Batsman.h"
#include "play/Bowler.h"
#include "prematch/TossSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "sdl/SdlBackend.h"

TEST_F(OnlineOverlayTest, TheWaitingRoomCountsDownAndOffersRetryAfterSixtySeconds)
{
    MultiplayerCanvasLayer* o = openWaitingRoom();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getCurrentState(), MULTIPLAYER_WAITING_ROOM);
    EXPECT_EQ(o->getWaitingLabel()->getString(), "Waiting For Opponent");
    EXPECT_TRUE(o->getWaitingLabel()->isVisible());
    EXPECT_EQ(o->getCountdownLabel()->getString(), "60");
    EXPECT_TRUE(o->getWaitingRoom()->isVisible());
    EXPECT_TRUE(o->getExitButton()->isVisible());
    EXPECT_EQ(javaCalls("intializeMultiplayer"), 1);

    frames(63);  // just past one second
    EXPECT_EQ(o->getCountdownLabel()->getString(), "59");
    frames(3750 - 63);
    EXPECT_EQ(javaCalls("exitMultiplayer"), 1);
    EXPECT_TRUE(o->getRetryButton()->isVisible());
    EXPECT_FALSE(o->getWaitingRoom()->isVisible());
    EXPECT_EQ(o->getWaitingLabel()->getString(), "Click Retry To Search For Opponent");
    // While Retry waits the search is not left again and again.
    frames(3800);
    EXPECT_EQ(javaCalls("exitMultiplayer"), 1);

    // Retry needs the stake in hand, then starts a whole new search.
    setCoins(249);
    o->onRetryButton(nullptr);
    EXPECT_EQ(o->getWaitingLabel()->getString(), "You Do Not Have Enough Coins");
    EXPECT_EQ(javaCalls("intializeMultiplayer"), 1);
    setCoins(250);
    o->onRetryButton(nullptr);
    EXPECT_EQ(javaCalls("intializeMultiplayer"), 2);
    EXPECT_FALSE(o->getRetryButton()->isVisible());
    EXPECT_EQ(o->getCountdownLabel()->getString(), "60");
    EXPECT_EQ(o->getWaitingLabel()->getString(), "Waiting For Opponent");
}

TEST_F(OnlineOverlayTest, OnlinePlayIsRefusedWithoutTheStake)
{
    setCoins(249);
    manager()->setInternetConnectionAvailable(true);
    manager()->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
    frames(2);
    screen<MainMenuSelection>()->onMultiplayerButton(nullptr);
    frames(2);
    EXPECT_NE(screen<MainMenuSelection>(), nullptr);
    EXPECT_NE(manager()->getGamemode(), MULTIPLAYER);
    EXPECT_TRUE(engine::logContains("online play refused"));
}

TEST_F(OnlineOverlayTest, TheStakeIsTakenOnceAndTheSquadsAreExchanged)
{
    MultiplayerCanvasLayer* o = openWaitingRoom(1000);
    ASSERT_NE(o, nullptr);
    manager()->onMultiplayerConnected();
    EXPECT_EQ(manager()->getUserEarnedCoins(), 750);
    EXPECT_EQ(savedUserStats().coins, 750) << "the stake is taken from the saved balance";
    EXPECT_EQ(o->getCurrentState(), MULTIPLAYER_SQUAD_SUMMARY);
    EXPECT_TRUE(o->getVersusBackground()->isVisible());
    EXPECT_FALSE(o->getWaitingRoom()->isVisible());
    // A second connection report takes nothing and restarts nothing.
    manager()->onMultiplayerConnected();
    EXPECT_EQ(manager()->getUserEarnedCoins(), 750);
    EXPECT_TRUE(o->getStake().isStakeTaken());

    // The own eleven goes out one player every 0.5 s (32 frames).
    frames(33);
    std::vector<std::string> sent = sentTexts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "6:0,Player 1,50.00,25.00,R,R,NA");

    // Rows fill in order of arrival: 3, 0, 1 fill rows 0, 1, 2; a repeat changes nothing.
    receive(6, opponentRow(3));
    receive(6, opponentRow(0));
    receive(6, opponentRow(1));
    receive(6, opponentRow(3));
    EXPECT_EQ(o->getLastFilledRow(), 2);
    EXPECT_EQ(o->getRightRowLabel(0)->getString(), "Rival 3");
    EXPECT_EQ(o->getRightRowLabel(1)->getString(), "Rival 0");
    EXPECT_EQ(o->getRightRowLabel(2)->getString(), "Rival 1");
    EXPECT_EQ(o->getLeftRowLabel(1)->getString(), "Player 2");
    EXPECT_EQ(manager()->getAiteamData()[3].name, "Rival 3");
    // A bad row is dropped whole.
    receive(6, "11,Nobody,40.00,35.00,L,R,OS");
    receive(6, "4,Half");
    EXPECT_EQ(o->getLastFilledRow(), 2);

    // After the eleventh own row, the lowest missing index is asked for every 0.5 s.
    frames(32 * 11);
    sent = sentTexts();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& s) { return s.rfind("6:", 0) == 0; }),
              11);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "16:2"), sent.end());
    // The peer asks for a row of ours: it goes again.
    receive(16, "7");
    EXPECT_EQ(sentTexts().back(), "6:7,Player 8,25.00,50.00,L,L,OB");

    for (int i : {2, 4, 5, 6, 7, 8, 9, 10}) receive(6, opponentRow(i));
    frames(300);
    EXPECT_TRUE(o->getAreAllRowsIn());
    EXPECT_EQ(o->getCurrentState(), MULTIPLAYER_IDLE);
    EXPECT_FALSE(o->getSquadPanel()->isVisible());
    EXPECT_EQ(GameviewLayer::getInstance()->canvasLayer->getCanvasState(), CANVAS_TOSS_SYNC);
    EXPECT_TRUE(engine::logContains("onPlayerDataSent"));
    EXPECT_TRUE(engine::logContains("CanvasLayer showTossSelection"));
    EXPECT_GE(sounds("audio/swipe_sound.mp3"), 11);
}

TEST_F(OnlineOverlayTest, TheBackKeyAndQuitLeaveForTheMainMenuOnce)
{
    MultiplayerCanvasLayer* o = openWaitingRoom();
    ASSERT_NE(o, nullptr);
    backKey();
    o->onQuit(nullptr);
    EXPECT_EQ(javaCalls("exitMultiplayer"), 1);
    frames(3);
    EXPECT_NE(screen<MainMenuSelection>(), nullptr);

    // From the versus screen too.
    o = openWaitingRoom();
    ASSERT_NE(o, nullptr);
    manager()->onMultiplayerConnected();
    backKey();
    frames(3);
    EXPECT_EQ(javaCalls("exitMultiplayer"), 2);
    EXPECT_NE(screen<MainMenuSelection>(), nullptr);
    // A message arriving after the scene went reaches nothing.
    receive(6, opponentRow(0));
    EXPECT_TRUE(engine::logContains("dropped: no match scene runs"));
}

TEST_F(OnlineOverlayTest, OnlyALostSignInEndsTheMatchAsTheOwnSideLeaving)
{
    MultiplayerCanvasLayer* o = openWaitingRoom(1000);
    ASSERT_NE(o, nullptr);
    manager()->onMultiplayerConnected();
    ASSERT_EQ(manager()->getUserEarnedCoins(), 750);
    manager()->onGoogleSignInSuccess(true);
    EXPECT_FALSE(o->getMatchPanel()->isVisible());
    EXPECT_EQ(javaCalls("exitMultiplayer"), 0);
    manager()->onGoogleSignInSuccess(false);
    EXPECT_TRUE(o->getMatchPanel()->isVisible());
    EXPECT_EQ(o->getResultLabel(0)->getString(), "You Are Disconnected From Multiplayer");
    EXPECT_EQ(o->getResultLabel(1)->getString(), "Opponent Won The Match");
    EXPECT_EQ(javaCalls("exitMultiplayer"), 1);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 750);
    EXPECT_TRUE(o->getNewMatchButton()->isVisible());
    // A stale opponent-left afterwards pays nothing.
    manager()->opponentDisconnected();
    EXPECT_EQ(manager()->getUserEarnedCoins(), 750);
}

TEST_F(OnlineOverlayTest, TheOpponentLeavingDuringTheExchangeRefundsTheStakeOnce)
{
    MultiplayerCanvasLayer* o = openWaitingRoom(1000);
    ASSERT_NE(o, nullptr);
    // Gone before any connection: the search goes on and nothing is paid.
    manager()->opponentDisconnected();
    EXPECT_EQ(o->getCurrentState(), MULTIPLAYER_WAITING_ROOM);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 1000);

    manager()->onMultiplayerConnected();
    frames(40);
    manager()->opponentDisconnected();
    EXPECT_TRUE(o->getMatchPanel()->isVisible());
    EXPECT_EQ(o->getResultLabel(0)->getString(), "Opponent Declared Win & Disconnected");
    EXPECT_EQ(o->getResultLabel(1)->getString(), "You Won The Match");
    EXPECT_EQ(manager()->getUserEarnedCoins(), 1000);
    EXPECT_FALSE(o->getRematchButton()->isVisible());
    manager()->opponentDisconnected();
    EXPECT_EQ(o->getResultLabel(0)->getString(), "Opponent Disconnected");
    EXPECT_EQ(manager()->getUserEarnedCoins(), 1000);
    EXPECT_EQ(savedUserStats().coins, 1000) << "the refund is saved";
    // The exchange stopped with the match.
    const size_t sent = sentTexts().size();
    frames(100);
    EXPECT_EQ(sentTexts().size(), sent);

    // New match: a fresh search with the 150 stake, taken at the next connection.
    o->onNewMatch(nullptr);
    EXPECT_EQ(o->getCurrentState(), MULTIPLAYER_WAITING_ROOM);
    EXPECT_EQ(javaCalls("intializeMultiplayer"), 2);
    manager()->onMultiplayerConnected();
    EXPECT_EQ(manager()->getUserEarnedCoins(), 850);
    EXPECT_EQ(savedUserStats().coins, 850);
}

TEST_F(OnlineOverlayTest, TheServerThatNeverCallsLosesAndTheWinnersChoiceDecidesWhoBats)
{
    TossSelectionState* toss = reachToss(true);
    ASSERT_NE(toss, nullptr);
    EXPECT_TRUE(toss->isVisible());
    EXPECT_TRUE(toss->getHeadsButton()->isVisible());
    EXPECT_FALSE(toss->getWaitingLabel()->isVisible());
    // The server answers no toss ping while it is still calling.
    receive(12, "0");
    EXPECT_EQ(countSent("0:0") + countSent("0:1"), 0);
    frames(940);
    EXPECT_EQ(toss->getResultLabel()->getString(), "You Lost The Toss");
    EXPECT_EQ(countSent("0:0"), 1);
    // Asked again while the result shows, the server repeats it.
    receive(12, "0");
    EXPECT_EQ(countSent("0:0"), 2);
    receive(0, "3");
    EXPECT_EQ(toss->getResultLabel()->getString(), "Opponent Won The Toss And Selected To Bowl");
    EXPECT_TRUE(manager()->getIsUserBatting());
    frames(120);
    EXPECT_EQ(toss->getCurrentState(), TOSS_GOING_INGAME);
    EXPECT_TRUE(engine::logContains("go to ingame"));
    // Going in-game, either side answers with its own choice.
    receive(12, "1");
    EXPECT_EQ(countSent("0:2"), 1);
}

TEST_F(OnlineOverlayTest, TheClientAsksForTheTossFromTheFirstTossAndBowlsWhenItNeverChooses)
{
    TossSelectionState* toss = reachToss(false);
    ASSERT_NE(toss, nullptr);
    EXPECT_FALSE(toss->getHeadsButton()->isVisible());
    EXPECT_TRUE(toss->getWaitingLabel()->isVisible());
    frames(40);
    EXPECT_GE(countSent("12:0"), 1);
    receive(0, "0");
    receive(0, "0");  // a repeated answer changes nothing
    EXPECT_EQ(toss->getResultLabel()->getString(), "You Won The Toss");
    EXPECT_TRUE(toss->getBatButton()->isVisible());
    EXPECT_EQ(toss->getCurrentState(), TOSS_RESULT_KNOWN);
    // The server answers each toss ping with the result again: the copies do
    // not restart the 15 s the winner has to choose.
    for (int i = 0; i < 30; ++i)
    {
        frames(31);
        receive(0, "0");
    }
    frames(10);
    EXPECT_EQ(countSent("0:3"), 1);
    EXPECT_FALSE(manager()->getIsUserBatting());
    frames(120);
    EXPECT_EQ(toss->getCurrentState(), TOSS_GOING_INGAME);
}

// New match tests the balance against its own stake (150), not the
// rematch's: 149 is refused on the panel and searches for nobody.
TEST_F(OnlineOverlayTest, NewMatchNeedsItsOwnStakeOfAHundredAndFifty)
{
    MultiplayerCanvasLayer* o = openWaitingRoom(1000);
    ASSERT_NE(o, nullptr);
    manager()->onMultiplayerConnected();
    manager()->onGoogleSignInSuccess(false);  // the match ends with New match offered
    ASSERT_TRUE(o->getNewMatchButton()->isVisible());
    ASSERT_EQ(javaCalls("intializeMultiplayer"), 1);

    setCoins(149);
    o->onNewMatch(nullptr);
    EXPECT_EQ(o->getResultLabel(0)->getString(), "You Do Not Have Enough Coins");
    EXPECT_TRUE(o->getMatchPanel()->isVisible());
    EXPECT_NE(o->getCurrentState(), MULTIPLAYER_WAITING_ROOM);
    EXPECT_EQ(javaCalls("intializeMultiplayer"), 1);

    setCoins(150);
    o->onNewMatch(nullptr);
    EXPECT_EQ(o->getCurrentState(), MULTIPLAYER_WAITING_ROOM);
    EXPECT_EQ(javaCalls("intializeMultiplayer"), 2);
    manager()->onMultiplayerConnected();
    EXPECT_EQ(manager()->getUserEarnedCoins(), 0);
    EXPECT_EQ(savedUserStats().coins, 0);
}

TEST_F(OnlineOverlayTest, AWonMatchPaysBothStakesAndARematchTakesItsOwnStakeAndTossesAgain)
{
    TossSelectionState* toss = reachToss(true);
    ASSERT_NE(toss, nullptr);
    MultiplayerCanvasLayer* o =
        MultiplayerCanvasLayer::of(GameviewLayer::getInstance()->canvasLayer);
    CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
    EXPECT_EQ(manager()->getUserEarnedCoins(), 750);
    // The user batted last and outscored the opponent.
    manager()->setIsUserBatting(true);
    GameplayLayer::getInstance()->setTotalRuns(60);
    o->showMatchCompleted(MATCH_COMPLETE_NORMAL);
    EXPECT_EQ(o->getResultLabel(0)->getString(), "Congratulations!!!!! ");
    EXPECT_EQ(manager()->getUserEarnedCoins(), 1250);
    EXPECT_EQ(savedUserStats().coins, 1250) << "the win is paid into the saved balance";
    EXPECT_TRUE(o->getRematchButton()->isVisible());
    EXPECT_FALSE(o->getNewMatchButton()->isVisible());

    // As at the end of a match played: the pitch view runs, play paused.
    GameplayLayer::getInstance()->scheduleUpdate();
    GameplayLayer::getInstance()->setPauseGameplayUpdate(true);
    engine::JavaCall::clearRecordedCalls();
    o->onRematch(nullptr);
    EXPECT_EQ(countSent("10:1"), 1);
    EXPECT_EQ(o->getResultLabel(0)->getString(), "Rematch Request Has Been Sent");
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_REMATCH);
    frames(200);
    EXPECT_GE(countSent("18:1"), 2);
    // A second press while waiting does nothing.
    o->onRematch(nullptr);
    EXPECT_EQ(countSent("10:1"), 1);

    // The opponent asks too: the rematch's 100 are taken, the other side calls
    // the toss this time, and the toss starts again.
    receive(10, "1");
    EXPECT_EQ(manager()->getUserEarnedCoins(), 1150);
    EXPECT_EQ(savedUserStats().coins, 1150);
    EXPECT_FALSE(manager()->getIsServer());
    EXPECT_FALSE(o->getMatchPanel()->isVisible());
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_TOSS_SYNC);
    EXPECT_FALSE(o->getIsUserAskedRematch());
}

TEST_F(OnlineOverlayTest, ARematchNeedsAHundredCoinsAndStartsAtOnceWhenTheOpponentAskedFirst)
{
    ASSERT_NE(reachToss(false), nullptr);
    MultiplayerCanvasLayer* o =
        MultiplayerCanvasLayer::of(GameviewLayer::getInstance()->canvasLayer);
    CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
    o->showMatchCompleted(MATCH_COMPLETE_NORMAL);  // 0 against 0: a tie, stakes back
    EXPECT_EQ(o->getResultLabel(0)->getString(), "Match Tied... ");
    EXPECT_EQ(manager()->getUserEarnedCoins(), 1000);
    EXPECT_EQ(savedUserStats().coins, 1000) << "the stake given back is saved";
    receive(10, "1");
    EXPECT_EQ(o->getResultLabel(0)->getString(), "Your Opponent Challenged.");

    setCoins(99);
    o->onRematch(nullptr);
    EXPECT_EQ(o->getResultLabel(0)->getString(), "You Do Not Have Enough Coins");
    EXPECT_TRUE(o->getMatchPanel()->isVisible());

    setCoins(100);
    o->onRematch(nullptr);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 0);
    EXPECT_TRUE(manager()->getIsServer());
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_TOSS_SYNC);
}

TEST_F(OnlineOverlayTest, ALateCopyOfATossMessageAfterTheTossChangesNothing)
{
    TossSelectionState* toss = reachToss(false);
    ASSERT_NE(toss, nullptr);
    receive(0, "3");  // the opponent won and bowls: the user bats
    ASSERT_TRUE(manager()->getIsUserBatting());
    frames(600);
    ASSERT_EQ(toss->getCurrentState(), TOSS_GOING_INGAME);
    // A repeat of the result and of the choice during the match: no result
    // panel over play, no side changed, and the rematch's toss starts afresh.
    receive(0, "1");
    receive(0, "2");
    EXPECT_TRUE(manager()->getIsUserBatting());
    EXPECT_EQ(toss->getCurrentState(), TOSS_GOING_INGAME);
    EXPECT_FALSE(toss->isVisible());
    toss->showTossSelection();
    EXPECT_EQ(toss->getCurrentState(), TOSS_SELECTING);
    frames(600);
    EXPECT_EQ(toss->getCurrentState(), TOSS_SELECTING);
}

TEST_F(OnlineOverlayTest, ARematchTossWhoseResultCameFirstStillOffersTheChoice)
{
    TossSelectionState* toss = reachToss(false);
    ASSERT_NE(toss, nullptr);
    receive(0, "3");
    frames(600);
    ASSERT_EQ(toss->getCurrentState(), TOSS_GOING_INGAME);
    // The other side's rematch began first: its result (this side won) comes
    // before this side's toss is shown, then again in answer to the pings.
    MultiplayerCanvasLayer* o =
        MultiplayerCanvasLayer::of(GameviewLayer::getInstance()->canvasLayer);
    o->showMatchCompleted(MATCH_COMPLETE_NORMAL);
    receive(0, "0");  // before the toss: dropped, the pings bring it again
    GameviewLayer::getInstance()->canvasLayer->showTossSelection(true);
    receive(0, "0");
    frames(300);
    // The result panel has come in with the choice on screen.
    EXPECT_EQ(toss->getResultLabel()->getString(), "You Won The Toss");
    EXPECT_TRUE(toss->getBatButton()->isVisible());
    const engine::Vec2 bat =
        toss->getBatButton()->getParent()->convertToWorldSpace(toss->getBatButton()->getPosition());
    EXPECT_GT(bat.y, 0.0f);
    EXPECT_LT(bat.y, 720.0f);
}

TEST_F(OnlineOverlayTest, AtAnOversEndTheBowlingSideAnswersNoBowlerUntilTheNextIsPicked)
{
    ASSERT_NE(reachToss(true), nullptr);
    manager()->setIsUserBatting(false);
    CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
    auto bowlerAnswers = [] {
        int n = 0;
        for (const std::string& t : sentTexts())
            if (t.rfind("2:", 0) == 0)
                ++n;
        return n;
    };
    // Bowler 0 is the eleven's first player, not "no bowler".
    GameviewLayer::getInstance()->bowlingViewLayer->bowler->setSelectedBowler(0);
    if (canvas->panels().bowlerSelection)
        canvas->panels().bowlerSelection->setVisible(false);
    canvas->setCavasState(CANVAS_IDLE);
    engine::JavaCall::clearRecordedCalls();
    receive(13, "1");
    EXPECT_EQ(countSent("2:0,1"), 1);
    // The over has ended: the batting side's ping must not get the last
    // over's bowler as the new one.
    canvas->setCavasState(CANVAS_END_OF_OVER);
    engine::JavaCall::clearRecordedCalls();
    receive(13, "1");
    EXPECT_EQ(bowlerAnswers(), 0);
}

TEST_F(OnlineOverlayTest, TheBowlingSidePlaysTheBattingSidesShotOnceADelivery)
{
    ASSERT_NE(reachToss(true), nullptr);
    manager()->setIsUserBatting(false);
    CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
    GameplayLayer* pitch = GameplayLayer::getInstance();
    pitch->resetBallcycle();
    const std::string shot = "2,0,1,1300.00,180.00,15.00,0,0,0,0";
    auto taken = [&] {
        engine::clearLog();
        receive(4, shot);
        return engine::logContains("msg at =");
    };
    // Before this side has bowled there is no shot to take.
    EXPECT_FALSE(taken());
    pitch->startMultiplayerBowlerRunning();
    EXPECT_TRUE(taken());
    // A repeat (the link's duplicate, or an answer to a ping already
    // answered) leaves the outcome wait alone.
    canvas->setCavasState(CANVAS_WAITING_FOR_OUTCOME);
    EXPECT_FALSE(taken());
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_WAITING_FOR_OUTCOME);
    // The ball cycle's reset does not open the guard: a late copy between
    // balls is dropped; the next delivery takes its own shot.
    pitch->resetBallcycle();
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_IDLE);
    EXPECT_FALSE(taken());
    pitch->startMultiplayerBowlerRunning();
    EXPECT_TRUE(taken());
}

// A link that delays and reorders can hand over the last match's player
// messages after the rematch's toss, where "bowler 6" reads the same as a
// fresh pick. They carry the link's match number, and in the rematch's toss
// the last match's bowler and crease answer no players ping.
TEST_F(OnlineOverlayTest, TheLastMatchsPicksAreNoPicksOfTheRematch)
{
    ASSERT_NE(reachToss(true), nullptr);
    MultiplayerCanvasLayer* o =
        MultiplayerCanvasLayer::of(GameviewLayer::getInstance()->canvasLayer);
    CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
    BowlingViewLayer* actors = GameviewLayer::getInstance()->bowlingViewLayer;
    auto playerAnswers = [] {
        int n = 0;
        for (const std::string& t : sentTexts())
            if (t.rfind("2:", 0) == 0 || t.rfind("11:", 0) == 0)
                ++n;
        return n;
    };
    // The first match of the link: its picks go out numbered 1.
    manager()->setIsUserBatting(false);
    engine::JavaCall::clearRecordedCalls();
    actors->bowler->setSelectedBowler(6);
    EXPECT_EQ(countSent("2:6,1"), 1);
    actors->batsman->selecteNewMultiplayerBatsman(0, 3, 0);
    actors->batsman->selecteNewMultiplayerBatsman(1, 5, 0);

    o->showMatchCompleted(MATCH_COMPLETE_NORMAL);
    receive(10, "1");
    o->onRematch(nullptr);
    ASSERT_EQ(canvas->getCanvasState(), CANVAS_TOSS_SYNC);
    EXPECT_EQ(manager()->getOnlineMatchNumber(), 2);

    // A players ping crossing the rematch's toss, on either side.
    for (bool bats : {false, true})
    {
        manager()->setIsUserBatting(bats);
        engine::JavaCall::clearRecordedCalls();
        receive(13, "1");
        EXPECT_EQ(playerAnswers(), 0) << (bats ? "batting" : "bowling");
    }

    // This side bats the rematch: the peer's bowler of the last match, late,
    // is dropped; its rematch pick is taken.
    manager()->setIsUserBatting(true);
    canvas->setCavasState(CANVAS_WAITING_FOR_PLAYER);
    engine::clearLog();
    receive(2, "4,1");
    EXPECT_TRUE(
        engine::logContains("online message 2 (new bowler) of match 1 of this link, in "
                            "match 2: dropped"));
    EXPECT_NE(actors->bowler->getCurrentBowlerId(), 4);
    receive(2, "9,2");
    EXPECT_EQ(actors->bowler->getCurrentBowlerId(), 9);
}

TEST_F(OnlineOverlayTest, ALostRematchRequestIsRepairedAndALateCopyStartsNoOtherRematch)
{
    TossSelectionState* toss = reachToss(true);
    ASSERT_NE(toss, nullptr);
    MultiplayerCanvasLayer* o =
        MultiplayerCanvasLayer::of(GameviewLayer::getInstance()->canvasLayer);
    CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
    toss->setCurrentState(TOSS_GOING_INGAME);
    o->showMatchCompleted(MATCH_COMPLETE_NORMAL);
    // The toss ping of an opponent whose rematch has started is not answered
    // with this match's toss.
    engine::JavaCall::clearRecordedCalls();
    receive(12, "0");
    for (const char* answer : {"0:0", "0:1", "0:2", "0:3"}) EXPECT_EQ(countSent(answer), 0);
    // The opponent asked first; this side's answer starts the rematch here but
    // is lost on its way, so the opponent waits and pings 18.
    receive(10, "1");
    o->onRematch(nullptr);
    ASSERT_EQ(canvas->getCanvasState(), CANVAS_TOSS_SYNC);
    engine::JavaCall::clearRecordedCalls();
    receive(18, "1");
    receive(18, "1");
    EXPECT_EQ(countSent("10:1"), 2);

    // A late copy of the opponent's request during the rematch counts for
    // nothing: at the rematch's result this side's press waits for a new one.
    receive(10, "1");
    o->showMatchCompleted(MATCH_COMPLETE_NORMAL);
    engine::JavaCall::clearRecordedCalls();
    receive(18, "1");
    EXPECT_EQ(countSent("10:1"), 0);
    o->onRematch(nullptr);
    EXPECT_EQ(o->getResultLabel(0)->getString(), "Rematch Request Has Been Sent");
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_REMATCH);
    EXPECT_TRUE(o->getMatchPanel()->isVisible());
}

namespace {
// The innings break drawn through the SDL software backend, so its picture can
// be looked at: build/screenshots/multiplayer/.
class OnlineInningsBreakTest : public OnlineOverlayTest
{
protected:
    void SetUp() override
    {
        OnlineOverlayTest::SetUp();
        ASSERT_TRUE(backend_.openOffscreen(1280, 720));
        backend_.attachToDirector();
        folder = std::filesystem::path(CRICKET_BINARY_DIR) / "screenshots" / "multiplayer";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        backend_.close();
        OnlineOverlayTest::TearDown();
    }

    void shoot(const std::string& name)
    {
        frames(2);
        const std::string path = (folder / (name + ".png")).string();
        EXPECT_TRUE(backend_.saveScreenshot(path)) << path;
    }

    // The first innings as played: the batting side's runs spread over four
    // batsmen, two of the bowling side's players bowled, one took two wickets.
    static void playFirstInnings(bool userBatting)
    {
        PlayerStatistics* stats = manager()->playerStatistics;
        PlayerStats* bat = userBatting ? stats->user : stats->ai;
        PlayerStats* bowl = userBatting ? stats->ai : stats->user;
        const int runs[11] = {12, 30, 0, 5, 9, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 11; ++i)
        {
            bat[i].runs = runs[i];
            bat[i].ballsFaced = runs[i] ? runs[i] + 2 : 0;
        }
        bowl[9].ballsBowled = 18;
        bowl[9].wicketsTaken = 1;
        bowl[10].ballsBowled = 12;
        bowl[10].wicketsTaken = 2;
        GameplayLayer* pitch = GameplayLayer::getInstance();
        pitch->setTotalRuns(56);
        pitch->setTotalWicket(3);
        pitch->setTotalBalls(30);
    }

    engine::SdlBackend backend_;
    std::filesystem::path folder;
};
}  // namespace

TEST_F(OnlineInningsBreakTest, TheMatchPanelHoldsItsTextsAndButtonsInsideItsFrame)
{
    ASSERT_NE(reachToss(true), nullptr);
    MultiplayerCanvasLayer* o =
        MultiplayerCanvasLayer::of(GameviewLayer::getInstance()->canvasLayer);
    manager()->setIsUserBatting(true);
    GameplayLayer::getInstance()->setTotalRuns(60);
    o->showMatchCompleted(MATCH_COMPLETE_NORMAL);
    ASSERT_TRUE(o->getMatchPanel()->isVisible());
    shoot("match_won");
    for (const std::string& line : panelframes::crossings(o->getMatchPanel()))
        ADD_FAILURE() << line;
}

TEST_F(OnlineInningsBreakTest, BothSidesSeeTheFirstInningsAndTheTargetUntilTheChaseStarts)
{
    for (const bool userBats : {true, false})
    {
        SCOPED_TRACE(userBats ? "the batting side" : "the bowling side");
        ASSERT_TRUE(startFirstInnings(userBats));
        CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
        MultiplayerCanvasLayer* o = MultiplayerCanvasLayer::of(canvas);
        EXPECT_FALSE(o->getInningsPanel()->isVisible());

        playFirstInnings(userBats);
        manager()->setOpponentFacebookUserName("An Opponent With A Very Long Name Indeed");
        engine::clearLog();
        canvas->onInningsCompleted();
        EXPECT_TRUE(o->getInningsPanel()->isVisible());
        EXPECT_EQ(canvas->getCanvasState(), CANVAS_INNINGS_BREAK);
        EXPECT_EQ(o->getInningsScoreLabel()->getString(), "56/3");
        EXPECT_EQ(o->getInningsOversLabel()->getString(), "Overs 5.0");
        EXPECT_EQ(o->getTargetLabel()->getString(), "Need 57 run(s) to win ");
        // The score strip stands on the batting side, the target on the other.
        const bool scoreLeft =
            o->getScoreStrip()->getPositionX() < o->getTargetStrip()->getPositionX();
        EXPECT_EQ(scoreLeft, userBats);

        // The user's side is the left column: its batsmen or its bowlers.
        const int batCol = userBats ? 0 : 1;
        const int bowlCol = 1 - batCol;
        const std::vector<PLayerDetails> batters =
            userBats ? manager()->getUserteamData() : manager()->getAiteamData();
        const std::vector<PLayerDetails> bowlers =
            userBats ? manager()->getAiteamData() : manager()->getUserteamData();
        const int order[4] = {1, 0, 4, 3};  // by runs, largest first
        for (int q = 0; q < 4; ++q)
        {
            EXPECT_EQ(o->getInningsRowName(batCol, q)->getString(),
                      batters[static_cast<size_t>(order[q])].name);
        }
        EXPECT_EQ(o->getInningsRowFigures(batCol, 0)->getString(), "30 ( 32 )");
        EXPECT_EQ(o->getInningsRowFigures(batCol, 3)->getString(), "5 ( 7 )");
        EXPECT_EQ(o->getInningsRowName(bowlCol, 0)->getString(), bowlers[10].name);
        EXPECT_EQ(o->getInningsRowFigures(bowlCol, 0)->getString(), "2 / 12");
        EXPECT_EQ(o->getInningsRowFigures(bowlCol, 1)->getString(), "1 / 18");
        EXPECT_EQ(o->getInningsRowName(bowlCol, 2)->getString(), " ");
        if (!userBats)
        {
            EXPECT_EQ(bowlers[10].name, manager()->getUserteamData()[10].name);
            EXPECT_EQ(batters[1].name, "Rival 1");
        }
        // A long name is drawn smaller, inside its plate.
        EXPECT_LE(o->getOpponentNameLabel()->getContentSize().width *
                      o->getOpponentNameLabel()->getScale(),
                  280.0f);
        shoot(userBats ? "innings_break_batting" : "innings_break_bowling");

        // The same innings end reported again changes nothing.
        frames(120);
        canvas->onInningsCompleted();
        const std::vector<std::string> lines = engine::logLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "showInningsCompleted"), 1);
        // The break ends seven seconds after the innings did, not after the repeat.
        frames(340);
        EXPECT_EQ(manager()->getCurrentInningsIndex(), 1);
        EXPECT_FALSE(o->getInningsPanel()->isVisible());
        EXPECT_FALSE(o->getUserNameLabel()->isVisible());
        EXPECT_EQ(manager()->getIsUserBatting(), !userBats);
        EXPECT_NE(canvas->getCanvasState(), CANVAS_INNINGS_BREAK);
        // A report at the chase's end is the match's end, not a second break.
        canvas->onInningsCompleted();
        EXPECT_FALSE(o->getInningsPanel()->isVisible());

        o->onQuit(nullptr);
        frames(3);
    }
}

TEST_F(OnlineOverlayTest, TheCreaseHandOverAnnouncesSlotsZeroAndOneInTurn)
{
    // The client wins the toss, never chooses, and bowls.
    TossSelectionState* toss = reachToss(false);
    ASSERT_NE(toss, nullptr);
    frames(40);
    receive(0, "0");
    frames(1340);
    ASSERT_FALSE(manager()->getIsUserBatting());
    CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
    engine::JavaCall::clearRecordedCalls();
    canvas->setBatsmanStrike(7);  // out of range: starts again at slot 0
    canvas->selectNewMultiplayerBowler();
    canvas->selectNewMultiplayerBowler();
    canvas->selectNewMultiplayerBowler();
    EXPECT_EQ(countSent("1:0,0,0,1"), 2);
    EXPECT_EQ(countSent("1:1,1,1,1"), 1);
    EXPECT_EQ(canvas->getBatsmanStrike(), 1);

    // Batting, nothing is announced.
    manager()->setIsUserBatting(true);
    engine::JavaCall::clearRecordedCalls();
    canvas->selectNewMultiplayerBowler();
    EXPECT_EQ(countSent("1:1,1,1,1") + countSent("1:0,0,0,1"), 0);
}

TEST_F(OnlineOverlayTest, TheOpponentLeavingDuringTheBreakShowsTheResultInsteadOfTheBreak)
{
    TossSelectionState* toss = reachToss(true);
    ASSERT_NE(toss, nullptr);
    frames(940);
    receive(0, "3");
    frames(400);
    CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
    MultiplayerCanvasLayer* o = MultiplayerCanvasLayer::of(canvas);
    canvas->onInningsCompleted();
    ASSERT_TRUE(o->getInningsPanel()->isVisible());
    o->onOpponentDisconnected();
    EXPECT_FALSE(o->getInningsPanel()->isVisible());
    EXPECT_TRUE(o->getMatchPanel()->isVisible());
    EXPECT_EQ(o->getResultLabel(0)->getString(), "Opponent Declared Win & Disconnected");
    EXPECT_TRUE(o->getQuitButton()->isVisible());
}

TEST_F(OnlineOverlayTest, ANewOpponentIsNotShownWithTheLastOpponentsPicture)
{
    std::vector<unsigned char> rgba(16 * 16 * 4, 180);
    const auto file = folder_ / "rival.png";
    ASSERT_TRUE(engine::Image::encodePng(file.string(), rgba.data(), 16, 16));
    std::ifstream in(file, std::ios::binary);
    LocalHttpServer server;
    server.route("/rival.png", "200 OK", std::string(std::istreambuf_iterator<char>(in), {}));

    MultiplayerCanvasLayer* o = openWaitingRoom(1000);
    ASSERT_NE(o, nullptr);
    manager()->onMultiplayerConnected();
    // The opponent's picture address comes from the Java side; the next
    // squad row sent asks for it, and it fills the opponent's frame.
    manager()->onRecievedProfilePicUrl(1, server.url("/rival.png"));
    ProfilePictures& pictures = o->getProfilePictures();
    for (int i = 0; i < 400 && !pictures.isPictureShown(PROFILE_PIC_OPPONENT); ++i)
    {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(pictures.isPictureShown(PROFILE_PIC_OPPONENT));
    frames(40);
    EXPECT_TRUE(o->getOpponentFrame()->isVisible());

    // That opponent leaves; New match finds another, who has no picture.
    manager()->opponentDisconnected();
    o->onNewMatch(nullptr);
    EXPECT_FALSE(o->getOpponentFrame()->isVisible());
    manager()->onMultiplayerConnected();
    frames(40);
    EXPECT_FALSE(pictures.isPictureShown(PROFILE_PIC_OPPONENT));
    EXPECT_FALSE(o->getOpponentFrame()->isVisible());
    engine::HttpClient::destroyInstance();
}

TEST_F(OnlineOverlayTest, TheMatchRootsDesktopConnectionEntryOpensTheExchangeToo)
{
    MultiplayerCanvasLayer* o = openWaitingRoom(1000);
    ASSERT_NE(o, nullptr);
    GameviewLayer::getInstance()->onMultiplayerConnected_Win32();
    EXPECT_EQ(o->getCurrentState(), MULTIPLAYER_SQUAD_SUMMARY);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 750);
}

namespace {
int logCount(const std::string& text)
{
    int n = 0;
    for (const std::string& line : engine::logLines()) n += line.find(text) != std::string::npos;
    return n;
}
}  // namespace

namespace {
class PeerWaitTest : public OnlineOverlayTest
{
protected:
    bool reachTossWait();
};
}  // namespace

// The client's toss has begun and waits for the server's call.
bool PeerWaitTest::reachTossWait()
{
    if (!openWaitingRoom(1000))
        return false;
    manager()->setIsServer(false);
    manager()->onMultiplayerConnected();
    for (int i = 0; i <= 10; ++i) receive(6, opponentRow(i));
    CanvasLayer* canvas = GameviewLayer::getInstance()->canvasLayer;
    for (int i = 0; i < 1000 && canvas->getCanvasState() != CANVAS_TOSS_SYNC; ++i) frames(1);
    return canvas->getCanvasState() == CANVAS_TOSS_SYNC;
}

TEST_F(PeerWaitTest, AWaitForThePeersGameWithoutProgressForThirtySecondsIsTheOpponentLeaving)
{
    // The wait must last 30 s of wall time too; frames here run far faster.
    struct WallTimeOff
    {
        WallTimeOff() { MultiplayerCanvasLayer::setPeerWaitWallSeconds(0); }
        ~WallTimeOff() { MultiplayerCanvasLayer::setPeerWaitWallSeconds(30); }
    } wallTimeOff;
    // 30 s of the fixed match step.
    constexpr int kDeadline = 1875;
    struct Case
    {
        const char* name;
        // Reaches the wait; returns the frames of it already gone.
        std::function<int()> reach;
    };
    const Case cases[] = {
        {"a squad that never comes: repeats of a player are no progress",
         [this] {
             if (!openWaitingRoom(1000))
                 return 0;
             manager()->onMultiplayerConnected();
             frames(40);
             for (int i : {0, 1, 2}) receive(6, opponentRow(i));
             for (int k = 0; k < 3; ++k)
             {
                 frames(600);
                 receive(6, opponentRow(1));
             }
             return 1800;
         }},
        {"the client's toss that the server never answers",
         [this] { return reachTossWait() ? 1 : 0; }},
        {"a peer whose game still talks is waited for until it stops",
         [this] {
             if (!reachTossWait())
                 return 0;
             // Any message of the peer's game is progress (a game that
             // waits for this side pings it), a rematch ping here too.
             for (int k = 0; k < 4; ++k)
             {
                 frames(600);
                 receive(18, "");
             }
             return 1;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::clearLog();
        const int exits = javaCalls("exitMultiplayer");
        const int gone = c.reach();
        GameviewLayer* root = GameviewLayer::getInstance();
        MultiplayerCanvasLayer* o = root ? MultiplayerCanvasLayer::of(root->canvasLayer) : nullptr;
        ASSERT_NE(o, nullptr);
        ASSERT_GT(gone, 0);
        ASSERT_EQ(savedCoins(), 750);
        frames(kDeadline - 60 - gone);
        EXPECT_FALSE(o->getMatchPanel()->isVisible());
        EXPECT_EQ(javaCalls("exitMultiplayer"), exits);
        frames(60 + 60);
        ASSERT_TRUE(o->getMatchPanel()->isVisible());
        EXPECT_EQ(o->getResultLabel(0)->getString(), "Opponent Declared Win & Disconnected");
        EXPECT_TRUE(engine::logContains("nothing from the opponent's game for 30 s"));
        // The stake came back once and is on disk; the link lets the peer go.
        EXPECT_EQ(savedCoins(), 1000);
        EXPECT_EQ(javaCalls("exitMultiplayer"), exits + 1);
        // The link's own report of the peer leaving, later, pays nothing more.
        manager()->opponentDisconnected();
        frames(kDeadline + 60);
        EXPECT_EQ(savedCoins(), 1000);
        EXPECT_EQ(logCount("online stake: settled"), 1);
        o->onQuit(nullptr);
        frames(3);
    }
}

TEST_F(PeerWaitTest, AWaitForThePeersGameAlsoLastsThirtySecondsOfWallTime)
{
    // Frames far faster than real time (a headless program at a high speed,
    // while the network's delays stay wall time) do not end the wait early.
    ASSERT_TRUE(reachTossWait());
    MultiplayerCanvasLayer* o =
        MultiplayerCanvasLayer::of(GameviewLayer::getInstance()->canvasLayer);
    frames(1875 + 300);
    EXPECT_FALSE(o->getMatchPanel()->isVisible());
    EXPECT_FALSE(engine::logContains("nothing from the opponent's game"));
}
