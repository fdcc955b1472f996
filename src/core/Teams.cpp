/*
 * Holds the fixed table of teams and copies one row at a time into a TeamName. A team's id is its
 * row's position, so nothing in a row states the id, and moving or inserting a row changes the
 * meaning of the ids after it, including those in quickPlayTeamIds.
 */
#include "core/Teams.h"

namespace {
// Plain pointers and numbers keep the table constant; the strings are made when a row is copied
// out.
struct TeamRow
{
    const char* key;
    const char* name;
    const char* code;
    float jersey[3];
    float stripe[3];
    float first;
    float second;
    int rank;
};

// Index 0 is afghanistan and index 30 is you. A row too many does not compile, but a missing one
// leaves a zeroed row whose null key cannot be copied into a string. Neither code nor rank
// identifies a team: PS stands for both Punjab and Pune, and rank 1 for both Australia and
// Gujarath.
const TeamRow kTeams[kTeamTableSize] = {
    {"afghanistan", "Afghanisthan", "AFG", {95, 172, 87}, {0, 240, 91}, 60, 55, 10},
    {"australia", "Australia", "AUS", {34, 231, 165}, {112, 138, 93}, 75, 85, 1},
    {"bangladesh", "Bangladesh", "BAN", {100, 164, 56}, {236, 206, 94}, 65, 68, 7},
    {"canada", "Canada", "CAN", {0, 240, 120}, {160, 0, 12}, 60, 55, 13},
    {"england", "England", "ENG", {148, 109, 85}, {1, 165, 132}, 70, 85, 5},
    {"hongkong", "Hongkong", "HKN", {144, 108, 41}, {0, 188, 140}, 58, 55, 14},
    {"india", "India", "IND", {138, 236, 137}, {8, 240, 141}, 86, 72, 4},
    {"ireland", "Ireland", "IRL", {69, 168, 128}, {141, 179, 22}, 63, 55, 12},
    {"kenya", "Kenya", "KEN", {238, 171, 131}, {111, 171, 72}, 67, 58, 15},
    {"nepal", "Nepal", "NEP", {152, 177, 61}, {235, 165, 132}, 53, 59, 16},
    {"netherlands", "Netherlands", "NET", {8, 187, 128}, {141, 124, 14}, 68, 63, 17},
    {"newzealand", "New Zealand", "NZL", {167, 120, 6}, {140, 218, 105}, 76, 82, 3},
    {"pakistan", "Pakistan", "PAK", {68, 79, 111}, {39, 162, 122}, 73, 79, 8},
    {"scotland", "Scotland", "SCT", {149, 145, 48}, {152, 49, 56}, 56, 59, 18},
    {"southafrica", "South Africa", "SA", {68, 79, 111}, {27, 210, 134}, 83, 85, 2},
    {"srilanka", "Srilanka", "SRL", {159, 94, 66}, {37, 209, 122}, 75, 78, 6},
    {"uae", "Uae", "UAE", {135, 38, 24}, {13, 240, 104}, 52, 58, 19},
    {"westindies", "West Indies", "WI", {230, 181, 92}, {37, 202, 157}, 69, 73, 9},
    {"zimbabwe", "Zimbabwe", "ZIM", {2, 240, 106}, {34, 240, 107}, 65, 61, 11},
    {"kolkata", "Kolkata", "KK", {167, 96, 71}, {27, 186, 109}, 73, 86, 4},
    {"mumbai", "Mumbai", "MW", {150, 161, 135}, {35, 199, 163}, 78, 81, 5},
    {"chennai", "Chennai", "CK", {40, 219, 152}, {149, 182, 66}, 89, 85, 9},
    {"delhi", "Delhi", "DD", {156, 127, 78}, {5, 211, 129}, 76, 79, 6},
    {"punjab", "Punjab", "PS", {236, 153, 109}, {137, 36, 218}, 85, 79, 8},
    {"rajasthan", "Rajasthan", "RK", {150, 134, 88}, {23, 109, 142}, 75, 79, 10},
    {"hyderabad", "Hyderabad", "HH", {2, 229, 137}, {100, 13, 18}, 76, 83, 3},
    {"bangalore", "Bangalore", "BC", {0, 198, 132}, {36, 240, 221}, 83, 79, 2},
    {"pune", "Pune", "PS", {214, 165, 174}, {165, 83, 123}, 76, 83, 7},
    {"gujarath", "Gujarath", "GS", {10, 191, 124}, {138, 236, 137}, 76, 79, 1},
    {"oman", "Oman", "OMN", {3, 164, 127}, {119, 223, 79}, 60, 55, 20},
    {"you", "YOU", "YOU", {254, 97, 66}, {15, 116, 220}, 76, 79, 0},
};
}  // namespace

// Display position to team id, with ids 0 to 18 each appearing once. Position 5 gives id 6, India,
// because id 5, Hongkong, comes last.
const int quickPlayTeamIds[19] = {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17, 18, 16, 9, 5};

TeamName teamNameForId(int id)
{
    TeamName t;
    // The empty record has rank 0, but so does row 30; the empty file name is what marks an id
    // without a row.
    if (id < 0 || id >= kTeamTableSize)
        return t;
    const TeamRow& r = kTeams[id];
    t.fileName = r.key;
    t.displayName = r.name;
    t.shortCode = r.code;
    t.jerseyColor = {r.jersey[0], r.jersey[1], r.jersey[2]};
    t.stripeColor = {r.stripe[0], r.stripe[1], r.stripe[2]};
    t.firstRating = r.first;
    t.secondRating = r.second;
    t.rank = r.rank;
    return t;
}
