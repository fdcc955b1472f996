// HTTP GET against a small server on 127.0.0.1 inside this process: answers reach
// the engine thread with status, bytes and tag; answers whose owner is gone are
// dropped; failures are reported as failures.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Scheduler.h"

namespace {
// Answers GET /hello, /missing (404) and /big (64 KiB).
class TinyServer : public LocalHttpServer
{
public:
    // The bodies matter to the tests: "hello, fielder" is exactly 14 bytes, which the size-limit
    // cases rely on, and /big is 65536 bytes, far above the limit of 1000 that two tests set.
    TinyServer()
    {
        route("/hello", "200 OK", "hello, fielder");
        route("/missing", "404 Not Found", "no such picture");
        route("/big", "200 OK", std::string(64 * 1024, 'x'));
    }
};

// What a response callback saw, copied out for the test to check. `called` stays false until the
// callback runs, which tells a dropped answer from one that arrived as a failure.
struct Answer
{
    bool called = false;
    bool ok = false;
    long code = 0;
    std::string body;
    std::string tag;
    std::string error;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        // Starts each test from 32 MiB, since some tests lower the limit on the shared client to
        // 1000 bytes.
        engine::HttpClient::getInstance()->setMaxResponseBytes(32u * 1024u * 1024u);
    }
    void TearDown() override { engine::HttpClient::destroyInstance(); }

    // Builds a GET request whose callback fills `answer`. The caller owns the reference made by
    // `new` and gives it up with release() after sending. `answer` is captured by reference, so it
    // has to outlive any callback that may still run.
    engine::HttpRequest* makeRequest(const std::string& url, const std::string& tag, Answer& answer)
    {
        auto* req = new engine::HttpRequest();
        req->setUrl(url);
        req->setRequestType(engine::HttpRequest::Type::GET);
        req->setTag(tag);
        req->setResponseCallback([&answer](engine::HttpClient*, engine::HttpResponse* r) {
            answer.called = true;
            answer.ok = r->isSucceed();
            answer.code = r->getResponseCode();
            answer.body.assign(r->getResponseData()->begin(), r->getResponseData()->end());
            answer.tag = r->getHttpRequest()->getTag();
            answer.error = r->getErrorBuffer();
            // Recorded inside the callback, so a test can compare it with its own thread.
            answer.thread = std::this_thread::get_id();
        });
        return req;
    }

    // Runs engine frames' hand-off until nothing is pending (bounded).
    void pump()
    {
        auto* client = engine::HttpClient::getInstance();
        // At most 1000 rounds of 5 ms, so a request that never finishes costs about five seconds
        // and then fails the test's own checks instead of hanging it.
        for (int i = 0; i < 1000 && client->getPendingCount() > 0; ++i)
        {
            engine::Director::getInstance()->getScheduler()->drainEngineThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One more drain after the loop, which also covers a pending count that was already zero
        // on entry, when the loop body never runs.
        engine::Director::getInstance()->getScheduler()->drainEngineThreadQueue();
    }
};

TEST_F(HttpClientTest, AnswersArriveOnTheEngineThreadWithStatusBytesAndTag)
{
    TinyServer server;
    Answer ok;
    Answer missing;
    auto* a = makeRequest(server.url("/hello"), "Post test2", ok);
    auto* b = makeRequest(server.url("/missing"), "other", missing);
    engine::HttpClient::getInstance()->send(a);
    engine::HttpClient::getInstance()->send(b);
    // Only the test's own reference goes here. The callbacks are still expected afterwards, so the
    // client has to keep a sent request alive by itself.
    a->release();
    b->release();
    pump();

    ASSERT_TRUE(ok.called);
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.code, 200);
    EXPECT_EQ(ok.body, "hello, fielder");
    EXPECT_EQ(ok.tag, "Post test2");
    // pump() drains the queue on the test's thread, so the callback must have run here and not on
    // a network thread.
    EXPECT_EQ(ok.thread, std::this_thread::get_id());

    ASSERT_TRUE(missing.called);
    // An HTTP error still counts as an answer: the callback runs and the code is kept, but
    // isSucceed() is false.
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.code, 404);
    EXPECT_EQ(missing.tag, "other");
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0);
}

TEST_F(HttpClientTest, FailuresAreReportedAsFailures)
{
    // A port nobody listens on.
    int port = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind() lets the system choose a free one. getsockname()
        // then reads the choice back. The socket never listens and is closed before the port is
        // used, so a connection to it is refused.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        // The socket API keeps the port in network byte order, while the URL needs the host's
        // number.
        port = ntohs(addr.sin_port);
        ::close(fd);
    }
    TinyServer server;
    // Small enough that the 65536 bytes of /big break it, which makes the last case fail on size
    // alone.
    engine::HttpClient::getInstance()->setMaxResponseBytes(1000);

    struct Case
    {
        const char* what;
        std::string url;
    };
    const Case cases[] = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(port) + "/x.png"},
        {"not a web address", "file:///etc/hostname"},
        {"empty address", ""},
        {"answer too large", server.url("/big")},
    };
    for (const Case& c : cases)
    {
        Answer answer;
        auto* req = makeRequest(c.url, "t", answer);
        engine::HttpClient::getInstance()->send(req);
        req->release();
        pump();
        // Even an address that cannot be fetched must produce a callback, or a caller would wait
        // for ever.
        ASSERT_TRUE(answer.called) << c.what;
        EXPECT_FALSE(answer.ok) << c.what;
        // Holds for the oversized answer too: the bytes received before the limit was hit are not
        // handed over.
        EXPECT_TRUE(answer.body.empty()) << c.what;
        EXPECT_FALSE(answer.error.empty()) << c.what;
    }
}

TEST_F(HttpClientTest, AnAnswerWhoseOwnerIsGoneIsDropped)
{
    TinyServer server;
    auto* scheduler = engine::Director::getInstance()->getScheduler();

    // The owner's token dies while the answer waits in the engine-thread queue.
    Answer late;
    auto owner = std::make_shared<int>(0);
    auto* req = makeRequest(server.url("/hello"), "gone", late);
    req->setCancelToken(owner);
    engine::HttpClient::getInstance()->send(req);
    req->release();
    // Polls without draining, so that the finished answer stays in the queue. Calling pump() here
    // would deliver it before the owner is gone.
    for (int i = 0; i < 1000 && scheduler->pendingEngineThreadCalls() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(scheduler->pendingEngineThreadCalls(), 0u);
    // Drops the test's only reference to the token. The request must not keep the token alive
    // itself, or the answer would still be delivered.
    owner.reset();
    pump();
    EXPECT_FALSE(late.called);

    // Cancelled by hand before it is sent off.
    Answer cancelled;
    auto* req2 = makeRequest(server.url("/hello"), "cancelled", cancelled);
    req2->cancel();
    engine::HttpClient::getInstance()->send(req2);
    req2->release();
    pump();
    EXPECT_FALSE(cancelled.called);

    // A live owner still gets its answer.
    Answer alive;
    // Stays in scope until after pump(), so the token is alive when the answer is handed over.
    auto keeper = std::make_shared<int>(0);
    auto* req3 = makeRequest(server.url("/hello"), "alive", alive);
    req3->setCancelToken(keeper);
    engine::HttpClient::getInstance()->send(req3);
    req3->release();
    pump();
    EXPECT_TRUE(alive.called);
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0);
}

TEST_F(HttpClientTest, ShuttingDownWithAnswersQueuedIsSafe)
{
    TinyServer server;
    Answer answer;
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    auto* req = makeRequest(server.url("/hello"), "t", answer);
    engine::HttpClient::getInstance()->send(req);
    req->release();
    for (int i = 0; i < 1000 && scheduler->pendingEngineThreadCalls() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The client goes first and the queue is drained after it, so the queued call runs when its
    // client no longer exists. TearDown then calls destroyInstance() a second time, which must be
    // harmless.
    engine::HttpClient::destroyInstance();
    scheduler->drainEngineThreadQueue();
    EXPECT_FALSE(answer.called);
}
TEST_F(HttpClientTest, ARequestsOwnSizeLimitIsKeptBelowTheClients)
{
    TinyServer server;
    struct Case
    {
        // Zero means the request sets no limit of its own. The body has 14 bytes, so 14 just fits
        // and 13 is one too few; 1 GiB is above the client's limit but does no harm to a small
        // body.
        std::size_t limit;
        bool ok;
    } cases[] = {{0, true}, {14, true}, {13, false}, {1u << 30, true}};
    for (const Case& c : cases)
    {
        Answer answer;
        auto* req = makeRequest(server.url("/hello"), "t", answer);
        req->setMaxResponseBytes(c.limit);
        engine::HttpClient::getInstance()->send(req);
        req->release();
        pump();
        ASSERT_TRUE(answer.called) << c.limit;
        EXPECT_EQ(answer.ok, c.ok) << c.limit;
    }
    // The client's own limit still holds for a request that allows more.
    engine::HttpClient::getInstance()->setMaxResponseBytes(1000);
    Answer big;
    auto* req = makeRequest(server.url("/big"), "t", big);
    // The request allows 1048576 bytes and the client 1000. The smaller limit wins, so the 65536
    // bytes of /big are refused.
    req->setMaxResponseBytes(1u << 20);
    engine::HttpClient::getInstance()->send(req);
    req->release();
    pump();
    EXPECT_FALSE(big.ok);
}
}  // namespace
