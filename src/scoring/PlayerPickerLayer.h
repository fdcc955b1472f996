#pragma once
// What the batsman and the bowler picker share: the screen (backdrop, panel,
// the side's flag and name, the title, the column heads, a scrolling list of
// eleven rows with the player's name, a second column, an icon and a skill
// bar, a highlight and the Select button), the row looks, the touch that
// chooses a row and the online pick countdown.
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

class PlayerPickerLayer : public engine::Layer
{
public:
    static constexpr int kRows = 11;

    // The three row looks.
    enum RowLook { ROW_ACTIVE = 0, ROW_SELECTED = 1, ROW_DISABLED = 2 };

    ~PlayerPickerLayer() override;
    // Inside the match overlay the panels talk to the match through it.

    // ---- for tests and screenshots --------------------------------------------------
    int getSelectedRow() const { return selectedRow; }
    engine::Sprite* getRowBar(int row) const;
    RowLook getRowLook(int row) const;
    engine::Label* getNameLabel(int row) const;
    engine::Label* getSecondColumnLabel(int row) const;
    engine::Sprite* getSkillFill(int row) const;
    engine::Sprite* getSkillBox(int row) const;
    engine::Sprite* getHighlight() const { return highlight; }
    engine::MenuButton* getSelectButton() const { return selectButton; }
    engine::Label* getTeamNameLabel() const { return teamName; }
    engine::Sprite* getFlag() const { return flag; }
    engine::ui::ScrollView* getList() const { return list; }
    bool isTouchOn() const { return touchListener && touchListener->isEnabled(); }
    // The design point of a row's centre (for tests that tap rows).
    engine::Vec2 rowCentreOnScreen(int row) const;
    // Taps a row as a touch would (location in design points).
    void tapAt(const engine::Vec2& designPoint);
    bool isCountdownActive() const { return countdownActive; }
    float getCountdownClock() const { return countdownClock; }

protected:
    struct Texts
    {
        std::string title;
        std::string heads[3];
        float lastHeadSize = 35;
        std::string nameFont;
        std::string icon;
        float iconInset = 50;        // icon centre from the bar's right edge
        float skillBoxShift = 0.4f;  // of the box's width, left of the icon
    };

    // Builds the screen for the side; `secondColumn` and `rating` per row.
    void buildPicker(const Texts& texts, int teamId);
    // Where the panel stands, for the builders that place by it.
    struct PanelEdges
    {
        float left = 0, right = 0, top = 0, width = 0;
    };
    PanelEdges buildPanel();
    void buildSide(int teamId, const Texts& texts, const PanelEdges& edges);
    void buildColumnHeads(const Texts& texts, const PanelEdges& edges);
    void buildList(const PanelEdges& edges);
    void buildRows(const Texts& texts, float listW);
    // Sets the flag and the team name for a side.
    void setSide(int teamId);
    void setRow(int row, const std::string& name, const std::string& second, float rating,
                bool visible);
    void setRowLook(int row, RowLook look);
    void placeHighlight(int row);
    // Scrolls the list, when needed, so the whole row stands in its visible window.
    void scrollRowIntoView(int row);
    void hideChoice();
    void cutFill(int row, float rating);

    // Chooses a row from a touch; derived pickers decide which rows count.
    virtual void onRowTouched(int row) = 0;
    // The Select button.
    virtual void onSelectPressed(engine::Ref* sender) = 0;
    // The design point to list-content coordinates, and the row there (-1 none).
    int rowAt(const engine::Vec2& designPoint) const;
    // Claims the touch only while the picker is on screen.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void registerTouch();
    void setTouchOn(bool on);

    // One step of the online countdown; returns true when the time is up.
    bool stepCountdown();

    static std::vector<PLayerDetails> elevenOf(std::vector<PLayerDetails> players);

    int selectedRow = -1;
    bool countdownActive = false;
    float countdownClock = 0;
    engine::ui::ScrollView* list = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* flag = nullptr;
    engine::Label* teamName = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* rowBars[kRows] = {};
    RowLook rowLooks[kRows] = {};
    bool rowShown[kRows] = {};  // the row holds a player: its bar shows and takes touches
    engine::Sprite* skillBoxes[kRows] = {};
    engine::Sprite* icons[kRows] = {};
    engine::Sprite* skillFills[kRows] = {};
    engine::Label* nameLabels[kRows] = {};
    engine::Label* secondLabels[kRows] = {};
    engine::Sprite* highlight = nullptr;
    engine::MenuButton* selectButton = nullptr;
    engine::Menu* selectMenu = nullptr;
    engine::TouchListener* touchListener = nullptr;
    engine::Texture2D* barTextures[3] = {};
    float fillFullWidth = 0;
    float fillHeight = 0;
    float nameMaxWidth = 0;
};
