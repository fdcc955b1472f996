#pragma once
// The root layer of the match scene (screen state 9): a loading screen, the match
// built in 35 small steps, one per frame after a second, a fade, then play. It
// owns the pitch view, the actors' layer and the overlay, in that order, and is
// the match's listener for online link events.
#include <memory>
#include <string>

#include "core/MultiplayerManager.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class BowlingViewLayer;
class CanvasLayer;
class GameplayLayer;
class MatchOnlineLink;

class GameviewLayer : public engine::Layer, public MultiplayerManager
{
public:
    static GameviewLayer* create();
    static engine::Scene* createScene();
    // The running match root, null outside a match scene.
    static GameviewLayer* getInstance();

    GameviewLayer() = default;
    ~GameviewLayer() override;
    bool init() override;
    void update(float dt) override;

    void onMultiplayerConnected() override;
    void onMessageRecieved(int messageId, std::string payload) override;
    void onMultiplayerDisConnected() override;
    // The desktop build's entry for the same event: connects the overlay too.
    void onMultiplayerConnected_Win32();

    static constexpr int kLoadSteps = 35;
    using LoadStep = void (*)(GameviewLayer*);

    GameplayLayer* gameplayLayer = nullptr;
    CanvasLayer* canvasLayer = nullptr;
    BowlingViewLayer* bowlingViewLayer = nullptr;

    // Loading progress, for the screen and for tests.
    int getGameplayLoadIndex() const { return gameplayLoadIndex; }
    int getActorsLoadIndex() const { return actorsLoadIndex; }
    bool getIsLoading() const { return isLoading; }
    bool getIsPlaying() const { return isPlaying; }
    // The pitch view, the actors' layer and the overlay are built and added.
    bool getArePartsBuilt() const { return !isFirstFrame; }
    engine::Label* getPercentageLabel() const { return percentageLabel; }
    engine::Sprite* getLoadingBar() const { return loadingBar; }
    engine::Sprite* getLoadingBackground() const { return loadingBackground; }
    const engine::Rect& getFullBarRect() const { return fullBarRect; }

private:
    void startPlay();
    void updateProgress();

    LoadStep loadTable[kLoadSteps] = {};
    int gameplayLoadIndex = 0;
    int actorsLoadIndex = 0;
    engine::Label* percentageLabel = nullptr;
    engine::Sprite* loadingBackground = nullptr;
    engine::Sprite* loadingBarBackground = nullptr;
    engine::Sprite* loadingBar = nullptr;
    engine::Sprite* loadingBarLight = nullptr;
    engine::Rect fullBarRect;
    engine::Rect shownBarRect;
    bool isFirstFrame = true;
    bool isLoading = true;
    bool isPlaying = false;
    float loadingTimer = 0.0f;
    float loadingDelay = 1.0f;
    double loadStartTime = 0.0;
    // The online dispatch and its receivers (online play only).
    std::unique_ptr<MatchOnlineLink> online;

    static GameviewLayer* instance;
};
