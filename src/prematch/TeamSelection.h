#pragma once
// Team and overs selection (screen state 29). In a quick match the user picks
// his team and the opponent from two lists of eight nations side by side; in a
// cup his team from the cup's list. Six buttons choose the overs per innings.
// Play fixes the quick match and opens the toss, or starts the cup and opens
// its hub; Back and the back key return to the main menu.
#include <vector>

#include "engine/Layer.h"
#include "prematch/PrematchScreen.h"

class TeamSelection : public engine::Layer
{
public:
    static TeamSelection* create();
    bool init() override;
    void update(float) override {}  // empty on purpose: the screen has no per-frame work

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    void onOversButton(engine::Ref* sender);
    void onPlayButton(engine::Ref* sender);
    void onBackButton(engine::Ref* sender);
    // Choose a row from a sender tagged with its index, when the row shows
    // inside its list. No button of the screen calls them.
    void onUserTeamSelection(engine::Ref* sender);
    void onOpponentTeamSelection(engine::Ref* sender);

    // ---- for tests and screenshots ------------------------------------------------------
    int getUserRow() const { return userRow; }
    int getOpponentRow() const { return opponentRow; }
    int getSelectedOvers() const { return selectedOvers; }
    const std::vector<int>& getListOfTeams() const { return listOfTeams; }
    engine::ui::ScrollView* getUserList() const { return userList; }
    engine::ui::ScrollView* getOpponentList() const { return opponentList; }
    engine::Sprite* getUserFlag(int row) const;
    engine::Sprite* getOpponentFlag(int row) const;
    engine::Sprite* getUserHighlight() const { return userHighlight; }
    engine::Sprite* getOpponentHighlight() const { return opponentHighlight; }
    engine::Sprite* getOversMarker() const { return oversMarker; }
    engine::MenuButton* getOversButton(int i) const { return oversButtons[i]; }
    engine::MenuButton* getPlayButton() const { return playButton; }
    engine::MenuButton* getBackButton() const { return backButton; }
    engine::Sprite* getPanel() const { return panel; }
    // The design point at the centre of a row of a list, as it shows now.
    engine::Vec2 rowPoint(engine::ui::ScrollView* list, int row) const;

private:
    void buildPanel();
    void buildUserList();
    void buildOpponentList();
    void buildOversButtons();
    void buildPlayAndBack();
    void buildListeners();
    // Puts a row's flag into a list at its place.
    engine::Sprite* addFlag(engine::ui::ScrollView* list, int team, int row, int z);
    engine::Sprite* addHighlight(engine::ui::ScrollView* list, int row, int z);
    // The row of `list` under a released touch, or -1 (not a tap, or no row there).
    int rowUnderRelease(engine::ui::ScrollView* list, const engine::Vec2& p) const;
    void pickUserRow(int row);
    void pickOpponentRow(int row);
    float rowY(int row, int rows) const;

    screenkit::LeaveOnce leaving;
    bool quickMatch = true;
    int userRow = 1;
    int opponentRow = 2;
    int selectedOvers = 2;
    engine::Vec2 touchDownPoint;
    engine::ui::ScrollView* userList = nullptr;
    engine::ui::ScrollView* opponentList = nullptr;
    engine::Sprite* userHighlight = nullptr;
    engine::Sprite* opponentHighlight = nullptr;
    engine::Sprite* oversMarker = nullptr;
    engine::Sprite* panel = nullptr;
    std::vector<engine::Sprite*> userFlags;
    std::vector<engine::Sprite*> opponentFlags;
    engine::MenuButton* oversButtons[6] = {};
    engine::MenuButton* playButton = nullptr;
    engine::MenuButton* backButton = nullptr;
    std::vector<int> listOfTeams;
    engine::KeyListenerOwner keyListener;
};
