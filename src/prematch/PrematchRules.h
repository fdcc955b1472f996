#pragma once
// The rules of the screens between the main menu and the first ball, kept
// apart from their nodes so they can be checked without a director: which
// teams a list offers, which row a touch picks, the toss, the eleven and its
// exchanges, and where each game mode goes on resume, restart and back.
#include <array>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/PlayerDataReader.h"

namespace prematch {

// ---- team and overs selection -----------------------------------------------------------

// The quick-match teams in row order: India, England, Afghanistan, Ireland,
// Sri Lanka, West Indies, Zimbabwe, Pakistan.
constexpr std::array<int, 8> kQuickMatchTeams = {TEAM_INDIA,    TEAM_ENGLAND,  TEAM_AFGHANISTAN,
                                                 TEAM_IRELAND,  TEAM_SRILANKA, TEAM_WESTINDIES,
                                                 TEAM_ZIMBABWE, TEAM_PAKISTAN};
// The overs buttons, left to right and top row first.
constexpr std::array<int, 6> kOversChoices = {2, 5, 10, 20, 30, 50};
// Height of one row of a team list, in points.
constexpr float kTeamRowPitch = 82.0f;
// Visible height of a team list.
constexpr float kTeamListHeight = 328.0f;
// A release closer than this (vertically) to where the touch began is a tap;
// anything further is a drag that scrolled the list.
constexpr float kTapTolerance = 20.0f;

// The rows of the user's list: the eight quick-match teams in mode 0; in a cup
// its qualifier teams first, then its main-stage teams, without the qualifier
// placeholders and the undecided team, which have no team of their own.
std::vector<int> teamSelectionList(int gameMode, const std::vector<TournamentTeamIds>& qualifiers,
                                   const std::vector<TournamentTeamIds>& participants);

// True when a touch that began at height downY and ended at upY is a tap.
bool isTap(float downY, float upY);

// The row under a point at height y in a list's scrollable area (measured from
// its bottom) of `rows` rows, row 0 at the top; -1 when the point lies above or
// below the rows (a list pulled past its end).
int teamRowAt(float yInArea, int rows);

// ---- playing eleven ----------------------------------------------------------------------

constexpr int kElevenSlots = 11;
constexpr int kReserveSlots = 4;
constexpr int kSheetSlots = kElevenSlots + kReserveSlots;

// The first eleven of a squad: indices 0 to 10 in slot order.
std::array<int, kElevenSlots> firstEleven();

// True when one of the eleven (squad indices in slot order) is a wicket-keeper.
// Indices outside the squad count as nobody.
bool elevenHasKeeper(const std::vector<PLayerDetails>& squad, const int* eleven);

// Which rating a row of the eleven shows beside the player's name.
enum class ShownRating { NONE, BATTING, BOWLING };
// On the screen's first build: batters, all-rounders and keepers show their
// batting, bowlers of a bowling type their bowling; anyone else nothing.
ShownRating ratingShownOnBuild(const PLayerDetails& p);
// After an exchange, a bowler who does not bowl shows his batting; a role of
// none of the four keeps what the row showed (`previous`).
ShownRating ratingShownOnRefresh(const PLayerDetails& p, ShownRating previous);

// The role pictures of a squad-sheet row, right to left.
std::vector<std::string> rolePictures(const std::string& role);

// ---- the toss ---------------------------------------------------------------------------

// A coin draw: 0 falls heads, 1 tails, each equally likely.
constexpr int kCoinDrawLowest = 0;
constexpr int kCoinDrawHighest = 1;
struct TossOutcome
{
    bool fellHeads = false;
    bool userWon = false;
};
TossOutcome decideToss(int coinDraw, bool calledHeads);
// Draws the coin through the engine's random helper.
int drawCoin();
// The computer's choice after winning the toss, from a draw of 0 to 10: above
// 4 it bowls (so the user bats), otherwise it bats.
bool computerChoosesToBowl(int choiceDraw);

// ---- where each mode goes ---------------------------------------------------------------

// The playing eleven's Back: the tournament hub in a cup, the series screen in
// a series, and in quick play the screen that stands for state 4.
int playingElevenBackState(int gameMode);

// The resume screen, by mode: after Resume, after a confirmed restart and after Back.
int resumeNextState(int gameMode);
int restartNextState(int gameMode);
int resumeBackState(int gameMode);
// Whether Back on the resume screen asks for the banner (everywhere but quick play).
bool resumeBackShowsBanner(int gameMode);

// Restores the saved progress of the mode (the match, the cup or the series),
// loading a franchise cup's own team first, and returns the state to open.
int resumeProgress(int gameMode);
// Throws the saved progress of the mode away (match records reset and saved,
// the cup or series record cleared and its schedule rebuilt) and returns the
// state to open.
int restartProgress(int gameMode);

// The own-team record name of a franchise team ("ipl_" + its file key).
std::string ownTeamRecordName(int team);

}  // namespace prematch
