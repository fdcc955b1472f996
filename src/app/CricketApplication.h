#pragma once
// The application object through which the engine starts, pauses and resumes
// the game. Created once by the start hook and never destroyed.

// Drawing-surface attributes handed to the view.
struct SurfaceAttributes
{
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class CricketApplication
{
public:
    CricketApplication();
    virtual ~CricketApplication();

    // The running application (null before the start hook ran).
    static CricketApplication* getInstance();

    virtual bool onLaunchFinished();
    virtual void onEnterBackground();
    virtual void onEnterForeground();
    virtual void setContextAttributes();

    // The attributes last set by setContextAttributes.
    static SurfaceAttributes getContextAttributes();

    // The design resolution (width, height) for a frame size, by the exact
    // aspect tests.
    static void chooseDesignResolution(float frameWidth, float frameHeight, float& designWidth,
                                       float& designHeight);
};
