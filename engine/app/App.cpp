/*
 * Runs the program's window, loop and input around one stage. run takes in the waiting events,
 * then hands the passed time to step, which moves the clock and, while the app is active, the
 * stage, the cursor and the picture. Mouse and finger events are turned into stage coordinates and
 * passed to the stage's touch processor, the mouse as touch 0. _active gates most input and the
 * frames, and losing it drops the touches in progress. Exceptions from event handling and frame
 * steps go to _onError, so the loop goes on.
 */
#include "engine/app/App.h"

#include "engine/app/OpenGlProbe.h"

#include "engine/core/Clock.h"
#include "engine/core/Error.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

namespace engine::app {

App::App(AppOptions options) : _options(std::move(options))
{
    // Touches come as touches and the mouse as the mouse: no synthesised doubles.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (_options.headless) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            throw Error(std::string("cannot start SDL events: ") + SDL_GetError());
        // Headless mode starts no SDL video and opens no window; _window and both cursors stay
        // null, and later code checks for that.
        _renderer = render::Renderer::createOffscreen(_options.windowWidth, _options.windowHeight);
        _rendererChoice = {render::RendererKind::Software, "headless: drawn on a surface in memory"};
    } else {
        // Asked before SDL's video starts here: the probe's child makes its own.
        const bool probed = _options.renderer != render::RendererRequest::Software;
        _rendererChoice = render::chooseRenderer(_options.renderer, probed ? probeOpenGlRenderer() : "");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw Error(std::string("cannot start SDL video: ") + SDL_GetError());
        openRenderer();
        // The screen stays awake while the game runs.
        SDL_DisableScreenSaver();
        _arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        _hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    }
    _stage = display::Stage::create(_options.stageWidth, _options.stageHeight);
    _onError = [](const std::string& text) { std::cerr << "error: " << text << "\n"; };
}

std::string App::displayProblem()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("no display to open a window on (") + SDL_GetError() + "); --headless runs without one";
    // Copied into a string before the video subsystem is closed, as the name belongs to SDL.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // These two drivers start without any screen, so a successful start alone proves nothing. They
    // count as a display only when the environment asked for that very one: dummy running with
    // SDL_VIDEODRIVER=dummy is accepted, dummy with the variable unset is a problem.
    const bool standIn = driver == "dummy" || driver == "offscreen";
    if (standIn && !(asked && driver == asked))
        return "no display to open a window on (only SDL's " + driver + " driver started); --headless runs without one";
    return {};
}

App::~App()
{
    // Taken down in reverse of the building: the stage while the renderer still exists, the
    // renderer before the window it draws on, and SDL's video last, after the cursors and the
    // window.
    _stage->dispose();
    _stage.reset();
    _renderer.reset();
    for (SDL_Cursor* cursor : {_arrow, _hand})
        if (cursor)
            SDL_FreeCursor(cursor);
    if (_window)
        SDL_DestroyWindow(_window);
    // Closes the same subsystems the constructor started, since SDL counts starts and stops for
    // each.
    SDL_QuitSubSystem(_options.headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS));
}

SDL_Window* App::openWindow()
{
    // Shown once its renderer is made.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (_options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        _options.windowWidth, _options.windowHeight, flags);
    if (!window)
        throw Error(std::string("cannot open a window: ") + SDL_GetError());
    return window;
}

void App::openRenderer()
{
    using render::RendererKind;
    _window = openWindow();
    _renderer = render::Renderer::createForWindow(_window, _rendererChoice.kind);
    // The renderer may have fallen back to software on its own; the recorded choice is corrected
    // so it tells what is really drawing.
    if (_rendererChoice.kind == RendererKind::OpenGL && _renderer->isSoftware())
        _rendererChoice = {RendererKind::Software, "OpenGL failed on the window"};
    SDL_ShowWindow(_window);
}

render::Matrix App::stageToOutput() const
{
    const float ow = static_cast<float>(_renderer->outputWidth()), oh = static_cast<float>(_renderer->outputHeight());
    // The smaller ratio fits the whole stage and the rest becomes equal bars. A stage of 800 by
    // 600 on an output of 1920 by 1080 gets min(2.4, 1.8) = 1.8 and is moved right by (1920 -
    // 1440) / 2 = 240, down by 0.
    const float scale = std::min(ow / _options.stageWidth, oh / _options.stageHeight);
    return {scale, 0, 0, scale, (ow - _options.stageWidth * scale) / 2, (oh - _options.stageHeight * scale) / 2};
}

display::Point App::windowToStage(float wx, float wy) const
{
    // Window points and output pixels differ on high-density screens.
    float ratioX = 1, ratioY = 1;
    if (_window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        // A window without size keeps the ratio 1 and so avoids a division by zero.
        if (w > 0 && h > 0) {
            ratioX = static_cast<float>(_renderer->outputWidth()) / static_cast<float>(w);
            ratioY = static_cast<float>(_renderer->outputHeight()) / static_cast<float>(h);
        }
    }
    // With that stage and a window of 960 by 540 points, the ratio is 2: the point (480, 270)
    // becomes the pixel (960, 540) and then the stage point (400, 300). Points on the bars come
    // out beyond the stage's edges.
    return stageToOutput().inverted().apply(wx * ratioX, wy * ratioY);
}

// Each call is a boundary of its own: what throws inside ends only that piece of work. Exceptions
// not derived from std::exception pass through.
void App::guarded(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        if (_onError)
            _onError(e.what());
    }
}

void App::frame(double ms)
{
    // Timers run before the stage moves, and drawing comes last, so the picture shows what both
    // did in this frame. The clock counts in milliseconds, the stage in seconds.
    guarded([&] { Clock::instance().advance(ms); });
    guarded([&] { _stage->advanceFrame(ms / 1000.0); });
    // The controls under a still pointer come and go with the frames, so the pointer's
    // look is chosen after each one, not only when the mouse moves.
    guarded([&] { updateCursor(); });
    // Headless frames are drawn only when a picture is asked for (screenshot).
    if (!_options.headless)
        guarded([&] { render(); });
}

void App::updateCursor()
{
    // An inactive app or a pointer outside the window gives the arrow, without asking the stage.
    const bool hand = _active && _pointer && _stage->isHandCursorAt(*_pointer);
    if (hand == _handCursor)
        return;
    _handCursor = hand;
    if (SDL_Cursor* cursor = hand ? _hand : _arrow)
        SDL_SetCursor(cursor);
}

void App::step(double ms)
{
    if (_active)
        frame(ms);
    else
        guarded([&] { Clock::instance().advance(ms); });
}

void App::render()
{
    _stage->renderStage(*_renderer, stageToOutput(), _windowColor);
    if (!_options.headless)
        _renderer->present();
}

void App::screenshot(const std::string& path)
{
    render();
    // Cuts the bars away: in the example of 1.8 the saved area is 1440 by 1080, starting at x 240.
    const render::Rectangle area = stageToOutput().applyToRect({0, 0, _options.stageWidth, _options.stageHeight});
    _renderer->savePng(path, area);
}

int App::run()
{
    const double period = 1000.0 / _options.framesPerSecond;
    Uint64 last = SDL_GetTicks64();
    while (_running) {
        pumpEvents();
        if (!_running)
            break;
        if (!_active) {
            // Waits for an event or a tenth of a second, then lets the timers run.
            SDL_WaitEventTimeout(nullptr, 100);
        }
        const Uint64 now = SDL_GetTicks64();
        const double elapsed = static_cast<double>(now - last);
        if (_active && elapsed < period) {
            // At 60 frames a second the period is 16.67 ms; after 10 ms this sleeps 6 ms. The
            // lower bound of 1 ms keeps the loop from spinning. The loop then starts over without
            // touching last, so input is taken in again and the waiting time still counts.
            SDL_Delay(static_cast<Uint32>(std::max(1.0, period - elapsed - 0.5)));
            continue;
        }
        last = now;
        // A long stall (a debugger, a slow disk) does not make time leap forward.
        step(std::min(elapsed, 250.0));
    }
    return 0;
}

void App::pumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
}

int App::touchIdForFinger(long long fingerId, bool create)
{
    auto it = _fingers.find(fingerId);
    if (it != _fingers.end())
        return it->second;
    // Motion and release do not create an entry, so a finger whose press was not taken, or was
    // dropped by deactivate, is answered with -1 and ignored.
    if (!create)
        return -1;
    return _fingers[fingerId] = _nextFingerId++;
}

void App::handleEvent(const SDL_Event& event)
{
    display::TouchProcessor& touches = _stage->touchProcessor();
    guarded([&] {
        switch (event.type) {
        case SDL_QUIT: {
            CloseRequest request;
            dispatchEvent(CLOSE_REQUEST, &request);
            // Listeners answer during the dispatch, so the request can be read right after it.
            if (!request.isCancelled())
                quit();
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: deactivate(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: activate(); break;
            case SDL_WINDOWEVENT_LEAVE: _pointer.reset(); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
            // Held keys repeat their press; only the first one counts as a step back.
            if (_active && !event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                dispatchEvent(BACK);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (_active && event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                const display::Point p = windowToStage(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                _mouseDown = true;
                touches.begin(0, p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const display::Point p = windowToStage(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                // Remembered even while inactive or with no button down, because updateCursor
                // needs the place on each frame.
                _pointer = p;
                if (_active && _mouseDown)
                    touches.move(0, p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press that was taken, so one that follows a
            // deactivation ends no touch.
            if (_mouseDown && event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                const display::Point p = windowToStage(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                _mouseDown = false;
                touches.end(0, p.x, p.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!_active)
                break;
            // Finger positions are fractions of the window.
            const float ox = event.tfinger.x * static_cast<float>(_renderer->outputWidth());
            const float oy = event.tfinger.y * static_cast<float>(_renderer->outputHeight());
            // A fraction times the output size is already in pixels, so the window-to-pixel ratio
            // of windowToStage is not applied here.
            const display::Point p = stageToOutput().inverted().apply(ox, oy);
            const int id = touchIdForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0)
                break;
            if (event.type == SDL_FINGERDOWN)
                touches.begin(id, p.x, p.y);
            else if (event.type == SDL_FINGERMOTION)
                touches.move(id, p.x, p.y);
            else {
                touches.end(id, p.x, p.y);
                // Forgotten only after the touch has ended; the same SDL finger pressed again gets
                // a new id.
                _fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_RENDER_TARGETS_RESET: loseContext(true); break;
        case SDL_RENDER_DEVICE_RESET: loseContext(false); break;
        default: break;
        }
    });
}

void App::deactivate()
{
    // Minimising can bring both a minimised and a focus-lost event; the second finds the app
    // inactive and sends nothing.
    if (!_active)
        return;
    _active = false;
    _mouseDown = false;
    _fingers.clear();
    // The held button and the fingers are forgotten and running touches cancelled before listeners
    // hear of it, so they find no touch half done.
    _stage->touchProcessor().cancelAll();
    dispatchEvent(DEACTIVATE);
}

void App::activate()
{
    if (_active)
        return;
    _active = true;
    dispatchEvent(ACTIVATE);
}

// The two events enclose the rebuilding: listeners hear of the loss before the textures are
// recreated, and of the new context once that is done. targetsOnly is true when SDL reports only
// its render targets reset, false when the whole device was.
void App::loseContext(bool targetsOnly)
{
    dispatchEvent(CONTEXT_LOST);
    _renderer->recreateTextures(targetsOnly);
    dispatchEvent(CONTEXT_CREATED);
}

}
