// The player's social account on the desktop: the flags that set it, and the
// Java side's answers with the own profile and with picture addresses.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "DesktopJavaSide.h"
#include "HostOptions.h"
#include "LocalHttpServer.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

using host::DesktopJavaSide;

namespace {
// The test calls go out under this class path, which must match the one that
// DesktopJavaSide::install() answers for; otherwise the calls reach no handler and events stays
// empty.
const char* const kSocial = "com/dalvo/skyvale/FacebookAppIntegration";

// The lookup passed in knows only HOME and gives null for other names, so the result does not
// depend on the environment of the machine that runs the tests.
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
    // The scheme is accepted in upper case and the base is kept exactly as typed.
    EXPECT_EQ(o.profileUrlBase, "HTTPS://pics.example/p/");
    EXPECT_NE(host::usageText().find("--profile-url BASE"), std::string::npos);

    // Each row breaks one rule: a value must follow the flag and not be empty, ids and names take
    // no comma or control character, and a base needs http or https, a host and no space. The long
    // rows are one character over their limits, 128 for an id and 29 for a name.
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
    // The same letters at exactly the limit pass, so the long rows above fail for their length and
    // nothing else.
    EXPECT_EQ(parse({"--user-name", std::string(29, 'n')}, o, msg), host::ParseStatus::Ok);
    EXPECT_EQ(parse({"--profile-id", std::string(128, 'i')}, o, msg), host::ParseStatus::Ok);
}

// In these rows letters, digits, '-', '_' and '~' stay, and other bytes become '%' and two
// upper-case hex digits. The dot is encoded too, so "../x" gives "%2E%2E%2Fx" with no step up left
// in it, and '%' itself becomes "%25", so an id that already looks encoded is not decoded into
// something else.
TEST(ProfileAddress, EveryIdAsksForAnAddressUnderTheBase)
{
    // The address each id gives, and the path the HTTP client asks the server
    // for with it: always one name under the base's folder.
    const struct
    {
        const char* id;
        const char* name;
    } rows[] = {
        {"alice", "alice"},
        {"A-z_0.9~", "A-z_0%2E9~"},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"../x", "%2E%2E%2Fx"},
        {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd"},
        {"%2e%2e", "%252e%252e"},
        {"?", "%3F"},
        {"#", "%23"},
        {"@", "%40"},
        {"x?y=1#z", "x%3Fy%3D1%23z"},
        {"@evil.example", "%40evil%2Eexample"},
        {"http://evil.example/p.png", "http%3A%2F%2Fevil%2Eexample%2Fp%2Epng"},
        {"a b", "a%20b"},
        {"\xc3\xa9\n", "%C3%A9%0A"},
    };
    LocalHttpServer server;
    const std::string base = server.url("/pics/");
    // Turns false once a request does not reach the server; the rows after it then check only the
    // address text.
    bool fetched = true;
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.id);
        const std::string address = DesktopJavaSide::pictureAddress(base, r.id);
        EXPECT_EQ(address, base + r.name);
        if (!fetched)
            continue;
        bool answered = false;
        bool reached = false;
        auto* req = new engine::HttpRequest();
        req->setUrl(address);
        req->setRequestType(engine::HttpRequest::Type::GET);
        req->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* response) {
            answered = true;
            // A 404 is enough: it shows that the request arrived at the local server, and no
            // picture has to be served. Other codes leave reached false.
            reached = response->getResponseCode() == 404;
        });
        engine::HttpClient::getInstance()->send(req);
        req->release();
        // No game loop runs here, so the test drains the engine thread's queue itself for the
        // callback to be called. It gives up after 1000 rounds of 5 ms, about five seconds.
        for (int i = 0; i < 1000 && !answered; ++i)
        {
            engine::Director::getInstance()->getScheduler()->drainEngineThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(answered);
        if (!reached)
        {
            // No HTTP client library on this machine: the addresses alone.
            fetched = false;
            continue;
        }
        ASSERT_FALSE(server.paths().empty());
        // Requests go out one at a time, each answered before the next, so the last path recorded
        // belongs to this row.
        EXPECT_EQ(server.paths().back(), std::string("/pics/") + r.name);
    }
    engine::HttpClient::destroyInstance();
}

// Java handlers and the log are shared by the whole process, so both are emptied before each test,
// and handlers a test leaves behind are dropped after it. Log lines are kept off stderr but can
// still be searched with logContains().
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

    // The callbacks all append to one list, so a comparison with events checks the order between
    // them as well as their values. They capture the fixture, so a side built with them must not
    // outlive it.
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

    // Plays the game's part: the id comes first and the owner second, as the signature says. The
    // tests read events right after the call, with no queue to drain.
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
    // The own picture is reported with owner 0, and its address is the base followed directly by
    // the id, so the base has to bring its own closing slash.
    EXPECT_EQ(events, (std::vector<std::string>{"name Alice", "id alice",
                                                "url 0 http://127.0.0.1:9/pics/alice"}));

    // Without an account nothing is reported; without a base, no address.
    events.clear();
    DesktopJavaSide none({}, incoming(), nullptr);
    none.reportProfile();
    EXPECT_TRUE(events.empty());
    DesktopJavaSide noBase({}, incoming(), nullptr);
    // The empty name is left out too, so the id is the only event.
    noBase.setProfile({"bob", "", ""});
    noBase.reportProfile();
    EXPECT_EQ(events, std::vector<std::string>{"id bob"});
}

TEST_F(ProfileJavaSideTest, APictureAddressIsAnsweredOnlyForAGoodIdAndAConfiguredBase)
{
    DesktopJavaSide side({}, incoming(), nullptr);
    side.setProfile({"alice", "Alice", "http://127.0.0.1:9/pics/"});
    side.install();
    // Four requests give one event. An id with slashes and dots is encoded, not refused; the empty
    // one and the one of 129 characters are refused with a log line.
    ask("bob/../x", 1);
    ask("", 1);
    ask(std::string(129, 'b'), 1);
    // This signature has no int, so the argument list holds one entry; the handler has to notice
    // that before it reads an owner.
    engine::JavaCall::callStaticVoid(kSocial, "getFbProfilePicUrl", "(Ljava/lang/String;)V",
                                     {std::string("bob")});
    EXPECT_EQ(events, std::vector<std::string>{"url 1 http://127.0.0.1:9/pics/bob%2F%2E%2E%2Fx"});
    EXPECT_TRUE(engine::logContains("empty or over-long id"));
    EXPECT_TRUE(engine::logContains("without an id and an owner"));
    // The first side goes before the second is installed, since both answer for the same class
    // path.
    side.uninstall();

    events.clear();
    DesktopJavaSide noBase({}, incoming(), nullptr);
    noBase.install();
    ask("bob", 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(engine::logContains("no --profile-url"));
}
}  // namespace
