/*
 * Opens an SDL window or an off-screen framebuffer and owns the renderer that draws into it. The
 * Director borrows that renderer through attachToDirector(), and close() takes it away again
 * before freeing it. Both ways of opening start by closing what was open, so the Director has to
 * be attached again after each. Input flows from pollEvents() through handleEvent(), which queues
 * touches, keys and text on the Director's event dispatcher, while window events go to the
 * background and foreground callbacks or to the renderer.
 */
#include "SdlBackend.h"

#include <SDL.h>

#include "SdlRenderer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace engine {
SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend()
{
    close();
}

bool SdlBackend::openWindow(int width, int height, const std::string& title)
{
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        log("sdl: no display (%s)", SDL_GetError());
        return false;
    }
    // Set only once SDL has started them, so close() quits just what this object started.
    initedSubsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_SHOWN);
    if (!window_)
    {
        log("sdl: cannot open a window (%s)", SDL_GetError());
        // Undoes the subsystem start above, leaving the object as if it had not been opened.
        close();
        return false;
    }
    sdlRenderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    int w = width;
    int h = height;
    if (sdlRenderer_)
    {
        // The output's size in pixels can differ from the window size asked for, so the renderer
        // is built with the real one.
        SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, w, h);
    }
    else
    {
        // No accelerated renderer: the frame goes into the window's own surface
        // (SDL's software renderer would copy it there through a texture of its
        // own), so the window needs no renderer at all.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface)
        {
            log("sdl: cannot draw into the window (%s)", SDL_GetError());
            close();
            return false;
        }
        w = surface->w;
        h = surface->h;
        renderer_ = std::make_unique<SdlRenderer>(nullptr, w, h);
        renderer_->setPresentWindow(window_);
    }
    renderer_->setPresentOnEndFrame(true);
    // SDL sends typed text as SDL_TEXTINPUT events only while text input is on; close() turns it
    // off again.
    SDL_StartTextInput();
    return true;
}

bool SdlBackend::openOffscreen(int width, int height)
{
    close();
    // Checked after close(), so a refused size still leaves the earlier output closed.
    if (width <= 0 || height <= 0)
    {
        log("sdl: bad off-screen size %dx%d", width, height);
        return false;
    }
    // Events only (no video): the software renderer on a surface needs no display.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0)
        initedSubsystems_ = SDL_INIT_EVENTS;
    // The compositor draws into its own framebuffer: nothing of SDL's is needed to
    // draw off-screen.
    renderer_ = std::make_unique<SdlRenderer>(nullptr, width, height);
    // Reached even when the event subsystem did not start: drawing works without it, and
    // pollEvents() then returns at once because no subsystem is recorded.
    return true;
}

// The order goes from user to used: the Director lets go of the renderer, the renderer is freed,
// then the SDL renderer, the window and the subsystems. Each member is cleared after its release,
// so a second call, such as the destructor's, finds nothing to do.
void SdlBackend::close()
{
    // Only our own renderer is detached; one that someone else has set since stays in place.
    if (renderer_ && Director::getInstance()->getRenderer() == renderer_.get())
        Director::getInstance()->setRenderer(nullptr);
    renderer_.reset();
    if (sdlRenderer_)
        SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_)
    {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
    if (initedSubsystems_)
        SDL_QuitSubSystem(initedSubsystems_);
    initedSubsystems_ = 0;
    // A press still held at closing would otherwise make the next window ignore its first press.
    mouseDown_ = false;
}

// Hands over a plain pointer and keeps the ownership here. With nothing open it sets the
// Director's renderer to null.
void SdlBackend::attachToDirector()
{
    Director::getInstance()->setRenderer(renderer_.get());
}

bool SdlBackend::saveScreenshot(const std::string& path) const
{
    if (!renderer_)
    {
        log("sdl: no frame to save as %s", path.c_str());
        return false;
    }
    return renderer_->saveScreenshot(path);
}

// With no renderer the result is false and the arguments stay as they were; otherwise the size is
// written before the pixels are read.
bool SdlBackend::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) const
{
    if (!renderer_)
        return false;
    width = renderer_->getOutputWidth();
    height = renderer_->getOutputHeight();
    return renderer_->readPixels(rgba);
}

void SdlBackend::pollEvents()
{
    if (!initedSubsystems_)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(&e);
}

// The pointer must be to an SDL_Event; it is cast without a check.
void SdlBackend::handleEvent(const void* sdlEvent)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    Director* director = Director::getInstance();
    EventDispatcher* events = director->getEventDispatcher();

    // Window pixels to the director's frame pixels (they differ when the window
    // was scaled by the desktop), then on to design points.
    auto toDesign = [&](int x, int y) {
        float fx = static_cast<float>(x);
        float fy = static_cast<float>(y);
        if (window_)
        {
            int ww = 0;
            int wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            const Size frame = director->getFrameSize();
            // A window without area would mean dividing by zero, so the point is then left
            // unscaled.
            if (ww > 0 && wh > 0)
            {
                // With a frame 1280 wide shown in a window 640 wide, x = 100 becomes 100 * 1280 /
                // 640 = 200.
                fx *= frame.width / static_cast<float>(ww);
                fy *= frame.height / static_cast<float>(wh);
            }
        }
        return director->frameToDesign(Vec2(fx, fy));
    };

    switch (e.type)
    {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The left button plays a single finger, always with id 0. mouseDown_ pairs each press
            // with one end, either a release or a cancel.
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_)
            {
                mouseDown_ = true;
                events->queueTouch(EventDispatcher::QueuedKind::TOUCH_BEGAN, 0,
                                   toDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moving the mouse with no button held is not a touch, so it queues nothing.
            if (mouseDown_)
                events->queueTouch(EventDispatcher::QueuedKind::TOUCH_MOVED, 0,
                                   toDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_)
            {
                mouseDown_ = false;
                events->queueTouch(EventDispatcher::QueuedKind::TOUCH_ENDED, 0,
                                   toDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool pressed = e.type == SDL_KEYDOWN;
            // Repeats of a held key are dropped, so holding one gives a single press and a single
            // release.
            if (pressed && e.key.repeat)
                break;
            switch (e.key.keysym.sym)
            {
                // Escape on a keyboard acts as the Android back key.
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    events->queueKey(EventKeyboard::KeyCode::KEY_BACK, pressed);
                    break;
                case SDLK_BACKSPACE:
                    events->queueKey(EventKeyboard::KeyCode::KEY_BACKSPACE, pressed);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    events->queueKey(EventKeyboard::KeyCode::KEY_ENTER, pressed);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Characters come in here, already composed by the keyboard layout; the key events
            // above carry only back, backspace and enter.
            events->queueTextInput(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            {
                // Minimizing can bring both events, and the flag lets only the first one run the
                // callback.
                if (!inBackground_)
                {
                    inBackground_ = true;
                    // A press in progress will never see its release.
                    if (mouseDown_)
                    {
                        mouseDown_ = false;
                        events->queueTouch(EventDispatcher::QueuedKind::TOUCH_CANCELLED, 0, Vec2());
                    }
                    if (onBackground_)
                        onBackground_();
                }
            }
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     e.window.event == SDL_WINDOWEVENT_RESTORED)
            {
                // The same holds on the way back: focus gained and restored together call
                // onForeground_ once.
                if (inBackground_)
                {
                    inBackground_ = false;
                    if (onForeground_)
                        onForeground_();
                }
            }
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED && renderer_)
            {
                // Uncovered: what the window shows may be gone.
                renderer_->showWholeNextFrame();
            }
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_ && window_)
            {
                int w = 0;
                int h = 0;
                if (sdlRenderer_)
                {
                    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
                }
                else
                {
                    // Not the surface itself: asking for it now would replace the
                    // one the renderer may still be drawing into.
                    SDL_GetWindowSize(window_, &w, &h);
                }
                renderer_->setOutputSize(w, h);
            }
            break;
        default:
            break;
    }
}
}  // namespace engine
