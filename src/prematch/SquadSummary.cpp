/*
 * Builds the squad sheet once, in init, from the squads, team ids and stored eleven that
 * MainstateManager holds. Each side gets a panel from buildSide, and buildRow then places eleven
 * rows by that panel's position, so the panel has to exist first. The user's rows follow the
 * stored eleven, while the opponent's rows take the front of its squad in order. Next leaves for
 * the toss once, guarded by the leave claim.
 */
#include "prematch/SquadSummary.h"

#include "core/MainstateManager.h"
#include "engine/Log.h"
#include "prematch/PrematchRules.h"

using namespace engine;
using namespace prematch;

SquadSummary* SquadSummary::create()
{
    return createHelper(new (std::nothrow) SquadSummary());
}

bool SquadSummary::init()
{
    if (!Layer::init())
        return false;
    MainstateManager* state = MainstateManager::getInstance();
    userSquad = state->getUserteamData();
    opponentSquad = state->getAiteamData();

    const Size win = winSize();
    addPicture(this, "art/selection/main_menu_selection_bg.png", win.width / 2, win.height / 2);
    Sprite* userPanel = buildSide(win.width / 4, state->getSelectedPlayerTeam());
    Sprite* opponentPanel = buildSide(3 * win.width / 4, state->getSelectedOpponentTeam());

    int eleven[11];
    state->getSelectedPlayers(eleven);
    for (int i = 0; i < 11; ++i)
    {
        // A stored index outside the squad leaves its row empty.
        const int p = eleven[i];
        // Both ends are checked because the index comes from stored state: with a squad of 15,
        // indices 0 to 14 pass, while -1 or 15 gives a null player and a log line.
        const bool known = p >= 0 && p < static_cast<int>(userSquad.size());
        if (!known)
            log("squad sheet: player %d of the eleven is not in the squad", p);
        buildRow(userPanel, i, known ? &userSquad[p] : nullptr, true);
    }
    // The opponent's rows use no stored eleven: they show its first eleven players, and a squad of
    // 9 leaves rows 9 and 10 without a name.
    for (int i = 0; i < 11; ++i)
        buildRow(opponentPanel, i,
                 i < static_cast<int>(opponentSquad.size()) ? &opponentSquad[i] : nullptr, false);

    nextButton = imageButton("art/selection/player_selection_next_button_normal.png",
                             "art/selection/player_selection_next_button_glow.png",
                             [this](Ref* s) { onNextButton(s); });
    const Size ns = nextButton->getContentSize();
    nextButton->setPosition(win.width - ns.width / 2, ns.height / 2);
    addMenu(this, {nextButton});
    return true;
}

Sprite* SquadSummary::buildSide(float x, int team)
{
    const Size win = winSize();
    Sprite* panel = addPicture(this, "art/team_selection_flags_bg.png", x, win.height / 2);
    panel->setScaleX(0.42f);
    const float top = panel->getPositionY() + panel->getContentSize().height / 2;

    Sprite* header =
        addPicture(this, "ingame/team_selection_header.png", panel->getPositionX() - 2, top);
    header->setScale(0.425f, 0.8f);

    const TeamName name = MainstateManager::getTeamnameById(team);
    Sprite* flag = Sprite::create("menus/flags/" + name.fileName + ".png");
    flag->setPosition(header->getPositionX() - flag->getContentSize().width / 2 - 40,
                      header->getPositionY());
    flag->setScale(0.31f);
    addChild(flag);
    addLabel(this, name.displayName, "fonts/arial.ttf", 18, header->getPositionX(),
             header->getPositionY());
    return panel;
}

void SquadSummary::buildRow(Sprite* sidePanel, int i, const PLayerDetails* p, bool user)
{
    const float top = sidePanel->getPositionY() + sidePanel->getContentSize().height / 2;
    // Rows go down from the panel's top edge: row 0 is centred 50 below it, row 10 at 50 + 320 =
    // 370.
    Sprite* row = addPicture(this, "art/squad_selection_row.png", sidePanel->getPositionX(),
                             top - 50 - 32.0f * static_cast<float>(i));
    (user ? userRows : opponentRows)[i] = row;
    // The row's picture is already stored by now, so a missing player still has a row, but a null
    // name label and no role pictures.
    if (!p)
        return;
    const Size rs = row->getContentSize();
    Label* name = Label::create(p->name, kGothicFont, 16);
    name->setAnchorPoint(Vec2(0, 0.5f));
    name->setPosition(row->getPositionX() - 0.375f * rs.width, row->getPositionY());
    if (user)
        name->setTextColor(Rgba(255, 255, 255, 255));
    addChild(name);
    (user ? userNameLabels : opponentNameLabels)[i] = name;

    const float rightEnd = row->getPositionX() + rs.width / 2;
    int n = 1;
    for (const std::string& picture : rolePictures(p->playerRole))
    {
        Sprite* s = Sprite::create(picture);
        // The pictures run from the right end inwards: with pictures 20 wide the first is centred
        // 20 from the end, the second 40.
        s->setPosition(rightEnd - static_cast<float>(n) * s->getContentSize().width,
                       row->getPositionY());
        addChild(s);
        if (user)
            userRolePictures[i].push_back(s);
        ++n;
    }
}

void SquadSummary::onNextButton(Ref*)
{
    if (!leaving.claim())
        return;
    nextButton->setEnabled(false);
    playButtonClick();
    MainstateManager::getInstance()->switchState(STATE_TOSS_SELECTION, TRANSITION_SLIDE_FROM_RIGHT,
                                                 -1);
}
