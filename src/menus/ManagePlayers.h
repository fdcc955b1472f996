/*
 * Declares a screen that copies the stored squad into rows and keeps the chosen row numbers. init
 * builds the nodes, registers the touch and key listeners and then loads the data, so the rest of
 * the class relies on init having succeeded. Button callbacks find their row by the sender's tag,
 * and nodeState decides whether Back closes the editor or leaves the screen. The ways out share
 * one guard, so only one change of screen is requested. Stored data comes from MainstateManager
 * into teamData and must be fetched again to see later changes.
 */
#pragma once
// The editor of the player's own online squad: the list of the squad's eleven
// players with their ratings, the editing panel (the update node) where a
// player is renamed, his hands and bowler type chosen and his skills raised for
// coins, and Next into the online match.
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/PlayerDataReader.h"
#include "core/Records.h"
#include "core/ScreenKit.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

// The arrays of eleven below are filled by loops that run to squad::kRows, so that constant must
// not exceed 11. Widgets are held as plain pointers that stay null until their builder has run.
class ManagePlayers : public engine::Layer
{
public:
    static ManagePlayers* create();
    ~ManagePlayers() override;

    bool init() override;
    void onExit() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    // ---- the squad list ----------------------------------------------------------------
    void loadPlayerTeamData();
    // Shows the select button of each filled row again, so loadSelectedPlayerIds has to follow it
    // to hide those already chosen.
    void loadUserOwnedPlayers();
    void loadSelectedPlayerIds();
    // count is the number of filled rows from the top. It sets the height of the scroll content,
    // while no more than squad::kRows rows are placed.
    void reArrangeUserOwnedPlayerRowsPosition(int count);
    void onUpdatePlayerButton(engine::Ref* sender);
    // Expects a sender that is a Node tagged with its row number; another kind of sender is
    // ignored. A successful choice is saved at once, without waiting for Next.
    void onSelectFromSquad(engine::Ref* sender);
    // Goes on only in multiplayer or world tour mode and with a complete eleven; otherwise the
    // screen stays as it is and remains usable.
    void onNextButton(engine::Ref* sender);
    void onSkipUpdateButton(engine::Ref* sender);
    void onBackButton(engine::Ref* sender);
    void onCoinsButton(engine::Ref* sender);
    void onOkButton(engine::Ref* sender);

    // ---- the update node -----------------------------------------------------------------
    void nodeSwitch(int state);
    void resetCreatePlayerData();
    void onRightHandSelectedForBattingSyleButton(engine::Ref* sender);
    void onLeftHandSelectedForBattingStyleButton(engine::Ref* sender);
    void onSetRightHandForBowingStyleButton(engine::Ref* sender);
    void onSetLeftHandForBowingStyleButton(engine::Ref* sender);
    void onSetBowlerTypeNoneButton(engine::Ref* sender);
    void onSetBowlerTypeFastButton(engine::Ref* sender);
    void onSetBowlerTypeLegSpinButton(engine::Ref* sender);
    void onSetBowlerTypeOffSpinButton(engine::Ref* sender);
    void onSetBowlerTypeMediumFastButton(engine::Ref* sender);
    void onUpdateBattingSkillsButton(engine::Ref* sender);
    void onUpdateBowlingSkillsButton(engine::Ref* sender);
    void onDoneButton(engine::Ref* sender);
    void onExitUpdateNodeButton(engine::Ref* sender);
    void textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type);
    // Returns false (and adds nothing) when the list has no free row.
    bool addPlayer(std::string name, float batting, float bowling, bool rightHandBat,
                   bool rightArmBowl, int bowlerType, int teamId, int extraIndex);
    void setTemporaryPlayerData(int index);
    void loadPlayerDetails(int team);

    // ---- for tests and screenshots ---------------------------------------------------------
    int getPlayerCount() const { return playerCount; }
    int getSelectedCount() const { return selectedCount; }
    int getNodeState() const { return nodeState; }
    int getSelectedRow() const { return selectedRow; }
    int getPlayerCost() const { return playerCost; }
    int getBattingSkill() const { return battingSkill; }
    int getBowlingSkill() const { return bowlingSkill; }
    bool getIsUpdating() const { return isUpdating; }
    bool getIsLeaving() const { return leaving.hasLeft(); }
    bool getIgnoreBackKey() const { return ignoreBackKey; }
    bool getIsRightHandBat() const { return isRightHandBat; }
    bool getIsRightArmBowl() const { return isRightArmBowl; }
    int getBowlerType() const { return bowlerType; }
    // row must be 0 to 10; the index is not checked.
    const std::string& getPendingName(int row) const { return playerNames[row]; }
    const MultiplayerUserOwnedTeam& getTeamData() const { return teamData; }
    // Rows exist only after init has built them. The vector is empty before that and the index is
    // not checked.
    engine::Sprite* getRow(int i) const { return playerRows[i]; }
    engine::Label* getNameLabel(int i) const { return nameLabels[i]; }
    engine::Label* getBattingLabel(int i) const { return battingLabels[i]; }
    engine::Label* getBowlingLabel(int i) const { return bowlingLabels[i]; }
    engine::MenuButton* getUpdateButton(int i) const { return updateButtons[i]; }
    engine::MenuButton* getSelectButton(int i) const { return selectButtons[i]; }
    engine::ui::ScrollView* getScrollView() const { return scrollView; }
    engine::ui::TextField* getNameField() const { return nameField; }
    engine::Node* getSquadNode() const { return squadNode; }
    engine::Node* getUpdateNode() const { return updateNode; }
    engine::MenuButton* getBackButton() const { return backButton; }
    engine::MenuButton* getNextButton() const { return nextButton; }
    engine::MenuButton* getCoinsButton() const { return coinsButton; }
    engine::MenuButton* getOkButton() const { return okButton; }
    engine::MenuButton* getExitButton() const { return exitButton; }
    engine::MenuButton* getSaveButton() const { return saveButton; }
    engine::MenuButton* getBattingUpgradeButton() const { return battingUpgradeButton; }
    engine::MenuButton* getBowlingUpgradeButton() const { return bowlingUpgradeButton; }
    engine::MenuButton* getChoiceButton(int i) const { return choiceButtons[i]; }
    engine::Sprite* getDimLayer() const { return dimLayer; }
    engine::Label* getPopupLabel() const { return popupLabel; }
    engine::Label* getCostLabel() const { return costLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Sprite* getSkillFill(int i) const { return skillFills[i]; }
    engine::Sprite* getMark(int group) const { return marks[group]; }

    // Indices of the choice buttons (getChoiceButton).
    enum Choice {
        BAT_RIGHT = 0,
        BAT_LEFT,
        BOWL_RIGHT,
        BOWL_LEFT,
        TYPE_NONE,
        TYPE_FAST,
        TYPE_LEG_SPIN,
        TYPE_OFF_SPIN,
        TYPE_MEDIUM_FAST,
        // Must stay last: it comes to 9, the number of choices above, and sizes choiceButtons.
        CHOICE_COUNT
    };

private:
    // Builders, one per panel.
    void buildSquadNode();
    void buildRow(int i);
    void buildUpdateNode();
    void buildChoiceButtons(float panelX, float panelY, const engine::Size& panelSize);
    void buildSkillBars();
    void buildSaveAndExit(float panelX, float panelY, const engine::Size& panelSize);
    void buildScreenButtons();
    void buildPopup();

    // True when the row holds a player and lies inside the visible band whose upper limit is
    // bandTop. The limit is a parameter, so different buttons can use different bands.
    bool rowAnswers(int row, float bandTop) const;
    // Switches the bar and its two buttons together; they have different parents, so hiding one
    // does not hide the others. row must be a row already built.
    void showRow(int row, bool shown);
    void fillRowLabels(int row, const std::string& name, float batting, float bowling);
    void drawSkillBar(int which, int skill);
    void showCost();
    void showCoins();
    void moveMark(int group, engine::MenuButton* onto);
    void showListButtons(bool shown);
    void showPopup(const std::string& message);
    void hidePopup();
    void leaveScreen(int state, int transition);
    // Claims the leaving guard itself, so a caller must not claim it first or the hand-over would
    // do nothing. The chosen eleven is not checked here.
    void handOverSquad();
    void removeKeyListener();

    // Row numbers in order of choice, with -1 for an empty place. The zeros given here would read
    // as row 0 chosen eleven times, so init overwrites them with -1 before use.
    int selectedPlayerIds[11] = {};
    std::string playerNames[11];
    std::vector<PLayerDetails> playerDetails;
    int selectedRow = -1;
    // 0 while the list is in use, 1 while a player is being edited.
    int nodeState = 0;
    // Filled rows, packed from row 0. Rows at or past this number do not answer a tap.
    int playerCount = 0;
    // Number of chosen players and also the index where the next one goes, so it must stay in step
    // with selectedPlayerIds.
    int selectedCount = 0;
    // While true the back key does nothing; a tap that barely moves clears it.
    bool ignoreBackKey = false;
    std::vector<engine::Sprite*> playerRows;
    // Height at which the current touch began. onTouchEnded compares with it to tell a tap from a
    // scroll.
    float touchStartY = 0.0f;
    bool isRightHandBat = true;
    bool isRightArmBowl = true;
    int bowlerType = BOWLER_TYPE_NONE;
    bool isUpdating = false;
    // Shared by the buttons and the back key. hasLeft only asks, claim takes it; once it is taken,
    // later requests to leave are dropped.
    screenkit::LeaveOnce leaving;
    // This value and the three after it hold only until init, which replaces them with the
    // constants from squad.
    int battingSkill = 25;
    int bowlingSkill = 25;
    int defaultSkill = 25;
    int playerCost = 200;
    // A copy for this screen, refreshed by loadPlayerTeamData in multiplayer and world tour modes.
    MultiplayerUserOwnedTeam teamData;

    // Nodes and widgets.
    engine::Node* squadNode = nullptr;
    engine::Sprite* squadPanel = nullptr;
    engine::Node* updateNode = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;
    engine::Label* nameLabels[11] = {};
    engine::Label* battingLabels[11] = {};
    engine::Label* bowlingLabels[11] = {};
    engine::MenuButton* updateButtons[11] = {};
    engine::MenuButton* selectButtons[11] = {};
    engine::Menu* rowMenu = nullptr;
    engine::Menu* screenMenu = nullptr;
    engine::MenuButton* backButton = nullptr;
    engine::MenuButton* nextButton = nullptr;
    engine::MenuButton* coinsButton = nullptr;
    engine::Label* coinsLabel = nullptr;
    // Made by buildPopup but placed in screenMenu, so buildPopup has to run before
    // buildScreenButtons.
    engine::MenuButton* okButton = nullptr;
    engine::Sprite* dimLayer = nullptr;
    engine::Sprite* popupBox = nullptr;
    engine::Label* popupLabel = nullptr;
    engine::ui::TextField* nameField = nullptr;
    engine::MenuButton* choiceButtons[CHOICE_COUNT] = {};
    engine::Sprite* marks[3] = {};
    engine::Sprite* skillBars[2] = {};
    engine::Sprite* skillFills[2] = {};
    engine::Rect skillFullRects[2];
    engine::Rect skillShownRects[2];
    engine::MenuButton* battingUpgradeButton = nullptr;
    engine::MenuButton* bowlingUpgradeButton = nullptr;
    engine::MenuButton* saveButton = nullptr;
    engine::Label* costLabel = nullptr;
    engine::MenuButton* exitButton = nullptr;
    engine::TouchListener* touchListener = nullptr;
    // Its callback points back to this screen, so it is stopped at the latest in the destructor.
    engine::KeyListenerOwner keyListener;
    // Set in buildSquadNode from the panel's width; it must be known before fillRowLabels fits the
    // first name.
    float nameLabelMaxWidth = 0.0f;
    float coinsLabelMaxWidth = 0.0f;
};
