/*
 * Runs the desktop program's flag parser on argument lists and checks the status it returns, the
 * options it fills in and the message it gives on refusal. The environment is passed in as a
 * lookup function, so the results don't depend on the machine's own HOME or XDG_DATA_HOME.
 * Accepted and refused lists sit in two tables, and each row is parsed into fresh options. Limits
 * are often pinned from both sides, with the last good value in one table and the first bad one in
 * the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "HostOptions.h"

using host::HostOptions;
using host::parseHostOptions;
using host::ParseStatus;

namespace {
// Stands in for getenv: an unknown name gives null, while a variable set to "" gives an empty
// string, so the two can be told apart. The map is held by a shared pointer, so copies of the
// function share it and the returned text stays valid as long as one copy lives.
host::GetEnv fakeEnv(std::map<std::string, std::string> vars)
{
    auto store = std::make_shared<std::map<std::string, std::string>>(std::move(vars));
    return [store](const char* name) -> const char* {
        auto it = store->find(name);
        return it == store->end() ? nullptr : it->second.c_str();
    };
}

ParseStatus parse(std::vector<std::string> args, HostOptions& o, std::string& msg)
{
    // HOME is set here so that the default data folder can be worked out; without it, lists
    // lacking --data would be refused for that reason and hide the flag under test.
    return parseHostOptions(args, o, msg, fakeEnv({{"HOME", "/home/p"}}));
}
}  // namespace

TEST(HostOptions, DefaultsWithNoFlags)
{
    HostOptions o;
    std::string msg;
    ASSERT_EQ(parse({}, o, msg), ParseStatus::Ok) << msg;
    EXPECT_FALSE(o.headless);
    // The parser refuses --frames 0, so 0 here can only mean that no count was given.
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.frameWidth, 1280);
    EXPECT_EQ(o.frameHeight, 720);
    EXPECT_EQ(o.dataDir, "/home/p/.local/share/cricket");
    EXPECT_TRUE(o.internet);
    EXPECT_TRUE(o.rewardGranted);
    EXPECT_TRUE(o.signInGranted);
    EXPECT_FALSE(o.seeded);
}

TEST(HostOptions, DataFolderFollowsXdgDataHome)
{
    HostOptions o;
    std::string msg;
    ASSERT_EQ(
        parseHostOptions({}, o, msg, fakeEnv({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/x/share"}})),
        ParseStatus::Ok);
    EXPECT_EQ(o.dataDir, "/x/share/cricket");
    // An empty XDG_DATA_HOME counts as unset.
    ASSERT_EQ(parseHostOptions({}, o, msg, fakeEnv({{"HOME", "/home/p"}, {"XDG_DATA_HOME", ""}})),
              ParseStatus::Ok);
    EXPECT_EQ(o.dataDir, "/home/p/.local/share/cricket");
    // With neither variable set there is no place for the data folder, which is an error unless
    // --data names one, as the next line does.
    EXPECT_EQ(parseHostOptions({}, o, msg, fakeEnv({})), ParseStatus::Error);
    EXPECT_EQ(parseHostOptions({"--data", "/d"}, o, msg, fakeEnv({})), ParseStatus::Ok);
}

TEST(HostOptions, GoodArgumentListsSetWhatTheirFlagsSay)
{
    struct Case
    {
        std::vector<std::string> args;
        std::function<void(const HostOptions&)> expect;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "120", "--fast"},
         [](const HostOptions& o) {
             // Here --fast leaves speed at 0, a value --speed itself refuses, so 0 means that no
             // speed was asked for.
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 120);
             EXPECT_TRUE(o.fast);
             EXPECT_EQ(o.speed, 0);
         }},
        {{"--headless", "--draw-every-frame", "--speed", "20"},
         [](const HostOptions& o) {
             EXPECT_TRUE(o.drawEveryFrame);
             EXPECT_EQ(o.speed, 20);
             EXPECT_FALSE(o.fast);
         }},
        {{"--frame-size", "800x480"},
         [](const HostOptions& o) {
             EXPECT_EQ(o.frameWidth, 800);
             EXPECT_EQ(o.frameHeight, 480);
         }},
        {{"--data", "/d", "--assets", "/a", "--script", "s.txt", "--log", "l.txt"},
         [](const HostOptions& o) {
             EXPECT_EQ(o.dataDir, "/d");
             EXPECT_EQ(o.assetsDir, "/a");
             EXPECT_EQ(o.scriptFile, "s.txt");
             EXPECT_EQ(o.logFile, "l.txt");
         }},
        // Each --screenshot pairs with the --at after it; "=" joins a flag to its value.
        {{"--screenshot", "one.png", "--at", "10", "--screenshot=two.png", "--at=120"},
         [](const HostOptions& o) {
             // A failed ASSERT leaves only this lambda, but that is enough to keep the lines below
             // from indexing a list that is too short.
             ASSERT_EQ(o.screenshots.size(), 2u);
             EXPECT_EQ(o.screenshots[0].file, "one.png");
             EXPECT_EQ(o.screenshots[0].frame, 10);
             EXPECT_EQ(o.screenshots[1].file, "two.png");
             EXPECT_EQ(o.screenshots[1].frame, 120);
         }},
        {{"--seed", "0"},
         [](const HostOptions& o) {
             // The seed 0 is a real choice, so a separate field tells it from no seed at all. The
             // largest seed accepted is 4294967295, the top of 32 bits; 4294967296 is in the
             // refused table.
             EXPECT_TRUE(o.seeded);
             EXPECT_EQ(o.seed, 0u);
         }},
        {{"--seed=4294967295"}, [](const HostOptions& o) { EXPECT_EQ(o.seed, 4294967295u); }},
        {{"--listen", "5000"},
         [](const HostOptions& o) {
             // Listening and joining exclude each other, so the unused one keeps its empty value:
             // no host here, and port 0 in the join case. Neither can be mistaken for a given
             // value, since --listen 0 and a join without a host are refused.
             EXPECT_EQ(o.listenPort, 5000);
             EXPECT_TRUE(o.joinHost.empty());
         }},
        // The port is after the last colon, so a host may hold colons of its own.
        {{"--join", "::1:4567"},
         [](const HostOptions& o) {
             EXPECT_EQ(o.joinHost, "::1");
             EXPECT_EQ(o.joinPort, 4567);
             EXPECT_EQ(o.listenPort, 0);
         }},
        {{"--no-internet", "--deny-rewards", "--deny-sign-in"},
         [](const HostOptions& o) {
             EXPECT_FALSE(o.internet);
             EXPECT_FALSE(o.rewardGranted);
             EXPECT_FALSE(o.signInGranted);
         }},
        {{"--frames", "10", "--screenshot", "a.png", "--at", "10"},
         [](const HostOptions& o) { EXPECT_EQ(o.screenshots.size(), 1u); }},
    };
    for (const Case& c : cases)
    {
        HostOptions o;
        std::string msg;
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        // The checks in the table don't know which list they belong to, so the trace adds the
        // arguments to any failure they report.
        SCOPED_TRACE(shown);
        ASSERT_EQ(parse(c.args, o, msg), ParseStatus::Ok) << msg;
        c.expect(o);
    }
    // --help (or -h) asks for the text, whatever else is given.
    HostOptions o;
    std::string msg;
    // Help has its own status, so a caller can tell a request for the text from a list that is
    // ready to run.
    EXPECT_EQ(parse({"--help"}, o, msg), ParseStatus::Help);
    EXPECT_EQ(parse({"--headless", "-h"}, o, msg), ParseStatus::Help);
}

TEST(HostOptions, BadArgumentListsAreRefusedWithAMessage)
{
    struct Case
    {
        std::vector<std::string> args;
        // Only a part of the message has to match: often just the flag's name, and the full
        // sentence where the wording matters.
        std::string inMessage;
    };
    // A following flag is not taken as a value, so "--data --headless" lacks its path and "--speed
    // --headless" reports an empty value. In "--fast=yes" the flag takes no value, so "yes" is
    // read as an argument of its own and refused as unknown. Frames count from 1 and the last one
    // equals the --frames number: with 10 frames, --at 10 is accepted in the other table and --at
    // 11 is refused here. A second --screenshot before any --at leaves the first one without a
    // frame.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag \"--bogus\""},
        {{"headless"}, "unknown flag"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frame-size", "1280"}, "--frame-size"},
        {{"--frame-size", "1280x"}, "--frame-size"},
        {{"--frame-size", "0x720"}, "--frame-size"},
        {{"--frame-size", "99999x720"}, "--frame-size"},
        {{"--data"}, "--data needs a path"},
        {{"--data", "--headless"}, "--data needs a path"},
        {{"--log="}, "--log needs a path"},
        {{"--frame-size"}, "--frame-size needs WIDTHxHEIGHT, e.g. 1280x720"},
        {{"--speed", "--headless"}, "--speed needs a whole number from 1 to 1000, got \"\""},
        {{"--join"}, "--join needs HOST:PORT, e.g. 127.0.0.1:4567"},
        {{"--fast=yes"}, "unknown flag \"yes\""},
        {{"--screenshot", "shot.jpg", "--at", "3"}, ".png"},
        {{"--screenshot", "shot.png"}, "has no --at"},
        {{"--screenshot", "a.png", "--screenshot", "b.png", "--at", "2"}, "has no --at"},
        {{"--at", "5"}, "must follow --screenshot"},
        {{"--screenshot", "a.png", "--at", "0"}, "--at"},
        {{"--frames", "10", "--screenshot", "a.png", "--at", "11"}, "after the last frame"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--listen", "0"}, "--listen"},
        {{"--listen", "70000"}, "--listen"},
        {{"--join", "localhost"}, "HOST:PORT"},
        {{"--join", ":4567"}, "HOST:PORT"},
        {{"--join", "localhost:port"}, "HOST:PORT"},
        {{"--listen", "4000", "--join", "127.0.0.1:4000"}, "cannot be used together"},
        {{"--headless", "--speed", "0"}, "--speed needs a whole number"},
        {{"--headless", "--speed", "1001"}, "--speed needs a whole number"},
        {{"--headless", "--speed", "2.5"}, "--speed needs a whole number"},
        {{"--headless", "--speed", "10", "--fast"}, "cannot be used together"},
        {{"--speed", "10"}, "--speed needs --headless"},
        {{"--draw-every-frame"}, "--draw-every-frame needs --headless"},
    };
    for (const Case& c : cases)
    {
        HostOptions o;
        std::string msg;
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        // EXPECT rather than ASSERT lets the loop go on, so one run shows every row that fails.
        EXPECT_EQ(parse(c.args, o, msg), ParseStatus::Error) << shown;
        EXPECT_NE(msg.find(c.inMessage), std::string::npos) << shown << "-> " << msg;
    }
}
