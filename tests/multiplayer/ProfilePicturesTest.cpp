// The profile pictures of the online overlay, fetched from a small HTTP server
// in this process: a good picture fills its frame and replaces the one before;
// a missing, refused, oversized or undecodable answer leaves the frame empty;
// an answer for an overlay that has gone is dropped.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "GameTestBase.h"
#include "LocalHttpServer.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "multiplayer/ProfilePictures.h"

namespace {
// Runs ProfilePictures against an in-process HTTP server, with routes and two empty frames set up
// afresh for each test. A test hands the frames over with setFrames, starts a download with
// loadImage, and calls pump before looking at the result, because answers reach the frames through
// the scheduler's engine-thread queue, which pump drains. The outcome is then read from the
// frames' children, the picture sprites and the engine log. The log and the HTTP client are shared
// state, so the tests clear the log before checking for a message and TearDown destroys the
// client.
class ProfilePicturesTest : public GameTestBase
{
protected:
    ProfilePicturesTest() : GameTestBase("profile_pictures") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        server.route("/alice", "200 OK", png(20, 30));
        server.route("/bob", "200 OK", png(64, 64));
        server.route("/garbage", "200 OK", "this is not a picture");
        const std::string good = png(8, 8);
        // Half of a valid file still starts with the PNG signature, so this body fails later in
        // decoding than the plain text of /garbage.
        server.route("/truncated", "200 OK", good.substr(0, good.size() / 2));
        // One byte over the limit is the smallest body that must be refused.
        server.route("/huge", "200 OK", std::string(ProfilePictures::kMaxPictureBytes + 1, 'x'));
        server.route("/slow", LocalHttpServer::Reply{"200 OK", png(10, 10), 300});
        own = engine::Sprite::create();
        own->setContentSize(engine::Size(110, 90));
        // The fixture holds its own reference to each frame until TearDown, so the frames outlast
        // the ProfilePictures objects local to the tests.
        own->retain();
        opponent = engine::Sprite::create();
        opponent->setContentSize(engine::Size(60, 60));
        opponent->retain();
    }

    void TearDown() override
    {
        own->release();
        opponent->release();
        engine::HttpClient::destroyInstance();
        GameTestBase::TearDown();
    }

    // Returns the bytes of a w by h PNG in one flat colour. The encoder writes to a path, so the
    // picture goes through a file that each call overwrites; the returned string is a copy and
    // stays valid.
    std::string png(int w, int h)
    {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w * h * 4), 200);
        const auto path = folder_ / "pic.png";
        EXPECT_TRUE(engine::Image::encodePng(path.string(), rgba.data(), w, h));
        // Binary mode matters: the PNG signature contains a CR LF pair, which text mode would
        // change on some platforms.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Waits for the pending requests, at most 1000 rounds of 5 ms, about 5 seconds plus the
    // draining. Running out of time reports nothing here; the caller's checks must catch it.
    void pump()
    {
        auto* client = engine::HttpClient::getInstance();
        auto* scheduler = engine::Director::getInstance()->getScheduler();
        for (int i = 0; i < 1000 && client->getPendingCount() > 0; ++i)
        {
            scheduler->drainEngineThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The last request can finish between the drain and the count check, leaving its callback
        // queued after the loop ends.
        scheduler->drainEngineThreadQueue();
    }

    LocalHttpServer server;
    engine::Sprite* own = nullptr;
    engine::Sprite* opponent = nullptr;
};

TEST_F(ProfilePicturesTest, AGoodPictureFillsItsFrameAndTheNextOneReplacesIt)
{
    ProfilePictures pictures;
    pictures.setFrames(own, opponent);
    ASSERT_TRUE(pictures.loadImage(server.url("/alice"), PROFILE_PIC_OWN));
    pump();
    ASSERT_TRUE(pictures.isPictureShown(PROFILE_PIC_OWN));
    EXPECT_FALSE(pictures.isPictureShown(PROFILE_PIC_OPPONENT));
    engine::Sprite* first = pictures.picture(PROFILE_PIC_OWN);
    ASSERT_EQ(own->getChildrenCount(), 1u);
    EXPECT_EQ(first->getParent(), own);
    EXPECT_FLOAT_EQ(first->getPositionX(), 55);
    EXPECT_FLOAT_EQ(first->getPositionY(), 45);
    // Each axis is scaled on its own to the frame less 10: 110 - 10 = 100 over 20 gives 5, and 90
    // - 10 = 80 over 30 gives about 2.67, so proportions are not kept.
    EXPECT_FLOAT_EQ(first->getScaleX(), 100.0f / 20);
    EXPECT_FLOAT_EQ(first->getScaleY(), 80.0f / 30);
    EXPECT_EQ(opponent->getChildrenCount(), 0u);
    EXPECT_TRUE(
        engine::logContains("onHttpRequestCompleted In the request = " + server.url("/alice")));

    // A second match in the scene fetches the picture again: the frame shows
    // the newest copy only.
    ASSERT_TRUE(pictures.loadImage(server.url("/bob"), PROFILE_PIC_OWN));
    pump();
    ASSERT_EQ(own->getChildrenCount(), 1u);
    EXPECT_NE(pictures.picture(PROFILE_PIC_OWN), first);
    EXPECT_FLOAT_EQ(pictures.picture(PROFILE_PIC_OWN)->getScaleX(), 100.0f / 64);

    ASSERT_TRUE(pictures.loadImage(server.url("/bob"), PROFILE_PIC_OPPONENT));
    pump();
    ASSERT_EQ(opponent->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(pictures.picture(PROFILE_PIC_OPPONENT)->getScaleY(), 50.0f / 64);
}

TEST_F(ProfilePicturesTest, BadAnswersAndAddressesLeaveTheFrameEmpty)
{
    struct Case
    {
        const char* what;
        std::string address;
        // The expected result of loadImage: false means the address is turned down before any
        // request goes out.
        bool asked;
        const char* logged;
    };
    const Case cases[] = {
        {"not found", server.url("/missing"), true, "onHttpRequestCompleted - Response failed"},
        {"bytes that are no picture", server.url("/garbage"), true, "is not a picture"},
        {"a cut-off picture", server.url("/truncated"), true, "is not a picture"},
        {"an answer over the size limit", server.url("/huge"), true, "Response failed"},
        {"an empty address", "", false, "no picture address"},
        {"a file address", "file:///etc/hostname", false, "not an http or https address"},
        {"another scheme", "ftp://127.0.0.1/alice", false, "not an http or https address"},
        {"no host", "http://", false, "not an http or https address"},
    };
    for (const Case& c : cases)
    {
        // Without this, the "not found" message, which contains "Response failed", would also
        // satisfy the size limit case.
        engine::clearLog();
        ProfilePictures pictures;
        pictures.setFrames(own, opponent);
        EXPECT_EQ(pictures.loadImage(c.address, PROFILE_PIC_OPPONENT), c.asked) << c.what;
        pump();
        EXPECT_FALSE(pictures.isPictureShown(PROFILE_PIC_OPPONENT)) << c.what;
        EXPECT_EQ(opponent->getChildrenCount(), 0u) << c.what;
        EXPECT_TRUE(engine::logContains(c.logged)) << c.what;
    }
    // Only the four web addresses reached the server.
    EXPECT_EQ(server.requests(), 4);
}

TEST_F(ProfilePicturesTest, ABadAnswerKeepsThePictureAlreadyShown)
{
    ProfilePictures pictures;
    pictures.setFrames(own, opponent);
    pictures.loadImage(server.url("/alice"), PROFILE_PIC_OWN);
    pump();
    engine::Sprite* shown = pictures.picture(PROFILE_PIC_OWN);
    // Guards the comparison below, which two null pointers would pass.
    ASSERT_NE(shown, nullptr);
    pictures.loadImage(server.url("/garbage"), PROFILE_PIC_OWN);
    pictures.loadImage(server.url("/missing"), PROFILE_PIC_OWN);
    pump();
    EXPECT_EQ(pictures.picture(PROFILE_PIC_OWN), shown);
    EXPECT_EQ(own->getChildrenCount(), 1u);
}

TEST_F(ProfilePicturesTest, AnAnswerAfterTheOverlayWentIsDropped)
{
    {
        // The overlay and its frames go while the answer is on its way.
        ProfilePictures pictures;
        engine::Sprite* frame = engine::Sprite::create();
        frame->setContentSize(engine::Size(60, 60));
        frame->retain();
        pictures.setFrames(frame, nullptr);
        ASSERT_TRUE(pictures.loadImage(server.url("/slow"), PROFILE_PIC_OWN));
        // The test's reference goes first, then the closing brace destroys pictures, both before
        // pump delivers anything.
        frame->release();
    }
    engine::clearLog();
    pump();
    EXPECT_FALSE(engine::logContains("In MultiplayerCanvasLayer"));

    // Likewise for downloads the overlay called off.
    ProfilePictures pictures;
    pictures.setFrames(own, opponent);
    pictures.loadImage(server.url("/slow"), PROFILE_PIC_OWN);
    // Here the overlay and its frames live on, so the dropped answer can be checked on them
    // directly instead of through the log.
    pictures.cancelPending();
    pump();
    EXPECT_FALSE(pictures.isPictureShown(PROFILE_PIC_OWN));
    EXPECT_EQ(own->getChildrenCount(), 0u);
}
}  // namespace
