#pragma once
// The two players' profile pictures in the online overlay's photo frames.
//
// A picture is fetched with the engine's HTTP client (GET, tag "Post test2")
// from an address the Java side supplied. Only http and https addresses are
// asked for, and an empty one is skipped. The answer is taken only when it is
// at most kMaxPictureBytes long and decodes as a picture; it is then placed at
// the centre of its frame as the frame's child, scaled on each axis to fill the
// frame with a 5-point margin, and replaces the picture shown before (a frame
// never holds two). A failed, refused or undecodable answer leaves the frame as
// it was: without a picture it stays hidden.
//
// Every request carries this object's cancel token, so an answer that arrives
// after the overlay (the owner of this object) has gone is dropped.
#include <memory>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
class Node;
class Sprite;
}  // namespace engine

// Whose picture a download is.
enum ProfilePicPurpose {
    PROFILE_PIC_OWN = 0,
    PROFILE_PIC_OPPONENT = 1,
};

class ProfilePictures
{
public:
    static constexpr std::size_t kMaxPictureBytes = 1024 * 1024;
    static constexpr const char* kRequestTag = "Post test2";

    ProfilePictures();
    ~ProfilePictures();
    ProfilePictures(const ProfilePictures&) = delete;
    ProfilePictures& operator=(const ProfilePictures&) = delete;

    // The photo frames the pictures go into (either may be null: that
    // purpose's answers are then dropped). The frames belong to the overlay.
    void setFrames(engine::Node* ownFrame, engine::Node* opponentFrame);

    // Starts a download for `purpose`. False, with a log line, when the address
    // is empty or not an http or https address (nothing is asked for).
    bool loadImage(const std::string& address, ProfilePicPurpose purpose);
    // The completion of a download: places the picture when the answer is good.
    void onRequestImgCompleted(engine::HttpClient* client, engine::HttpResponse* response,
                               ProfilePicPurpose purpose);

    // True once a picture has been placed in that frame.
    bool isPictureShown(ProfilePicPurpose purpose) const;
    // The picture in that frame, or null.
    engine::Sprite* picture(ProfilePicPurpose purpose) const;
    // Takes that frame's picture away (a new opponent must not show the last one's).
    void clearPicture(ProfilePicPurpose purpose);

    // Drops the answers of every download still on its way.
    void cancelPending();

private:
    engine::Node* frameFor(ProfilePicPurpose purpose) const;

    std::shared_ptr<int> alive_;
    engine::Node* ownFrame_ = nullptr;
    engine::Node* opponentFrame_ = nullptr;
    engine::Sprite* ownPicture_ = nullptr;
    engine::Sprite* opponentPicture_ = nullptr;
};
