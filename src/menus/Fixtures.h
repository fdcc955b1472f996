#pragma once
// The fixtures of the running cup, page by page: the league matches (the
// qualifiers in front of them) in pages of six or seven rows, one page per
// knock-out stage, and last the final with, once the cup is over, its winner.
// Each row names both teams and, once the match is played, its winner. The
// screen reads the cup once, when it is built, and changes nothing in it.
#include <string>
#include <vector>

#include "competitions/TournamentManager.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class TableRow;

class Fixtures : public engine::Layer
{
public:
    static Fixtures* create();
    ~Fixtures() override;
    bool init() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    void onLeftArrowButton(engine::Ref* sender);
    void onRightArrowButton(engine::Ref* sender);
    void onBackButton(engine::Ref* sender);
    void hideAllTables();
    void hidePreviousTable();
    void showCurrentTable();
    void fillTournamentScheduleRow(TableRow* row, int match);
    void finalWinnerNodeRow();

    // Rows on a league page: 7 when the league count leaves 0 or 1 over six, else 6.
    static int rowsPerLeaguePage(int leagueMatches);
    // A team's cell: its display name; the qualifier places and an undecided
    // side as the hub names them.
    static std::string teamCell(int teamId);

    // ---- for tests and screenshots --------------------------------------------------
    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }
    int getSemiFinalPage() const { return semiFinalPage; }
    int getFinalPage() const { return finalPage; }
    int getQuarterFinalPage() const { return quarterFinalPage; }
    engine::Label* getTitle() const { return title; }
    engine::Node* getPage(int page) const;
    // The rows of a page, top first.
    std::vector<TableRow*> getPageRows(int page) const;
    bool isLeaving() const { return leaving; }
    engine::Sprite* getWinnerFlag() const { return winnerFlag; }

private:
    // init's builders, one per panel, in the order they are added.
    void buildPanel();
    void buildLeaguePages();
    void buildKnockoutPages();
    void buildButtons();
    engine::Node* addPage();
    TableRow* addRow(engine::Node* page, int place);
    void styleRow(TableRow* row);
    void setResult(TableRow* row, int match);
    void turnPage(int step);
    void leave();

    bool leaving = false;
    int currentPage = 0;
    int pageCount = 0;
    int leagueMatchCount = 0;
    int semiFinalPage = 0;
    int finalPage = 0;
    int quarterFinalPage = 0;
    engine::MenuButton* leftArrow = nullptr;
    engine::MenuButton* rightArrow = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* panel = nullptr;
    std::vector<TournamentManager::Fixture> schedule;
    std::vector<TournamentTeamIds> matchWinners;
    std::vector<engine::Node*> pages;
    std::vector<std::vector<TableRow*>> pageRows;
    engine::Node* currentPageNode = nullptr;
    engine::Sprite* winnerFlag = nullptr;
    KnockoutFormat format = KNOCKOUT_FINAL_ONLY;
    engine::KeyListenerOwner keys;
};
