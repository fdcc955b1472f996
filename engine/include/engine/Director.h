#pragma once
// The director: the frame loop, the running scene, the view's sizes and the
// show-all mapping between frame pixels and design points.
//
// One frame, mainLoop(dt):
//   1. apply a pending scene change (replaceScene during the previous frame, or
//      the end of a finished slide), see Scene.h for the order of events;
//   2. run the calls handed over to the engine thread (Scheduler::runOnEngineThread);
//   3. deliver queued input (touches and keys queued by the host);
//   4. the scheduler: per-frame updates by priority (armature playback among
//      them), timed callbacks, actions; then a running slide advances by dt;
//   5. visit and draw the running scene through the renderer;
//   6. drain the autorelease pool.
// While the animation is stopped (stopAnimation) mainLoop does nothing at all.
//
// Show-all: scale = min(frameW / designW, frameH / designH); the design area is
// centred in the frame and the rest is black border. Frame pixels have their
// origin at the top left (y down); design points at the bottom left (y up).
#include <memory>
#include <string>

#include "engine/Types.h"

namespace engine {
class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class TextureCache;
class Renderer;
class Node;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

class Director
{
public:
    static Director* getInstance();

    // ---- the view ---------------------------------------------------------------
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameZoomFactor(float z) { frameZoom_ = z; }
    float getFrameZoomFactor() const { return frameZoom_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design size (the whole design area is visible under show-all).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;
    // Show-all scale and the viewport's offset in frame pixels (from the top left).
    float getViewportScale() const { return scale_; }
    Rect getViewportRect() const;
    // Maps design points to frame pixels (y down), for renderers.
    AffineTransform getDesignToFrameTransform() const;
    // Frame pixel (top-left origin) to design point, and back.
    Vec2 frameToDesign(const Vec2& framePoint) const;
    Vec2 designToFrame(const Vec2& designPoint) const;
    Vec2 convertToGL(const Vec2& framePoint) const { return frameToDesign(framePoint); }
    // True once a view (frame size) has been set up.
    bool hasOpenGLView() const { return hasView_; }
    // Sets up the view when none exists yet (the host normally has made it, with
    // the frame size of its window).
    void createView(const std::string& title, float width, float height);
    const std::string& getViewTitle() const { return viewTitle_; }

    // ---- timing -----------------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // dt of the frame being run (0 before the first).
    float getDeltaTime() const { return deltaTime_; }
    unsigned long long getTotalFrames() const { return totalFrames_; }

    // ---- scenes -----------------------------------------------------------------
    Scene* getRunningScene() const { return runningScene_; }
    // The scene the next frame will switch to (null when none is pending).
    Scene* getNextScene() const { return nextScene_; }
    // Runs `scene` as the first scene (from the next frame on). With a scene
    // already running it behaves as replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame. `scene` may be a
    // transition (TransitionSlideInR/L).
    void replaceScene(Scene* scene);
    // True while a slide is in progress.
    bool isInTransition() const;

    // ---- the frame --------------------------------------------------------------
    void mainLoop(float dt);
    // mainLoop with the animation interval as dt.
    void mainLoop() { mainLoop(static_cast<float>(animationInterval_)); }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const;

    // The renderer frames are drawn with (default: the headless one, which counts
    // draw calls only). The director does not own a renderer set here.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const;
    // Has the attached renderer ready the pictures of `root` and everything
    // under it, shown or hidden (a screen's loading calls it at its end);
    // nothing without a drawing context.
    void prepareToDraw(const Node* root);
    // True while a backend's renderer is attached (not the headless counter).
    bool hasDrawingContext() const { return renderer_ != nullptr; }
    void setClearColor(const Rgba& c) { clearColor_ = c; }

    // Ends the program: the host's loop sees isEnding() and exits cleanly.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // Drops scenes, pending input, scheduled callbacks, actions, listeners, cached
    // textures and sprite frames, and restores the defaults (1280x720 frame and
    // design, show-all, 1/60 s, animating). Tests call it before each case.
    void reset();
    // Releases everything (the host calls it at exit).
    void purge() { reset(); }

private:
    Director();
    ~Director();
    void updateViewport();
    void applyPendingScene();
    // Takes the running scene off the stage (onExit, cleanup) and releases it.
    void endRunningScene();
    void drawScene();

    Size frameSize_{1280, 720};
    Size designSize_{1280, 720};
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    float scale_ = 1.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Vec2 viewportOffset_;  // frame pixels from the top left
    float frameZoom_ = 1.0f;
    bool hasView_ = false;
    std::string viewTitle_;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    bool ending_ = false;
    float deltaTime_ = 0.0f;
    unsigned long long totalFrames_ = 0;
    Rgba clearColor_{0, 0, 0, 255};

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> headlessRenderer_;
    Renderer* renderer_ = nullptr;
};
}  // namespace engine
