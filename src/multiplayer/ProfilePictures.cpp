#include "multiplayer/ProfilePictures.h"

#include <algorithm>
#include <cctype>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using engine::log;

namespace {
bool isWebAddress(const std::string& address)
{
    std::string scheme = address.substr(0, address.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool hasHost =
        address.find("://") != std::string::npos && address.size() > address.find("://") + 3;
    return hasHost && (scheme == "http" || scheme == "https");
}
}  // namespace

ProfilePictures::ProfilePictures() : alive_(std::make_shared<int>(0)) {}

ProfilePictures::~ProfilePictures()
{
    for (engine::Sprite* p : {ownPicture_, opponentPicture_})
        if (p)
            p->release();
}

void ProfilePictures::setFrames(engine::Node* ownFrame, engine::Node* opponentFrame)
{
    ownFrame_ = ownFrame;
    opponentFrame_ = opponentFrame;
}

engine::Node* ProfilePictures::frameFor(ProfilePicPurpose purpose) const
{
    switch (purpose)
    {
        case PROFILE_PIC_OWN:
            return ownFrame_;
        case PROFILE_PIC_OPPONENT:
            return opponentFrame_;
    }
    return nullptr;
}

bool ProfilePictures::loadImage(const std::string& address, ProfilePicPurpose purpose)
{
    log("onHttpRequestCompleted In the request = %s", address.c_str());
    if (address.empty())
    {
        log("onHttpRequestCompleted - no picture address, nothing asked for");
        return false;
    }
    if (!isWebAddress(address))
    {
        log("onHttpRequestCompleted - not an http or https address, nothing asked for");
        return false;
    }
    auto* request = new engine::HttpRequest();
    request->setUrl(address);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(kRequestTag);
    request->setMaxResponseBytes(kMaxPictureBytes);
    request->setCancelToken(alive_);
    request->setResponseCallback(
        [this, purpose](engine::HttpClient* client, engine::HttpResponse* response) {
            onRequestImgCompleted(client, response, purpose);
        });
    engine::HttpClient::getInstance()->send(request);
    request->release();
    log("onHttpRequestCompleted");
    return true;
}

void ProfilePictures::onRequestImgCompleted(engine::HttpClient*, engine::HttpResponse* response,
                                            ProfilePicPurpose purpose)
{
    log("In MultiplayerCanvasLayer");
    log("onRequestImgCompleted begin, purpose = %d", static_cast<int>(purpose));
    if (!response)
    {
        log("onHttpRequestCompleted - No Response");
        return;
    }
    if (!response->isSucceed())
    {
        log("onHttpRequestCompleted - Response failed");
        log("onHttpRequestCompleted - Error buffer: %s", response->getErrorBuffer());
        return;
    }
    const std::vector<char>& bytes = response->getResponseDataRef();
    // The bytes come from outside: only their size goes to the log.
    log("onHttpRequestCompleted - %zu bytes received", bytes.size());
    if (bytes.size() > kMaxPictureBytes)
    {
        log("onHttpRequestCompleted - picture over %zu bytes dropped", kMaxPictureBytes);
        return;
    }
    engine::Node* frame = frameFor(purpose);
    if (!frame)
    {
        log("onHttpRequestCompleted - no frame for purpose %d", static_cast<int>(purpose));
        return;
    }
    auto* image = new engine::Image();
    const bool decoded = image->initWithImageData(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    engine::Sprite* sprite = nullptr;
    if (decoded && image->getWidth() > 0 && image->getHeight() > 0)
    {
        auto* texture = new engine::Texture2D();
        if (texture->initWithImage(image))
            sprite = engine::Sprite::createWithTexture(texture);
        texture->release();
    }
    image->release();
    if (!sprite)
    {
        log("onHttpRequestCompleted - the answer is not a picture, frame left as it was");
        return;
    }

    engine::Sprite*& current = purpose == PROFILE_PIC_OWN ? ownPicture_ : opponentPicture_;
    if (current)
    {
        current->removeFromParent();
        current->release();
    }
    const engine::Size frameSize = frame->getContentSize();
    const engine::Size picSize = sprite->getContentSize();
    sprite->setPosition(frameSize.width / 2, frameSize.height / 2);
    sprite->setScaleX((frameSize.width - 10) / picSize.width);
    sprite->setScaleY((frameSize.height - 10) / picSize.height);
    frame->addChild(sprite);
    sprite->retain();
    current = sprite;
}

bool ProfilePictures::isPictureShown(ProfilePicPurpose purpose) const
{
    return picture(purpose) != nullptr;
}

engine::Sprite* ProfilePictures::picture(ProfilePicPurpose purpose) const
{
    switch (purpose)
    {
        case PROFILE_PIC_OWN:
            return ownPicture_;
        case PROFILE_PIC_OPPONENT:
            return opponentPicture_;
    }
    return nullptr;
}

void ProfilePictures::clearPicture(ProfilePicPurpose purpose)
{
    engine::Sprite*& current = purpose == PROFILE_PIC_OWN ? ownPicture_ : opponentPicture_;
    if (!current)
        return;
    current->removeFromParent();
    current->release();
    current = nullptr;
}

void ProfilePictures::cancelPending()
{
    // A fresh token: the requests still on their way hold the old one.
    alive_ = std::make_shared<int>(0);
}
