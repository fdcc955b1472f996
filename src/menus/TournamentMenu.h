#pragma once
// The tournament hub: the screen of a running cup. It shows the cup's picture
// and the buttons to play the user's next match, to open the fixtures, to open
// the group standings and to leave; once the cup is over it shows the result
// notice and then a restart button. Everything it shows is read from the
// tournament model when the screen is built; it changes the model only through
// Restart.
#include <string>
#include <vector>

#include "engine/KeyListenerOwner.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class TableRow;

class TournamentMenu : public engine::Layer
{
public:
    static TournamentMenu* create();
    ~TournamentMenu() override;
    void update(float dt) override;
    bool init() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    void onPlayButton(engine::Ref* sender);
    void onFixturesButton(engine::Ref* sender);
    void onStandingsButton(engine::Ref* sender);
    void onStandingsBackButton(engine::Ref* sender);
    void onRestartButton(engine::Ref* sender);
    void onExitButton(engine::Ref* sender);
    void onYesButton(engine::Ref* sender);
    void onNoButton(engine::Ref* sender);
    void onOkButton(engine::Ref* sender);
    void onLeftArrowButton(engine::Ref* sender);
    void onRightArrowButton(engine::Ref* sender);

    void showTableName();
    void hidePreviousTable();
    void showCurrentTable();
    void showNotification();
    void afterEffectofConfirmation();
    void hideAllTables();

    // The cup picture of a game mode.
    static std::string cupPictureForMode(int mode);
    // A standings row's team text: the display name, or the placeholders of a
    // group table ("Q A1", "Q B1", "TBD").
    static std::string standingsTeamName(int teamId, bool groupTable);

    // ---- for tests and screenshots --------------------------------------------------
    bool isLeaving() const { return leaving; }
    int getTableCount() const { return tableCount; }
    int getCurrentTable() const { return currentTable; }
    engine::Node* getTableNode(int table) const;
    TableRow* getTableRow(int table, int row) const;
    int getTableRowCount(int table) const;
    engine::Node* getHubNode() const { return hubNode; }
    engine::Node* getStandingsNode() const { return standingsNode; }
    engine::Node* getNoticeNode() const { return noticeNode; }
    engine::Node* getConfirmationNode() const { return confirmationNode; }
    engine::Node* getExitPanel() const { return exitPanel; }
    engine::Menu* getHubMenu() const { return hubMenu; }
    engine::Menu* getConfirmationMenu() const { return confirmationMenu; }
    engine::Label* getNoticeLabel() const { return noticeLabel; }
    engine::Label* getTableNameLabel() const { return tableName; }
    engine::Label* getStageLabel() const { return stageLabel; }
    engine::Label* getWinnerLabel() const { return winnerLabel; }
    engine::MenuButton* getPlayButton() const { return playButton; }
    engine::MenuButton* getRestartButton() const { return restartButton; }
    engine::MenuButton* getFixturesButton() const { return fixturesButton; }
    engine::MenuButton* getLeftArrow() const { return leftArrow; }
    engine::MenuButton* getRightArrow() const { return rightArrow; }
    bool isConfirmationShown() const { return confirmationShown; }

private:
    // Where the frame the hub and the standings stand in lies.
    struct HubFrame
    {
        float x = 0, y = 0;
        engine::Size size;
    };

    // init's builders, one per panel, in the order they are added.
    HubFrame buildBackground();
    void buildHub(const HubFrame& frame);
    void buildStandings(const HubFrame& frame);
    void buildHubButtons();
    void buildExitConfirmation();
    void buildNotice();
    void buildTables();
    void buildResult();
    void openExitConfirmation();
    void closeExitConfirmation();
    void click();

    bool leaving = false;
    int tableCount = 0;
    int currentTable = 0;
    float slideDistance = 0;
    float slideTime = 0.2f;
    float slideSpeed = 0;
    int slideDirection = 1;
    bool confirmationShown = false;
    std::string cupPicture;
    engine::Menu* hubMenu = nullptr;
    engine::Node* standingsNode = nullptr;
    engine::Node* currentTableNode = nullptr;
    engine::Node* hubNode = nullptr;
    engine::Node* confirmationNode = nullptr;
    engine::Label* noticeLabel = nullptr;
    engine::Label* tableName = nullptr;
    engine::Label* stageLabel = nullptr;
    engine::Label* winnerLabel = nullptr;
    engine::Node* noticeNode = nullptr;
    engine::Sprite* noticeBackground = nullptr;
    engine::Sprite* exitPanel = nullptr;
    engine::Sprite* standingsHeader = nullptr;
    engine::MenuButton* restartButton = nullptr;
    engine::MenuButton* exitButton = nullptr;
    engine::MenuButton* fixturesButton = nullptr;
    engine::MenuButton* playButton = nullptr;
    engine::MenuButton* noButton = nullptr;
    engine::MenuButton* yesButton = nullptr;
    engine::MenuButton* leftArrow = nullptr;
    engine::MenuButton* rightArrow = nullptr;
    engine::Menu* confirmationMenu = nullptr;
    std::vector<engine::Node*> tables;
    std::vector<std::vector<TableRow*>> tableRows;
    engine::KeyListenerOwner keys;
};
