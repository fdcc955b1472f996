#pragma once
// The squad sheet (screen state 7): the two teams of the coming match side by
// side, each with its flag, its name and its eleven players marked with their
// roles' pictures, and Next to the toss.
#include <array>
#include <vector>

#include "core/PlayerDataReader.h"
#include "engine/Layer.h"
#include "prematch/PrematchScreen.h"

class SquadSummary : public engine::Layer
{
public:
    static SquadSummary* create();
    bool init() override;
    void onNextButton(engine::Ref* sender);

    // ---- for tests and screenshots ------------------------------------------------------
    engine::Label* getUserNameLabel(int i) const { return userNameLabels[i]; }
    engine::Label* getOpponentNameLabel(int i) const { return opponentNameLabels[i]; }
    engine::Sprite* getUserRow(int i) const { return userRows[i]; }
    engine::Sprite* getOpponentRow(int i) const { return opponentRows[i]; }
    // The role pictures drawn on a row, right to left.
    const std::vector<engine::Sprite*>& getUserRolePictures(int i) const
    {
        return userRolePictures[i];
    }
    engine::MenuButton* getNextButton() const { return nextButton; }

private:
    // A side's panel, header, flag and name; returns the panel.
    engine::Sprite* buildSide(float x, int team);
    // One row of a side at row index i; null when the player is missing.
    void buildRow(engine::Sprite* sidePanel, int i, const PLayerDetails* p, bool user);

    std::vector<PLayerDetails> opponentSquad;
    std::vector<PLayerDetails> userSquad;
    std::array<engine::Sprite*, 11> userRows{};
    std::array<engine::Sprite*, 11> opponentRows{};
    std::array<engine::Label*, 11> userNameLabels{};
    std::array<engine::Label*, 11> opponentNameLabels{};
    std::array<std::vector<engine::Sprite*>, 11> userRolePictures;
    engine::MenuButton* nextButton = nullptr;
    screenkit::LeaveOnce leaving;
};
