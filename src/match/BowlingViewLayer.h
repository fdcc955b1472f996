#pragma once
// The actors' layer of the bowling view: the batsman, the delivered ball, the
// bowler, the wicket-keeper and the umpire. It offers the load steps the match
// root runs one per frame, plays the umpire's signals and puts every figure back
// into its starting pose before each ball.
#include "engine/Layer.h"
#include "match/BallAnnouncement.h"

class Batsman;
class BowlingBall;
class Bowler;
class CustomAnimation;
class Keeper;

class BowlingViewLayer : public engine::Layer
{
public:
    static BowlingViewLayer* create();
    ~BowlingViewLayer() override;
    bool init() override;
    void createLayer() {}  // empty on purpose: the figures are built by the load steps

    void Load_1();
    void Load_2();
    void Load_3();
    void Load_4();
    // Empty on purpose: the figures are all built by the steps above; 5 and 6
    // keep their places in the loading bar's table, 7 to 9 are not in it.
    void Load_5() {}
    void Load_6() {}
    void Load_7() {}
    void Load_8() {}
    void Load_9() {}

    void load_offdrive();
    void load_sweep();
    void load_squaredrive();
    void load_pull();
    void load_defense();
    void load_latecut();
    void load_ondrive();
    void load_legglance();
    void load_straightdrive();
    void load_offloft();
    void load_straightloft();
    void load_slogsweep();
    void load_reversesweep();
    void load_hook();
    void load_idle();
    // Empty on purpose: these two shots have no file of their own; the steps keep
    // their places in the loading bar's table.
    void load_uppercut() {}
    void load_squareloft() {}

    void load_fastBowler();
    void load_legspinBowler();
    void load_offspinBowler();
    void load_idleBowler();

    void playEmpireAnimation(int movement);
    void resetBowlingViewLayer();

    Batsman* batsman = nullptr;
    BowlingBall* bowlingBall = nullptr;
    Bowler* bowler = nullptr;
    Keeper* keeper = nullptr;
    CustomAnimation* umpireAnimation = nullptr;
};

// Action clips raised by gameplay events; nothing in this game creates them.
class ActionViewer : public engine::Node
{
public:
    bool init() override { return engine::Node::init(); }
    void playAction(short id);

    engine::Node* armature = nullptr;
};

class GamePlayEvents
{
public:
    GamePlayEvents() {}
    void onGameplayEvent(short id);
};
