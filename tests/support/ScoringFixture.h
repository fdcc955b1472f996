#pragma once
// Score-screen tests (the scoring tests and the match's score bar test): the
// common fixture (see GameTestBase.h) with two squads of long names (India as
// the user's side, Pakistan as the computer's), a running scene to put the
// screens in, and a match port whose figures the test sets and whose requests
// it records. The fixture stands on the scoring floor alone:
// plain layers stand in for the screens the score screens lead to.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "FloorScreens.h"
#include "GameTestBase.h"
#include "competitions/CoreLink.h"
#include "core/GameTypes.h"
#include "core/MainstateManager.h"
#include "core/ScreenStates.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "scoring/ScoringPort.h"
#include "sdl/SdlBackend.h"

// A match port the test drives: set its figures, read what was asked of it.
class FakeMatchPort : public CoreScoringPort
{
public:
    int runs = 0, wickets = 0, balls = 0, extras = 0, overRuns = 0, overWickets = 0;
    int fow[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<std::string> overBalls;
    bool freeHit = false;
    float speed = 0;
    std::string batsman[2] = {"", ""};
    int batsmanRuns[2] = {0, 0};
    int strike = 0;
    std::string bowler;
    int bowlerId = -1;
    bool tutorial = false;
    std::vector<std::string> calls;
    std::vector<int> batsmenSent;
    std::vector<int> bowlersSet;

    int getTotalruns() const override { return runs; }
    int getTotalWickets() const override { return wickets; }
    int getTotalBallsBowled() const override { return balls; }
    int getTotalExtras() const override { return extras; }
    void getFowAt(int* out) const override
    {
        for (int i = 0; i < 10; ++i) out[i] = fow[i];
    }
    int getCurrentOverRuns() const override { return overRuns; }
    int getCurrentOverWkts() const override { return overWickets; }
    std::vector<std::string> getBallByBallStatus() const override { return overBalls; }
    bool getIsFreeHit() const override { return freeHit; }
    float getLastballSpeed() const override { return speed; }
    std::string getCurrentBatsmanName(int slot) const override { return batsman[slot & 1]; }
    int getCurrentBatsmanRuns(int slot) const override { return batsmanRuns[slot & 1]; }
    int getCurrentStrike() const override { return strike; }
    std::string getBowlerName() const override { return bowler; }
    int getCurrentBowlerId() const override { return bowlerId; }
    bool getIsTutorialCreated() const override { return tutorial; }

    void setPauseState(int s) override
    {
        CoreScoringPort::setPauseState(s);
        calls.push_back("pauseState " + std::to_string(s));
    }
    void setPauseGameplayUpdate(bool p) override
    {
        CoreScoringPort::setPauseGameplayUpdate(p);
        calls.push_back(std::string("pause ") + (p ? "on" : "off"));
    }
    void setSelectedBatsman(int player) override
    {
        CoreScoringPort::setSelectedBatsman(player);
        batsmenSent.push_back(player);
    }
    void setSelectedBowler(int player) override
    {
        CoreScoringPort::setSelectedBowler(player);
        bowlersSet.push_back(player);
        bowlerId = player;
    }
    void updateFromScorecard(bool next, int from) override
    {
        calls.push_back("fromScorecard " + std::to_string(next ? 1 : 0) + " " +
                        std::to_string(from));
    }
    void onBackFromEndoftheOver() override { calls.push_back("backFromEndOfOver"); }
    void enablePauseBtn(bool on) override
    {
        calls.push_back(std::string("pauseBtn ") + (on ? "on" : "off"));
    }
    void showFieldSettings(bool on) override
    {
        calls.push_back(std::string("fieldSettings ") + (on ? "on" : "off"));
    }
    void updateCountDownTimerLabel(const std::string& text) override
    {
        calls.push_back("countdown " + text);
    }
    void displayCountDownTimer(const engine::Vec2&, bool show) override
    {
        if (show)
            countdownShown = true;
    }
    bool countdownShown = false;

    bool called(const std::string& call) const
    {
        for (const auto& c : calls)
            if (c == call)
                return true;
        return false;
    }
};

// Eleven long names per side; the last four of the user's side bowl, and so
// do five of the computer's.
inline std::vector<std::string> longNames(const std::string& prefix)
{
    static const char* const first[] = {
        "Mohammadullah", "Abdulrahman", "Christopherson", "Sheikh Rahim", "Venkatanarayan",
        "Kristoffersen", "Bartholomew", "Shakibul Hasan", "Maximilianus", "Rahmatullah",
        "Jonathan-Lee",  "Wellington",  "Fitzgerald",     "Ravindranath", "Oluwaseun"};
    std::vector<std::string> names;
    for (int i = 0; i < 15; ++i) names.push_back(std::string(first[i]) + " " + prefix);
    return names;
}

class ScoringTest : public GameTestBase
{
protected:
    ScoringTest() : GameTestBase("scoring") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        registerPlainScreens();
        competitions::installCoreHooks();
        const std::filesystem::path data = folder_ / "squads";
        std::filesystem::create_directories(data / "PlayerData");
        writeSquad(data / "PlayerData" / "india.xml", longNames("Wickramasinghe"), 11);
        writeSquad(data / "PlayerData" / "pakistan.xml", longNames("Gurbazkhel"), 10);
        const char* assets = std::getenv("CRICKET_ASSETS");
        engine::FileUtils::getInstance()->setSearchPaths(
            {data.string(), assets ? assets : CRICKET_ASSETS});
        chooseTheSides();
        installScoringPorts(scoringPortsOf(port));
    }

    // India's first eleven against Pakistan, 5 overs (also after a new start).
    static void chooseTheSides()
    {
        MainstateManager* m = manager();
        m->setSelectedPlayerTeam(TEAM_INDIA);
        m->setSelectedOpponentTeam(TEAM_PAKISTAN);
        m->fetchPlayerDetails(TEAM_INDIA, TEAM_PAKISTAN);
        int eleven[11];
        for (int i = 0; i < 11; ++i) eleven[i] = i;
        m->setSelectedPlayers(eleven);
        m->updateWithSelectedPlayers();
        m->setUserSelectedOvers(5);
    }

    void TearDown() override
    {
        installScoringPorts(ScoringPorts());
        GameTestBase::TearDown();
    }

    // `bowlersFrom`: players from this index on bowl (medium pace), the rest do not.
    static void writeSquad(const std::filesystem::path& path, const std::vector<std::string>& names,
                           int bowlersFrom)
    {
        std::ofstream out(path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CricketData>\n";
        for (size_t i = 0; i < names.size(); ++i)
        {
            const bool bowls = static_cast<int>(i) >= bowlersFrom - 5 && i != 14;
            out << "  <Player name=\"" << names[i] << "\" ba_avg=\"" << 20 + (i * 7) % 30
                << "\" bo_avg=\"" << 15 + (i * 11) % 35 << "\" ba_h=\"" << (i % 3 ? "R" : "L")
                << "\" bo_h=\"R\" pr=\"" << (bowls ? "BO" : "BA") << "\" bt=\""
                << (bowls ? "MF" : "NA") << "\"/>\n";
        }
        out << "</CricketData>\n";
    }

    // The screens the match summary, the pickers and the innings break go to,
    // each a plain layer, so a switch to them builds a real scene.
    static void registerPlainScreens()
    {
        floorscreens::registerTable(
            {},
            {STATE_RESUME_MENU, STATE_TOSS_SELECTION, STATE_MATCH_SUMMARY, STATE_TOURNAMENT_MENU,
             STATE_SHOP_MENU, STATE_MAIN_MENU, STATE_TEAM_SELECTION, STATE_INGAME});
    }

    static MainstateManager* manager() { return MainstateManager::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static PlayerStats* userStats() { return manager()->playerStatistics->user; }
    static PlayerStats* aiStats() { return manager()->playerStatistics->ai; }

    // Runs a fresh scene holding the layer.
    static void show(engine::Node* layer)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        frames(1);
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) director()->mainLoop(1.0f / 60.0f);
    }

    FakeMatchPort port;
};

// Score-screen tests that draw: the SDL software backend off-screen at
// 1280x720, and the folder the pictures go to, build/screenshots/scoring/.
class ScoringPictureTest : public ScoringTest
{
protected:
    void SetUp() override
    {
        ScoringTest::SetUp();
        ASSERT_TRUE(backend_.openOffscreen(1280, 720));
        backend_.attachToDirector();
        folder = std::filesystem::path(CRICKET_BINARY_DIR) / "screenshots" / "scoring";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        backend_.close();
        ScoringTest::TearDown();
    }

    std::filesystem::path folder;
    engine::SdlBackend backend_;
};
