#pragma once
// The SDL2 platform layer the desktop host uses: a window (or an off-screen
// framebuffer when there is no display or none is wanted), the renderer the
// director draws with, PNG screenshots, and SDL events turned into engine input.
//
// Input: the left mouse button is touch 0 (points mapped from window pixels to the
// director's frame pixels; the director's show-all mapping takes them on to design
// points); Escape and the Android-style AC Back arrive as the back key, Backspace
// as KEY_BACKSPACE; typed text goes to the focused text field. Window focus lost
// and gained call the background and foreground callbacks, once per change.
// Everything is queued for the director's next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class SdlRenderer;

class SdlBackend
{
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // A window of w x h pixels with an accelerated renderer; without one the
    // frame is copied into the window's own surface. False (logged) when no
    // window can be opened.
    bool openWindow(int width = 1280, int height = 720, const std::string& title = "My Game");
    // An off-screen framebuffer (the compositor's own). Needs no display.
    bool openOffscreen(int width = 1280, int height = 720);
    // Closes the window or the off-screen output (also done by the destructor).
    void close();

    bool isOpen() const { return renderer_ != nullptr; }
    bool isWindowed() const { return window_ != nullptr; }
    SDL_Window* getWindow() const { return window_; }
    SdlRenderer* getRenderer() const { return renderer_.get(); }
    // Makes the director draw through this backend (the director keeps no ownership).
    void attachToDirector();

    // Reads every pending SDL event and queues the input it carries.
    void pollEvents();
    // True after the window was closed by the user (SDL_QUIT).
    bool isQuitRequested() const { return quit_; }

    void setBackgroundCallback(std::function<void()> cb) { onBackground_ = std::move(cb); }
    void setForegroundCallback(std::function<void()> cb) { onForeground_ = std::move(cb); }

    // Writes what the last frame drew as a PNG file.
    bool saveScreenshot(const std::string& path) const;
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;

    // Called by pollEvents for each SDL event (exposed for tests with synthetic events).
    void handleEvent(const void* sdlEvent);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    unsigned initedSubsystems_ = 0;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    std::function<void()> onBackground_;
    std::function<void()> onForeground_;
};
}  // namespace engine
