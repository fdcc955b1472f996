#include "scoring/ScoringPort.h"

#include "core/MainstateManager.h"
#include "engine/Log.h"

namespace {
ScoringPort* installed = nullptr;

MainstateManager* msm()
{
    return MainstateManager::getInstance();
}

const InningStats& liveInnings()
{
    const SingleMatchRms& rms = msm()->currentMatchRms;
    return rms.inningStats[msm()->getCurrentInningsIndex() == 1 ? 1 : 0];
}

// The batting side's figures and names as the core has them now.
void battingSide(PlayerStats* out, std::vector<PLayerDetails>& players)
{
    MainstateManager* m = msm();
    if (m->getIsUserBatting())
    {
        m->playerStatistics->getUserTeamStats(out);
        players = m->getSelectedPlayersData();
    }
    else
    {
        m->playerStatistics->getAiTeamStats(out);
        players = m->getAiteamData();
    }
}

std::string nameAt(const std::vector<PLayerDetails>& players, int index)
{
    if (index < 0 || index >= static_cast<int>(players.size()))
        return "";
    return players[static_cast<size_t>(index)].name;
}
}  // namespace

ScoringPort& scoringPort()
{
    static ScoringPort core;
    return installed && installed->isAnswering() ? *installed : core;
}

void installScoringPort(ScoringPort* port)
{
    installed = port;
}

ScoringPort* installedScoringPort()
{
    return installed;
}

int ScoringPort::getTotalruns() const
{
    return liveInnings().runs;
}

int ScoringPort::getTotalWickets() const
{
    return liveInnings().wickets;
}

int ScoringPort::getTotalBallsBowled() const
{
    return liveInnings().balls;
}

int ScoringPort::getTotalExtras() const
{
    return liveInnings().extras;
}

void ScoringPort::getFowAt(int* out) const
{
    for (int i = 0; i < 10; ++i) out[i] = liveInnings().fallOfWickets[i];
}

std::string ScoringPort::getCurrentBatsmanName(int slot) const
{
    if (slot < 0 || slot > 1)
        return "";
    PlayerStats side[11];
    std::vector<PLayerDetails> players;
    battingSide(side, players);
    return nameAt(players, msm()->currentMatchRms.creasePlayerIds[slot]);
}

int ScoringPort::getCurrentBatsmanRuns(int slot) const
{
    if (slot < 0 || slot > 1)
        return 0;
    int id = msm()->currentMatchRms.creasePlayerIds[slot];
    if (id < 0 || id > 10)
        return 0;
    PlayerStats side[11];
    std::vector<PLayerDetails> players;
    battingSide(side, players);
    return side[id].runs;
}

int ScoringPort::getCurrentStrike() const
{
    return msm()->currentMatchRms.strikeIndex == 1 ? 1 : 0;
}

int ScoringPort::getCurrentBowlerId() const
{
    int id = msm()->currentMatchRms.currentBowlerId;
    return id >= 0 && id <= 10 ? id : -1;
}

std::string ScoringPort::getBowlerName() const
{
    MainstateManager* m = msm();
    std::vector<PLayerDetails> bowlers =
        m->getIsUserBatting() ? m->getAiteamData() : m->getSelectedPlayersData();
    return nameAt(bowlers, getCurrentBowlerId());
}

void ScoringPort::setPauseState(int state)
{
    pauseState_ = state;
}

void ScoringPort::setPauseGameplayUpdate(bool paused)
{
    gameplayPaused_ = paused;
}

void ScoringPort::setSelectedBatsman(int player)
{
    if (player < 0 || player > 10)
    {
        engine::log("ScoringPort: no batsman %d in the eleven", player);
        return;
    }
    MainstateManager* m = msm();
    m->playerStatistics->updateBatsmanStatus(player, BATSMAN_BATTING);
    int* crease = m->currentMatchRms.creasePlayerIds;
    if (crease[0] < 0 || crease[0] > 10)
        crease[0] = player;
    else
        crease[1] = player;
}

void ScoringPort::setSelectedBowler(int player)
{
    if (player < 0 || player > 10)
    {
        engine::log("ScoringPort: no bowler %d in the eleven", player);
        return;
    }
    msm()->currentMatchRms.currentBowlerId = player;
}

void ScoringPort::updateFromScorecard(bool next, int from)
{
    engine::log("ScoringPort: scorecard closed (next %d, from %d)", next ? 1 : 0, from);
}

void ScoringPort::onBackFromEndoftheOver()
{
    engine::log("ScoringPort: end of the over closed");
}
