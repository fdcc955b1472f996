#pragma once
// A plain screen for the screen-switch tests: the screen's name and a back
// button (and the back key) to the main menu.
#include <string>

#include "core/ScreenKit.h"
#include "engine/Layer.h"

class PlaceholderLayer : public engine::Layer
{
public:
    static PlaceholderLayer* create(const std::string& screenName);
    bool initWithName(const std::string& screenName);
    const std::string& getScreenName() const { return screenName; }
    // The back button and the back key.
    void onBack();

private:
    std::string screenName;
    screenkit::LeaveOnce leaving;
};
