// The player's social account on the desktop: the flags that set it, and the
// Java side's answers with the own profile and with picture addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopJavaSide.h"
#include "HostOptions.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"

using host::DesktopJavaSide;

namespace {
const char* const kSocial = "com/dalvo/skyvale/FacebookAppIntegration";

host::ParseStatus parse(std::vector<std::string> args, host::HostOptions& o, std::string& msg)
{
    return host::parseHostOptions(args, o, msg, [](const char* name) -> const char* {
        return std::string(name) == "HOME" ? "/home/p" : nullptr;
    });
}

TEST(ProfileFlags, TheAccountFlagsAreReadAndCheckedAsTheyReachThePeer)
{
    host::HostOptions o;
    std::string msg;
    ASSERT_EQ(parse({"--profile-id", "alice 7", "--user-name", "Alice", "--profile-url",
                     "HTTPS://pics.example/p/"},
                    o, msg),
              host::ParseStatus::Ok)
        << msg;
    EXPECT_EQ(o.profileId, "alice 7");
    EXPECT_EQ(o.userName, "Alice");
    EXPECT_EQ(o.profileUrlBase, "HTTPS://pics.example/p/");
    EXPECT_NE(host::usageText().find("--profile-url BASE"), std::string::npos);

    const std::vector<std::vector<std::string>> bad = {
        {"--profile-id"},
        {"--profile-id", ""},
        {"--profile-id", "a,b"},
        {"--profile-id", std::string(129, 'i')},
        {"--profile-id", "tab\there"},
        {"--user-name", "Al,ice"},
        {"--user-name", std::string(30, 'n')},
        {"--user-name", "esc\x1b[2J"},
        {"--profile-url", "file:///etc/"},
        {"--profile-url", "ftp://pics/"},
        {"--profile-url", "http://"},
        {"--profile-url", "pics.example/"},
        {"--profile-url", "http://a b/"},
    };
    for (const auto& args : bad)
    {
        EXPECT_EQ(parse(args, o, msg), host::ParseStatus::Error) << args[0];
        EXPECT_NE(msg.find(args[0]), std::string::npos) << msg;
    }
    EXPECT_EQ(parse({"--user-name", std::string(29, 'n')}, o, msg), host::ParseStatus::Ok);
    EXPECT_EQ(parse({"--profile-id", std::string(128, 'i')}, o, msg), host::ParseStatus::Ok);
}

TEST(ProfileAddress, TheIdIsPercentEncodedAfterTheBase)
{
    const struct
    {
        const char* id;
        const char* address;
    } rows[] = {
        {"alice", "http://h/p/alice"},
        {"A-z_0.9~", "http://h/p/A-z_0.9~"},
        {"a b", "http://h/p/a%20b"},
        {"../../etc/passwd", "http://h/p/..%2F..%2Fetc%2Fpasswd"},
        {"x?y=1#z", "http://h/p/x%3Fy%3D1%23z"},
        {"@evil.example", "http://h/p/%40evil.example"},
        {"%41", "http://h/p/%2541"},
        {"\xc3\xa9\n", "http://h/p/%C3%A9%0A"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(DesktopJavaSide::pictureAddress("http://h/p/", r.id), r.address) << r.id;
}

class ProfileJavaSideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::clearLog();
        engine::JavaCall::clearHandlers();
    }
    void TearDown() override { engine::JavaCall::clearHandlers(); }

    DesktopJavaSide::Incoming incoming()
    {
        DesktopJavaSide::Incoming in;
        in.profilePicId = [this](const std::string& id) { events.push_back("id " + id); };
        in.userName = [this](const std::string& n) { events.push_back("name " + n); };
        in.profilePicUrl = [this](int owner, const std::string& url) {
            events.push_back("url " + std::to_string(owner) + " " + url);
        };
        return in;
    }

    void ask(const std::string& id, int owner)
    {
        engine::JavaCall::callStaticVoid(kSocial, "getFbProfilePicUrl", "(Ljava/lang/String;I)V",
                                         {id, owner});
    }

    std::vector<std::string> events;
};

TEST_F(ProfileJavaSideTest, TheOwnProfileIsReportedAsAfterSignIn)
{
    DesktopJavaSide side({}, incoming(), nullptr);
    side.setProfile({"alice", "Alice", "http://127.0.0.1:9/pics/"});
    side.reportProfile();
    EXPECT_EQ(events, (std::vector<std::string>{"name Alice", "id alice",
                                                "url 0 http://127.0.0.1:9/pics/alice"}));

    // Without an account nothing is reported; without a base, no address.
    events.clear();
    DesktopJavaSide none({}, incoming(), nullptr);
    none.reportProfile();
    EXPECT_TRUE(events.empty());
    DesktopJavaSide noBase({}, incoming(), nullptr);
    noBase.setProfile({"bob", "", ""});
    noBase.reportProfile();
    EXPECT_EQ(events, std::vector<std::string>{"id bob"});
}

TEST_F(ProfileJavaSideTest, APictureAddressIsAnsweredOnlyForAGoodIdAndAConfiguredBase)
{
    DesktopJavaSide side({}, incoming(), nullptr);
    side.setProfile({"alice", "Alice", "http://127.0.0.1:9/pics/"});
    side.install();
    ask("bob/../x", 1);
    ask("", 1);
    ask(std::string(129, 'b'), 1);
    engine::JavaCall::callStaticVoid(kSocial, "getFbProfilePicUrl", "(Ljava/lang/String;)V",
                                     {std::string("bob")});
    EXPECT_EQ(events, std::vector<std::string>{"url 1 http://127.0.0.1:9/pics/bob%2F..%2Fx"});
    EXPECT_TRUE(engine::logContains("empty or over-long id"));
    EXPECT_TRUE(engine::logContains("without an id and an owner"));
    side.uninstall();

    events.clear();
    DesktopJavaSide noBase({}, incoming(), nullptr);
    noBase.install();
    ask("bob", 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(engine::logContains("no --profile-url"));
}
}  // namespace
