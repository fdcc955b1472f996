/*
 * Works out skill upgrades, storable names and the completeness of an eleven from plain values,
 * without state between calls.
 */
#include "menus/SquadRules.h"

#include <algorithm>
#include <cmath>

#include "core/Records.h"

namespace squad {
bool upgradeSkill(int& skill, int& cost)
{
    if (skill > kMaxUpgradableSkill)
        return false;
    skill = std::clamp(skill + kSkillStep, 0, 100);
    // Uses the raised skill: from 25 at cost 200, one press gives 30 and 290.
    cost += 3 * skill;
    return true;
}

int skillFromRating(float rating)
{
    // NaN would pass through the clamp, and casting it to int is undefined.
    if (!std::isfinite(rating))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(rating), 0.0f, 100.0f));
}

std::string cleanName(const std::string& fieldText)
{
    std::string kept;
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and get dropped as control
    // characters.
    for (unsigned char c : fieldText)
    {
        if (c == ',' || c < 0x20 || c == 0x7f)
            continue;
        kept += static_cast<char>(c);
    }
    const auto notSpace = [](unsigned char c) { return c != ' '; };
    auto first = std::find_if(kept.begin(), kept.end(), notSpace);
    auto last = std::find_if(kept.rbegin(), kept.rend(), notSpace).base();
    // Text of nothing but spaces puts first at the end and last at the beginning.
    if (first >= last)
        return {};
    std::string trimmed(first, last);
    // The cut may leave a space at the end; a name never ends in one.
    std::string cut = records::cutUtf8(trimmed, kNameBytes);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut;
}

bool isCompleteEleven(const int (&ids)[11])
{
    return std::all_of(std::begin(ids), std::end(ids), [](int id) { return id >= 0 && id <= 29; });
}
}  // namespace squad
