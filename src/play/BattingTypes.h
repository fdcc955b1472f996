#pragma once
// The batting vocabulary shared by the batsman, the match flow, the field view
// and the score screens: the shot ids, one batsman at the crease, and the
// direction-sector tables of the user's shots.
#include <string>

// A shot id is also the index of the shot's armature in the batsman's animation
// wrapper: the loading steps add the shot files in id order.
enum BattingShots {
    SHOT_OFF_DRIVE = 0,
    SHOT_SWEEP = 1,
    SHOT_SQUARE_DRIVE = 2,
    SHOT_PULL = 3,
    SHOT_DEFENCE = 4,
    SHOT_LATE_CUT = 5,
    SHOT_ON_DRIVE = 6,
    SHOT_LEG_GLANCE = 7,
    SHOT_STRAIGHT_DRIVE = 8,
    SHOT_OFFSIDE_LOFT = 9,
    SHOT_STRAIGHT_LOFT = 10,
    SHOT_SLOG_SWEEP = 11,
    SHOT_IDLE = 12,
    SHOT_UPPERCUT_LOW = 13,
    SHOT_OFFSIDE_LOFTED_SIX = 14,
};

constexpr int kBattingShotCount = 15;

// The kind of the user's swipe: the loft button turns a stroke into a loft.
enum SwipeKind {
    SWIPE_DEFENCE = 0,
    SWIPE_STROKE = 1,
    SWIPE_LOFT = 2,
    SWIPE_NONE = 4,  // before the first judged swipe: slows no sector
};
// The contact tables keep three unused slots beyond the fifteen shots.
constexpr int kContactTableSize = 18;
constexpr int kSectorCount = 8;

inline bool isValidShotId(int shot)
{
    return shot >= 0 && shot < kBattingShotCount;
}

// The armature file of each shot, by id, without folder or extension. The
// opponent's side (online) uses "opponent_" + the same name.
extern const char* const kBatsmanShotFiles[kBattingShotCount];
constexpr const char* kBatsmanFolder = "animation/batsman";
constexpr const char* kOpponentBatsmanFolder = "animation/batsman_opponent";

// One batsman at the crease, copied by value. playerId -1 marks an empty slot.
struct BatsmanAtts
{
    int playerId = -1;
    std::string name;
    int runs = 0;
    float guessFactor = 0.0f;
    float skill = 0.0f;
};

// The direction-sector tables of the user's shots, by sector 0..7 (angles of a
// right-hander's swipe: see batting::directionSector).
extern const int strokeShots[kSectorCount];
extern const float strikeVelocities[kSectorCount];
extern const float strikeElivations[kSectorCount];
extern const int lofterShots[kSectorCount];
extern const float loftVelocities[kSectorCount];
extern const float loftElivations[kSectorCount];
