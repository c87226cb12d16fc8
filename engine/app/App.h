#pragma once
#include "engine/core/EventDispatcher.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;
struct SDL_Cursor;
struct SDL_Window;

namespace engine::app {

struct AppOptions {
    int windowWidth = 960;
    int windowHeight = 640;
    bool fullscreen = false;
    // No window: an offscreen software renderer of the window's size, and no real time
    // (the caller runs frames with frame(ms)).
    bool headless = false;
    std::string title = "Zarkwell";
    float stageWidth = 480;
    float stageHeight = 320;
    double framesPerSecond = 30;
    // Which renderer a window gets (headless runs always draw in software).
    render::RendererRequest renderer = render::RendererRequest::Automatic;
};

// What the game gets with CLOSE_REQUEST: it may cancel the close (and quit later itself).
class CloseRequest {
public:
    void cancel() { _cancelled = true; }
    bool isCancelled() const { return _cancelled; }

private:
    bool _cancelled = false;
};

// The SDL main loop: a window (or no window, headless) with the stage letterboxed in
// it, frames at a steady rate driving the one clock, input turned into stage touches,
// and the device's life (activation, the Back key, the close request, a lost graphics
// context) turned into events. Everything runs on the one thread.
class App : public EventDispatcher {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* BACK = "back";                   // Escape, or the device's Back key
    static constexpr const char* CLOSE_REQUEST = "closeRequest";  // data: CloseRequest*
    static constexpr const char* CONTEXT_LOST = "contextLost";
    static constexpr const char* CONTEXT_CREATED = "contextCreated";

    explicit App(AppOptions options = {});
    ~App() override;

    // Why no window can be opened here, in one line, or empty when one can: no video
    // driver starts, or the only one that does draws nowhere (SDL's stand-ins, unless
    // SDL_VIDEODRIVER asks for one by name). Asked before anything else is made.
    static std::string displayProblem();

    const std::shared_ptr<display::Stage>& stage() const { return _stage; }
    render::Renderer& renderer() { return *_renderer; }
    // Which renderer the window got, and why (for the start-up log line).
    const render::RendererChoice& rendererChoice() const { return _rendererChoice; }
    bool isHeadless() const { return _options.headless; }
    bool isActive() const { return _active; }

    // Runs frames until quit() (a window app), advancing the clock by real time.
    // Headless apps do not call it: their caller runs frame(ms).
    int run();
    void quit() { _running = false; }
    bool isRunning() const { return _running; }

    // One frame `ms` long: the clock advances, ENTER_FRAME goes out, the stage is drawn
    // (headless: only by screenshot(), so runs on the manual clock cost no drawing).
    void frame(double ms);
    // One turn of the loop `ms` long: a frame while active; while inactive only the
    // clock, so timers (a quit delay, the remote log's polling) keep running while the
    // stage's frames, input and drawing stop.
    void step(double ms);
    // Handles every waiting SDL event. SIGINT and SIGTERM arrive here as the window's
    // close request (SDL turns them into a quit event), so they end the game the same way.
    void pumpEvents();
    void render();
    // The stage as it is drawn now (at the output's resolution), as a PNG file.
    void screenshot(const std::string& path);

    // The letterbox: stage coordinates to output pixels, and window points back.
    render::Matrix stageToOutput() const;
    display::Point windowToStage(float windowX, float windowY) const;
    // The colour of the window around the stage (the letterbox bars).
    void setWindowColor(uint32_t rgb) { _windowColor = rgb; }
    uint32_t windowColor() const { return _windowColor; }

    // The mouse pointer's look, chosen after every frame: the hand over a live control
    // (Stage::isHandCursorAt), the arrow elsewhere and outside the stage.
    bool isHandCursor() const { return _handCursor; }

    // Feeds one SDL event through the app (the loop does; tests may push their own).
    void handleEvent(const SDL_Event& event);
    // The device's lifecycle, also reachable without SDL events (tests, tools).
    void deactivate();
    void activate();
    // A lost and re-created graphics context (`targetsOnly`: only render targets lost).
    void loseContext(bool targetsOnly = false);

    // Where errors that escape a handler are written; the loop goes on after them.
    void setErrorHandler(std::function<void(const std::string&)> handler) { _onError = std::move(handler); }

private:
    void guarded(const std::function<void()>& fn);
    SDL_Window* openWindow();
    void openRenderer();
    int touchIdForFinger(long long fingerId, bool create);
    void updateCursor();

    AppOptions _options;
    SDL_Window* _window = nullptr;
    std::unique_ptr<render::Renderer> _renderer;
    render::RendererChoice _rendererChoice;
    std::shared_ptr<display::Stage> _stage;
    bool _running = true;  // until quit(); run() returns at once after it
    bool _active = true;
    bool _mouseDown = false;
    // Where the mouse pointer is, in stage points, while it is over the window.
    std::optional<display::Point> _pointer;
    bool _handCursor = false;
    SDL_Cursor* _arrow = nullptr;
    SDL_Cursor* _hand = nullptr;
    std::map<long long, int> _fingers;
    int _nextFingerId = 1;
    uint32_t _windowColor = 0x000000;
    std::function<void(const std::string&)> _onError;
};

}
