#pragma once
// The about screen: one picture and a back button to the main menu.
#include "core/ScreenKit.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

class About : public engine::Layer
{
public:
    static About* create();

    bool init() override;
    void onExit() override;

    void onBackButton(engine::Ref* sender);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    engine::MenuButton* getBackButton() const { return backButton; }

private:
    screenkit::LeaveOnce leaving;
    engine::KeyListenerOwner keys;
    engine::MenuButton* backButton = nullptr;
};
