#pragma once
// The in-match scorecard: a full-screen panel over the match with the batting
// card, the bowling card with the fall of wickets, and the extras, overs and
// total of the innings in progress; in the second innings also both cards of the
// first innings. It keeps no scores of its own: it copies the players' figures,
// the innings totals and the first innings' totals each time it opens.
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "core/Records.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "scoring/TableRow.h"

class BatsmanSelectionState;

// Why the scorecard was opened, and what closes it.
enum ScorecardFrom {
    SCORECARD_FROM_END_OF_OVER = 0,
    SCORECARD_FROM_WICKET = 1,
    SCORECARD_FROM_INNINGS_OVER = 2,
    SCORECARD_FROM_DETAILS = 3,
};

// Which tables it shows.
enum ScoreCardType {
    SCORECARD_BATTING = 0,
    SCORECARD_BOWLING = 1,
    SCORECARD_ALL = 2,
};

// The captions of the two fall-of-wickets rows.
extern const std::string fowDetails[2];

class ScoreCard : public engine::Layer
{
public:
    static constexpr int kTables = 4;

    static ScoreCard* create();
    bool init() override;
    // Inside the match overlay the panel talks to the match through it.

    void updateScorecard(int from, int type);
    void updateEntireScorecard();
    void showCurrentTableContent();
    void hidePreviousTable();
    void showCurrentTable();
    void setFooterPosition();
    void hideAllTables();
    void onNextBtn(engine::Ref* sender);
    void onBackBtn(engine::Ref* sender);
    void hideScoreCard();
    void onLeftArrowBtn(engine::Ref* sender);
    void onRightArrowBtn(engine::Ref* sender);
    void onArrowBtn(engine::Ref* sender);

    // The batting order comes from the batsman picker when the overlay names it;
    // otherwise from the current-match record (the computer's side bats in squad order).
    void setBatsmanSelection(BatsmanSelectionState* picker) { batsmanPicker = picker; }

    // ---- for tests and screenshots --------------------------------------------------
    int getTableIndex() const { return tableIndex; }
    engine::Node* getTableContainer(int table) const;
    TableRow* getBattingRow(int table, int row) const;
    TableRow* getBowlingRow(int table, int row) const;
    TableRow* getFowRow(int table, int which) const;
    engine::Label* getTotalLabel() const { return totalValue; }
    engine::Label* getOversLabel() const { return oversValue; }
    engine::Label* getExtrasLabel() const { return extrasValue; }
    engine::Label* getTeamNameLabel(int team) const { return team == 0 ? teamName1 : teamName2; }
    engine::Sprite* getExtrasBar() const { return extrasBar; }
    engine::MenuButton* getNextButton() const { return nextItem; }
    engine::MenuButton* getBackButton() const { return backItem; }
    engine::MenuButton* getLeftArrow() const { return leftArrow; }
    engine::MenuButton* getRightArrow() const { return rightArrow; }
    engine::MenuButton* getToggleArrow(int i) const { return toggleArrow[i == 0 ? 0 : 1]; }
    engine::Menu* getMenu() const { return menu; }
    engine::Texture2D* getGreyedRowTexture() const { return greyedRowTexture; }
    engine::Texture2D* getNormalRowTexture() const { return normalRowTexture; }

private:
    bool isSecondInnings() const { return secondInnings; }
    TableRow* makeRow(engine::Node* container, int columns, float y);
    // Where the frame and the header stand, for the builders that place by them.
    struct CardEdges
    {
        float frameLeft = 0, frameRight = 0, headerLeft = 0, headerBottom = 0;
    };
    CardEdges buildHeader();
    void buildArrows(const CardEdges& edges);
    void buildTableContainers(float headerBottom);
    void loadTeams();
    void buildTables(float headerBottom);
    void buildButtons(const CardEdges& edges);
    void buildExtrasBar();
    void buildMenu();
    void buildBattingTable(int table, float top);
    void buildBowlingTable(int table, float top);
    void fillBattingRow(int table, int row);
    void fillBowlingTable(int table);
    void fillFallOfWickets(int table, const int* fow);
    std::vector<std::string> names(const std::vector<PLayerDetails>& players) const;
    TableRow* footerReferenceRow() const;

    bool userBatting = false;
    bool secondInnings = false;
    int tableIndex = 0;
    InningStats firstInnings;
    int cardType = 0;
    int rowFontSize = 27;
    engine::Texture2D* greyedRowTexture = nullptr;
    engine::Texture2D* normalRowTexture = nullptr;
    engine::Sprite* header = nullptr;
    engine::Sprite* extrasBar = nullptr;
    engine::Sprite* flag1 = nullptr;
    engine::Sprite* flag2 = nullptr;
    engine::Sprite* bowlingTitleBar = nullptr;
    engine::Label* extrasCaption = nullptr;
    engine::Label* oversCaption = nullptr;
    engine::Label* totalCaption = nullptr;
    engine::Label* totalValue = nullptr;
    engine::Label* oversValue = nullptr;
    engine::Label* extrasValue = nullptr;
    engine::Label* teamName1 = nullptr;
    engine::Label* teamName2 = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuButton* leftArrow = nullptr;
    engine::MenuButton* rightArrow = nullptr;
    engine::MenuButton* toggleArrow[2] = {nullptr, nullptr};
    int from = 0;
    TableRow* battingRows[2][11] = {};
    TableRow* bowlingRows[2][11] = {};
    TableRow* fowRows[2][2] = {};
    int battingOrder[11] = {};
    PlayerStats battingStats[11];
    PlayerStats otherStats[11];
    int fallOfWickets[10] = {};
    engine::Node* containers[kTables] = {};
    engine::Node* shownContainer = nullptr;
    std::vector<PLayerDetails> battingPlayers;
    std::vector<PLayerDetails> otherPlayers;
    engine::MenuButton* nextItem = nullptr;
    engine::MenuButton* backItem = nullptr;
    BatsmanSelectionState* batsmanPicker = nullptr;
    float titleBarBottom = 0;
    float totalX = 0;
};
