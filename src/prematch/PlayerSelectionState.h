#pragma once
// The playing eleven of a cup match (screen state 6). The first fifteen players
// of the user's squad show: the eleven in a scrolling list and four reserves
// beside it. Tapping a row of each group exchanges the two players. Next stores
// the eleven and opens the toss, once a wicket-keeper is among them; Back and
// the back key return to the tournament hub.
#include <array>
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "engine/Layer.h"
#include "prematch/PrematchRules.h"
#include "prematch/PrematchScreen.h"

class PlayerSelectionState : public engine::Layer
{
public:
    static PlayerSelectionState* create();
    bool init() override;

    void onNextButton(engine::Ref* sender);
    void onBackButton(engine::Ref* sender);
    void updateSelectedPlayers();
    void updateExtraPlayers();
    void updateCoinsLabel();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    // ---- for tests and screenshots ------------------------------------------------------
    int getPickedElevenSlot() const { return pickedElevenSlot; }
    int getPickedReserveSlot() const { return pickedReserveSlot; }
    int getSlotPlayer(int slot) const { return slotPlayers[slot]; }
    // The number of slots that have a player (fifteen, or fewer for a short squad).
    int getUsedSlots() const { return usedSlots; }
    engine::Sprite* getRow(int slot) const { return rows[slot]; }
    engine::Label* getNameLabel(int slot) const { return nameLabels[slot]; }
    engine::Label* getBattingLabel(int slot) const { return battingLabels[slot]; }
    engine::Label* getBowlingLabel(int slot) const { return bowlingLabels[slot]; }
    engine::Label* getRoleLabel(int slot) const { return roleLabels[slot]; }
    engine::Label* getKeeperNotice() const { return keeperNotice; }
    engine::Sprite* getHighlight() const { return highlight; }
    engine::Sprite* getReserveHighlight() const { return reserveHighlight; }
    engine::ui::ScrollView* getList() const { return list; }
    engine::MenuButton* getNextButton() const { return nextButton; }
    engine::MenuButton* getBackButton() const { return backButton; }
    const std::string& getCoinsText() const { return coinsText; }
    // The design point at the centre of a slot's row, as it shows now.
    engine::Vec2 rowPoint(int slot) const;
    // True while a row is wobbling.
    bool isWobbling(int slot) const;

private:
    void buildHeader();
    void buildList();
    void buildReserves();
    void buildButtons();
    void buildKeeperNotice();
    // The name, rating and role labels of a row, placed beside it in `parent`.
    void addRowContents(engine::Node* parent, int slot);
    void refreshSlot(int slot);
    void startWobble(int firstSlot, int lastSlot);
    void stopWobble();
    bool isSlotUsed(int slot) const { return slot < usedSlots; }

    int pickedElevenSlot = -1;
    int pickedReserveSlot = -1;
    std::array<int, prematch::kSheetSlots> slotPlayers{};
    int usedSlots = 0;
    screenkit::LeaveOnce leaving;
    std::vector<PLayerDetails> squad;
    std::string coinsText;
    std::array<prematch::ShownRating, prematch::kSheetSlots> shownRating{};
    std::array<engine::Sprite*, prematch::kSheetSlots> rows{};
    std::array<engine::Label*, prematch::kSheetSlots> nameLabels{};
    std::array<engine::Node*, prematch::kSheetSlots> detailGroups{};
    std::array<engine::Label*, prematch::kSheetSlots> battingLabels{};
    std::array<engine::Label*, prematch::kSheetSlots> bowlingLabels{};
    std::array<engine::Label*, prematch::kSheetSlots> roleLabels{};
    std::array<std::string, prematch::kSheetSlots> battingTexts;
    std::array<std::string, prematch::kSheetSlots> bowlingTexts;
    engine::Sprite* panel = nullptr;
    engine::Sprite* highlight = nullptr;
    engine::Sprite* reserveHighlight = nullptr;
    engine::Label* keeperNotice = nullptr;
    engine::Menu* buttonMenu = nullptr;
    engine::ui::ScrollView* list = nullptr;
    engine::MenuButton* nextButton = nullptr;
    engine::MenuButton* backButton = nullptr;
    engine::KeyListenerOwner keyListener;
};
