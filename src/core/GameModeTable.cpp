/*
 * Holds one constant row per game mode and answers questions about a mode from its row: its record
 * names, its kind and which files it may write. Callers pass a mode number to gameModeDef, get a
 * row or null, and hand that row to the two modeWrites functions. The cup and series tests do the
 * lookup themselves, so they accept any number and answer false for one outside the table.
 */
#include "core/GameModeTable.h"

namespace {
// Mode 13 is a sixth series that has only a name: it keeps the previous match
// record and, like online play and the world tour, shares the quick-play
// statistics keys (online play never saves its figures there).
constexpr const char* kQuickUser = "match_quick_user_statics_rms";
// The four rows that share the quick-play keys (0, 13, 14 and 15) use these two constants rather
// than repeating the text, because modeWritesStatistics compares the pointers and not the
// characters.
constexpr const char* kQuickAi = "match_quick_ai_statics_rms";

// Rows stand in the order of the GameModes values, since gameModeDef uses the mode number as the
// index: kModes[7] has to be the TOURNMENT_IPL2016 row. A new mode needs its enum value, its row
// at that position and a larger kGameModeCount.
const GameModeDef kModes[kGameModeCount] = {
    {QUICK_PLAY, GameModeKind::Quick, "quick_match_rms", kQuickUser, kQuickAi, "Ingame QUICK_PLAY",
     nullptr},
    {TOURNAMENT_WC_T20, GameModeKind::Cup, "match_wc_t20_rms", "match_wc_t20_statics_user_rms",
     "match_wc_t20_statics_ai_rms", "Ingame TOURNAMENT_WC_T20", "tournament_wc_t20_rms"},
    {TOURNMENT_IPL, GameModeKind::Cup, "match_ipl_rms", "match_ipl_statistics_user_rms",
     "match_ipl_statistics_ai_rms", "Ingame TOURNMENT_IPL", "tournament_ipl_rms"},
    {TOURNAMENT_WORLDCUP, GameModeKind::Cup, "match_worldcup_rms",
     "match_worldcup_statistics_user_rms", "match_worldcup_statistics_ai_rms",
     "Ingame TOURNAMENT_WORLDCUP", "tournament_worldcup_rms"},
    {TOURNAMENT_CHAMPIONSTROPHY, GameModeKind::Cup, "match_champions_trophy_rms",
     "match_champions_trophy_statistics_user_rms", "match_champions_trophy_statistics_ai_rms",
     "Ingame TOURNAMENT_CHAMPIONSTROPHY", "tournament_champions_trophy_rms"},
    {TOURNAMENT_ASIACUP, GameModeKind::Cup, "match_asia_cup_rms",
     "match_asia_cup_statistics_user_rms", "match_asia_cup_statistics_ai_rms",
     "Ingame TOURNAMENT_ASIACUP", "tournament_asia_cup_rms"},
    {TOURNAMENT_T20WORLDCUP_2016, GameModeKind::Cup, "match_t20worldcup_2016_rms",
     "match_t20worldcup_2016_statistics_user_rms", "match_t20worldcup_2016_statistics_ai_rms",
     "Ingame TOURNAMENT_T20WORLDCUP_2016", "tournament_t20worldcup_2016_rms"},
    {TOURNMENT_IPL2016, GameModeKind::Cup, "match_ipl2016_rms", "match_ipl2016_statistics_user_rms",
     "match_ipl2016_statistics_ai_rms", "Ingame TOURNMENT_IPL2016", "tournament_ipl2016_rms"},
    {SERIES_INDIA_SOUTHAFRICA, GameModeKind::Series, "match_india_southafrica_rms",
     "match_india_southafrica_statistics_user_rms", "match_india_southafrica_statistics_ai_rms",
     "Ingame SERIES_INDIA_SOUTHAFRICA", "series_india_southafrica_rms"},
    {SERIES_WI_SRILANKA, GameModeKind::Series, "match_wi_srilanka_rms",
     "match_wi_srilanka_statistics_user_rms", "match_wi_srilanka_statistics_ai_rms",
     "Ingame SERIES_WI_SRILANKA", "series_wi_srilanka_rms"},
    {SERIES_PAKISTAN_ENGLAND, GameModeKind::Series, "match_pakistan_england_rms",
     "match_pakistan_england_statistics_user_rms", "match_pakistan_england_statistics_ai_rms",
     "Ingame SERIES_PAKISTAN_ENGLAND", "series_pakistan_england_rms"},
    {SERIES_IRELAND_ZIMBABWE, GameModeKind::Series, "match_ireland_zimbabwe_rms",
     "match_ireland_zimbabwe_statistics_user_rms", "match_ireland_zimbabwe_statistics_ai_rms",
     "Ingame SERIES_IRELAND_ZIMBABWE", "series_ireland_zimbabwe_rms"},
    {SERIES_AFGHANISTAN_ZIMBABWE, GameModeKind::Series, "match_afghanistan_zimbabwe_rms",
     "match_afghanistan_zimbabwe_statistics_user_rms",
     "match_afghanistan_zimbabwe_statistics_ai_rms", "Ingame SERIES_AFGHANISTAN_ZIMBABWE",
     "series_afghanistan_zimbabwe_rms"},
    {SERIES_INDIA_AUSTRALIA, GameModeKind::Series, nullptr, kQuickUser, kQuickAi,
     "Ingame SERIES_INDIA_AUSTRALIA", nullptr},
    {MULTIPLAYER, GameModeKind::Online, "No Rms", kQuickUser, kQuickAi, "Ingame Multiplayer",
     nullptr},
    {WORLD_TOUR, GameModeKind::WorldTour, "match_worldtour_rms", kQuickUser, kQuickAi,
     "Ingame Screen", "worldtour_rms"},
};
}  // namespace

bool modeWritesMatchRecord(const GameModeDef& def)
{
    // The kind is tested as well because the online row has a non-null name, "No Rms". Mode 13
    // fails on its null name, while mode 15 passes with "match_worldtour_rms".
    return def.kind != GameModeKind::Online && def.matchRecord != nullptr;
}

bool modeWritesStatistics(const GameModeDef& def)
{
    if (def.kind == GameModeKind::Online)
        return false;
    const GameModeDef& quick = kModes[QUICK_PLAY];
    // Quick play owns the shared keys, so it is let through by number; any other mode needs both
    // keys to differ from quick play's. Mode 1 has its own two and gives true; modes 13 and 15
    // hold the same pointers as row 0 and give false.
    return def.mode == QUICK_PLAY ||
           (def.userStatsKey != quick.userStatsKey && def.aiStatsKey != quick.aiStatsKey);
}

const GameModeDef* gameModeDef(int mode)
{
    // Valid modes are 0 to 15, so -1 and 16 both give null, and callers have to test for it before
    // reading the row.
    if (mode < 0 || mode >= kGameModeCount)
        return nullptr;
    return &kModes[mode];
}

bool isCupMode(int mode)
{
    const GameModeDef* def = gameModeDef(mode);
    return def && def->kind == GameModeKind::Cup;
}

bool isSeriesWithProgress(int mode)
{
    const GameModeDef* def = gameModeDef(mode);
    // Modes 8 to 12 pass; mode 13 is of the Series kind too, but its null competitionRecord makes
    // this false.
    return def && def->kind == GameModeKind::Series && def->competitionRecord != nullptr;
}
