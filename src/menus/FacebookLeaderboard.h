#pragma once
// The friends' leaderboard: a table of the scores of the user's friends on the
// social network, and the record of one friend's line. No screen state opens
// it; the state manager hands friends' scores to a FacebookScoreboard listener.
#include <string>
#include <vector>

#include "core/FacebookScoreboard.h"
#include "core/ScreenKit.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

// One friend's line.
struct FacebookScores
{
    std::string name;
    int32_t score = 0;
};

class FacebookLeaderboard : public engine::Layer
{
public:
    static FacebookLeaderboard* create();
    ~FacebookLeaderboard() override;
    bool init() override;

    // Adds one row per record, in the list's order.
    void updateScores(std::vector<FacebookScores> scores);
    void onButton(engine::Ref* sender);

    // ---- for tests and screenshots -------------------------------------------------
    engine::Sprite* getTitleRow() const { return titleRow; }
    engine::Label* getColumnTitle(int i) const { return columnTitles[i]; }
    int getRowCount() const { return static_cast<int>(rows.size()); }
    engine::Label* getRowName(int i) const { return rows[i].first; }
    engine::Label* getRowScore(int i) const { return rows[i].second; }
    engine::MenuButton* getBackButton() const { return backButton; }
    bool getIsLeaving() const { return leaving.hasLeft(); }

    // The rows stand this far apart, under the title row.
    static constexpr float kRowPitch = 60.0f;

private:
    engine::Sprite* titleRow = nullptr;
    engine::Label* columnTitles[6] = {};
    std::vector<std::pair<engine::Label*, engine::Label*>> rows;
    engine::MenuButton* backButton = nullptr;
    screenkit::LeaveOnce leaving;
};
