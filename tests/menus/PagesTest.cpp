// The tutorial pages, the help scene and the about screen: paging with the
// arrows, and a back action that leaves once to the main menu.
#include "MenusFixture.h"
#include "menus/AboutScreen.h"
#include "menus/HelpScene.h"
#include "menus/MainMenu.h"
#include "menus/TutorialPages.h"

namespace {
int visibleCount(engine::Node* a, engine::Node* b)
{
    return (a->isVisible() ? 1 : 0) + (b->isVisible() ? 1 : 0);
}

// Arrow taps ('L' or 'R') and the page expected after each.
struct PagingCase
{
    const char* taps;
    const char* pages;
};
const PagingCase kPaging[] = {
    {"L", "1"}, {"R", "1"}, {"LR", "10"}, {"RL", "10"}, {"LLLRRL", "101010"},
};

int screenReports(const std::string& name)
{
    int n = 0;
    for (const auto& c : engine::JavaCall::recordedCalls())
        if (c.method == "sendScreenReport" && !c.args.empty() &&
            std::get_if<std::string>(&c.args[0]) && *std::get_if<std::string>(&c.args[0]) == name)
            ++n;
    return n;
}
}  // namespace

// Both two-page screens: the arrows alternate the pages, one shown at a time,
// without a sound.
TEST_F(MenusTest, TwoPageScreensArrowsAlternateTheirPagesSilently)
{
    for (int state : {STATE_TUTORIAL, STATE_MENU_HELP})
    {
        for (const PagingCase& c : kPaging)
        {
            SCOPED_TRACE(std::to_string(state) + " " + c.taps);
            openScreen(state);
            TwoPageScreen* t = screen<TwoPageScreen>();
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->getPage(0)->isVisible());
            ASSERT_FALSE(t->getPage(1)->isVisible());
            engine::AudioEngine::getInstance()->clearCalls();
            for (size_t i = 0; c.taps[i]; ++i)
            {
                tapItem(c.taps[i] == 'L' ? t->getLeftArrow() : t->getRightArrow());
                const int page = c.pages[i] - '0';
                EXPECT_EQ(t->getPageIndex(), page);
                EXPECT_TRUE(t->getPage(page)->isVisible());
                EXPECT_EQ(visibleCount(t->getPage(0), t->getPage(1)), 1);
            }
            EXPECT_EQ(engine::AudioEngine::getInstance()->countCalls("playEffect"), 0u);
        }
    }
    // The help scene's pages are its batting and bowling pictures.
    openScreen(STATE_MENU_HELP);
    MenuHelpScene* h = screen<MenuHelpScene>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getBattingHelp(), h->getPage(0));
    EXPECT_EQ(h->getBowlingHelp(), h->getPage(1));
}

TEST_F(MenusTest, TutorialPagesBackButtonAndKeyLeaveOnceToTheMainMenu)
{
    openScreen(STATE_TUTORIAL);
    TutorialState* t = screen<TutorialState>();
    ASSERT_NE(t, nullptr);
    engine::clearLog();
    tapItem(t->getBackButton());
    backKey();
    t->onBackButton(nullptr);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
    EXPECT_EQ(allSwitches(), 1);
    EXPECT_EQ(clicks(), 1);
    // The main menu slides in from the left, and does not hear that back key.
    frames(1);
    EXPECT_TRUE(director()->isInTransition());
    backKey();  // during the slide: neither screen takes it
    seconds(0.5f);
    MainMenuSelection* m = screen<MainMenuSelection>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->getMainPanel()->isVisible());
    EXPECT_FALSE(m->getQuitPanel()->isVisible());
}

TEST_F(MenusTest, TutorialPagesOpenOnTheBattingPageEveryTime)
{
    openScreen(STATE_TUTORIAL);
    screen<TutorialState>()->onLeftArrowButton(nullptr);
    screen<TutorialState>()->onBackButton(nullptr);
    seconds(0.5f);
    openScreen(STATE_TUTORIAL);
    TutorialState* t = screen<TutorialState>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPageIndex(), 0);
    EXPECT_TRUE(t->getPage(0)->isVisible());
    EXPECT_FALSE(t->getPage(1)->isVisible());
}

// Both screens: reachable through the screen switch, reported by name, and back
// (key or button, pressed repeatedly) leaves once, to the main menu.
struct BackCase
{
    const char* name;
    int state;
    const char* report;
};

class BackToMainMenu : public MenusTest, public ::testing::WithParamInterface<BackCase>
{
};

TEST_P(BackToMainMenu, OnlyTheFirstBackLeaves)
{
    const BackCase& c = GetParam();
    openScreen(c.state);
    EXPECT_EQ(screenReports(c.report), 1);
    engine::MenuButton* back =
        c.state == STATE_ABOUT ? static_cast<engine::MenuButton*>(screen<About>()->getBackButton())
                               : screen<MenuHelpScene>()->getBackButton();
    engine::clearLog();

    // Keys other than the back key do nothing.
    for (auto key :
         {engine::EventKeyboard::KeyCode::KEY_SPACE, engine::EventKeyboard::KeyCode::KEY_ENTER,
          engine::EventKeyboard::KeyCode::KEY_A, engine::EventKeyboard::KeyCode::KEY_MENU})
        dispatcher()->pressKey(key);
    EXPECT_EQ(allSwitches(), 0);

    backKey();
    dispatcher()->pressKey(engine::EventKeyboard::KeyCode::KEY_BACKSPACE);
    tapItem(back);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
    EXPECT_EQ(allSwitches(), 1);
    EXPECT_EQ(clicks(), 1);
    seconds(0.5f);
    EXPECT_NE(screen<MainMenuSelection>(), nullptr);
}

TEST_P(BackToMainMenu, BackspaceLeavesAsTheBackKeyDoes)
{
    openScreen(GetParam().state);
    engine::clearLog();
    dispatcher()->pressKey(engine::EventKeyboard::KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackToMainMenu,
                         ::testing::Values(BackCase{"About", STATE_ABOUT, "About Screen"},
                                           BackCase{"Help", STATE_MENU_HELP, "Help Screen"}),
                         [](const ::testing::TestParamInfo<BackCase>& info) {
                             return std::string(info.param.name);
                         });
