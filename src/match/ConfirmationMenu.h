#pragma once
// The in-match yes/no popup the pause menu opens before the player leaves the
// match or restarts it. The back key closes it like its no button.
#include "engine/Node.h"

namespace engine {
class Label;
}

enum ConfirmationMenuFor {
    CONFIRMATION_FOR_EXIT = 0,
    CONFIRMATION_FOR_QUIT = 1,
    CONFIRMATION_FOR_RESTART = 2,
};

class ConfirmationMenu : public engine::Node
{
public:
    static ConfirmationMenu* create();
    bool init() override;

    void updateMenuFrom(int purpose);
    void onYesButton(engine::Ref* sender);
    void onNoButton(engine::Ref* sender);
    void hideConfirmation();

    int getPurpose() const { return purpose; }
    engine::Label* getQuestionLabel() const { return questionLabel; }

private:
    int purpose = CONFIRMATION_FOR_EXIT;
    engine::Label* questionLabel = nullptr;
};
