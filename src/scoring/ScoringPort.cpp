/*
 * Routes each score screen's calls to a port, chosen afresh on every call, so a screen moves
 * between the installed port and the core's as soon as the answering test changes its result. The
 * core port holds no totals or names: it reads the match manager's current record and player data
 * anew on each call, and picks with an index from 0 to 10 are written back there for later reads.
 */
#include "scoring/ScoringPort.h"

#include "core/MainstateManager.h"
#include "engine/Log.h"

namespace {
ScoringPorts installed;

CoreScoringPort& corePort()
{
    // Built on first use and shared by all three fallbacks, so a pause state set through one
    // interface is the one kept for the others.
    static CoreScoringPort core;
    return core;
}

// The installed port while the set answers, else the core's.
template <class Port>
Port& answer(Port* port)
{
    // The null test is needed as well, because with nothing installed scoringPortsAnswering()
    // returns true. A set with one pointer left null sends just that screen to the core.
    if (port && scoringPortsAnswering())
        return *port;
    return corePort();
}

MainstateManager* msm()
{
    return MainstateManager::getInstance();
}

const InningStats& liveInnings()
{
    const SingleMatchRms& rms = msm()->currentMatchRms;
    // Any index other than 1 reads the first innings.
    return rms.inningStats[msm()->getCurrentInningsIndex() == 1 ? 1 : 0];
}

// The batting side's figures and names as the core has them now.
void battingSide(PlayerStats* out, std::vector<PLayerDetails>& players)
{
    // The caller's array must have room for eleven figures.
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

bool scoringPortsAnswering()
{
    // The empty function is tested first, since calling an empty std::function throws.
    return !installed.answering || installed.answering();
}

ScoreBarPort& scoreBarPort()
{
    return answer<ScoreBarPort>(installed.scoreBar);
}

ScoreCardPort& scoreCardPort()
{
    return answer<ScoreCardPort>(installed.scoreCard);
}

PlayerPickerPort& playerPickerPort()
{
    return answer<PlayerPickerPort>(installed.pickers);
}

void installScoringPorts(ScoringPorts ports)
{
    installed = std::move(ports);
}

const ScoringPorts& installedScoringPorts()
{
    return installed;
}

int CoreScoringPort::getTotalruns() const
{
    return liveInnings().runs;
}

int CoreScoringPort::getTotalWickets() const
{
    return liveInnings().wickets;
}

int CoreScoringPort::getTotalBallsBowled() const
{
    return liveInnings().balls;
}

int CoreScoringPort::getTotalExtras() const
{
    return liveInnings().extras;
}

void CoreScoringPort::getFowAt(int* out) const
{
    // The caller must supply room for ten values.
    for (int i = 0; i < 10; ++i) out[i] = liveInnings().fallOfWickets[i];
}

std::string CoreScoringPort::getCurrentBatsmanName(int slot) const
{
    if (slot < 0 || slot > 1)
        return "";
    PlayerStats side[11];
    std::vector<PLayerDetails> players;
    battingSide(side, players);
    return nameAt(players, msm()->currentMatchRms.creasePlayerIds[slot]);
}

int CoreScoringPort::getCurrentBatsmanRuns(int slot) const
{
    if (slot < 0 || slot > 1)
        return 0;
    int id = msm()->currentMatchRms.creasePlayerIds[slot];
    // The id indexes the eleven figures below, so an empty crease slot gives 0 runs.
    if (id < 0 || id > 10)
        return 0;
    PlayerStats side[11];
    std::vector<PLayerDetails> players;
    battingSide(side, players);
    return side[id].runs;
}

int CoreScoringPort::getCurrentStrike() const
{
    return msm()->currentMatchRms.strikeIndex == 1 ? 1 : 0;
}

int CoreScoringPort::getCurrentBowlerId() const
{
    int id = msm()->currentMatchRms.currentBowlerId;
    return id >= 0 && id <= 10 ? id : -1;
}

std::string CoreScoringPort::getBowlerName() const
{
    MainstateManager* m = msm();
    std::vector<PLayerDetails> bowlers =
        m->getIsUserBatting() ? m->getAiteamData() : m->getSelectedPlayersData();
    // With no valid bowler the id is -1, which nameAt turns into an empty name.
    return nameAt(bowlers, getCurrentBowlerId());
}

void CoreScoringPort::setPauseState(int state)
{
    pauseState_ = state;
}

void CoreScoringPort::setPauseGameplayUpdate(bool paused)
{
    gameplayPaused_ = paused;
}

void CoreScoringPort::setSelectedBatsman(int player)
{
    if (player < 0 || player > 10)
    {
        engine::log("ScoringPort: no batsman %d in the eleven", player);
        return;
    }
    MainstateManager* m = msm();
    m->playerStatistics->updateBatsmanStatus(player, BATSMAN_BATTING);
    int* crease = m->currentMatchRms.creasePlayerIds;
    // Slot 0 counts as empty when its id lies outside 0 to 10. Picking player 5 turns {-1, 3} into
    // {5, 3}, and {4, -1} into {4, 5}.
    if (crease[0] < 0 || crease[0] > 10)
        crease[0] = player;
    else
        crease[1] = player;
}

void CoreScoringPort::setSelectedBowler(int player)
{
    if (player < 0 || player > 10)
    {
        engine::log("ScoringPort: no bowler %d in the eleven", player);
        return;
    }
    msm()->currentMatchRms.currentBowlerId = player;
}

void CoreScoringPort::updateFromScorecard(bool next, int from)
{
    engine::log("ScoringPort: scorecard closed (next %d, from %d)", next ? 1 : 0, from);
}

void CoreScoringPort::onBackFromEndoftheOver()
{
    engine::log("ScoringPort: end of the over closed");
}
