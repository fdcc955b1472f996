#pragma once
// The own squad editor's rules, kept apart from its nodes: skill upgrades and
// their price, the cost of a save, names as the squad record can hold them, the
// rows that answer taps and the chosen eleven that lets a match start.
#include <string>

namespace squad {
constexpr int kSaveCost = 200;     // every saved edit
constexpr int kDefaultSkill = 25;  // a new player's skills
constexpr int kSkillStep = 5;
constexpr int kMaxUpgradableSkill = 94;  // a skill above this is not raised
constexpr int kNameCharacters = 10;      // the name field's limit
constexpr int kNameBytes = 29;           // what a squad slot holds
constexpr int kRows = 11;
constexpr float kUpdateBandTop = 415.0f;  // a row's update button answers at 0..415
constexpr float kSelectBandTop = 310.0f;  // a row's select button at 0..310
constexpr float kTapSlop = 50.0f;         // a touch that moved less is a tap

// One press of an upgrade button: the skill goes up by 5 (kept within 0..100)
// and the cost of the save by three times the new skill. A skill above 94
// stays, and so does the cost. Returns whether the skill went up.
bool upgradeSkill(int& skill, int& cost);

// A stored rating as the editor shows it: truncated toward zero into 0..100.
int skillFromRating(float rating);

// The name that a save stores: the field's text without commas, line breaks or
// other control characters (a comma would split the online squad message),
// trimmed, and cut at a character boundary to the 29 bytes of a slot. Empty
// when nothing is left; an empty name would free the slot, so it is refused.
std::string cleanName(const std::string& fieldText);

// A row's height inside the 455-high list view (0 at its bottom edge) from the
// bar's y in the inner container and the inner container's y.
inline float rowHeightInView(float barY, float innerY)
{
    return barY + innerY;
}
inline bool inBand(float y, float top)
{
    return y >= 0.0f && y <= top;
}

// Next needs all eleven chosen entries to name a squad slot (0..29).
bool isCompleteEleven(const int (&ids)[11]);
}  // namespace squad
