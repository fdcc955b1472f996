#pragma once
// The screen between the two innings of a single-player match and after its
// end: both teams with their flags, scores and overs, the three best batsmen
// and bowlers of each innings played so far, and one result line (what the
// chase needs at the break, who won and by how much, or a tie at the end). At
// the end it also unlocks the user's achievements and, on Next, resets the match
// records and chooses the next screen (the result reached the competitions when
// the match ended, see MatchBooking.h).
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "core/Records.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "scoring/ScoringRules.h"

class MatchSummaryState : public engine::Layer
{
public:
    static MatchSummaryState* create();
    bool init() override;

    void update();
    using engine::Layer::update;  // the engine's per-frame update, beside this step
    void matchSummaryUpdate();
    void onNextBtn(engine::Ref* sender);
    void onMatchCompleted();

    // ---- for tests and screenshots --------------------------------------------------
    bool isMatchOver() const { return matchOver; }
    bool getUserWon() const { return result.userWon; }
    const scoring::MatchResult& getResult() const { return result; }
    engine::Label* getResultLabel() const { return resultLabel; }
    engine::MenuButton* getNextButton() const { return nextItem; }
    // The performer rows shown, block 0 under the first side's flag and block 1
    // under the second's: "name|figures" per line, batsmen first.
    const std::vector<std::string>& getBattingLines(int block) const
    {
        return battingLines[block == 0 ? 0 : 1];
    }
    const std::vector<std::string>& getBowlingLines(int block) const
    {
        return bowlingLines[block == 0 ? 0 : 1];
    }
    int getHundredsCounted() const { return milestones.hundreds; }
    int getFiftiesCounted() const { return milestones.fifties; }

private:
    // Where the panel stands, for the builders that place by it.
    struct PanelEdges
    {
        float px = 0, py = 0, left = 0, right = 0, top = 0, bottom = 0;
    };
    PanelEdges buildPanel();
    // The sides, their elevens, figures, flags and names: the first side batted first.
    void readSides();
    void buildTeamLines(const PanelEdges& e);
    void buildResultAndNext(const PanelEdges& e);
    // One block of performer rows below a flag.
    void showBatsman(int block, int rank, float y);
    void showBowler(int block, int rank, float y);
    float rowY(int block, int r) const;
    engine::Label* rowLabel(const std::string& text, engine::Vec2 anchor, float x, float y,
                            float maxWidth);

    bool isBusy = false;
    bool matchOver = false;
    // The side that batted first, and the other side.
    std::vector<PLayerDetails> firstPlayers, secondPlayers;
    PlayerStats firstStats[11];
    PlayerStats secondStats[11];
    std::string firstFlag, firstName, secondFlag, secondName;
    // Rankings: batting of each side, bowling of each side.
    std::vector<int> battingRank[2];
    std::vector<int> bowlingRank[2];
    std::vector<std::string> battingLines[2];
    std::vector<std::string> bowlingLines[2];
    scoring::MatchResult result;
    scoring::Milestones milestones;
    engine::Sprite* panel = nullptr;
    engine::Sprite* flags[2] = {nullptr, nullptr};
    engine::Label* resultLabel = nullptr;
    engine::MenuButton* nextItem = nullptr;
    engine::Menu* nextMenu = nullptr;
    float scale = 0.85f;
    bool userBattedFirst = false;
};
