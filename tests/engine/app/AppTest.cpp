/*
 * Drives a headless App through its public entry points and checks what comes out on the stage,
 * the clock and the event listeners. Input is made up as SDL events and given to handleEvent,
 * while time moves only through frame and step, so results do not depend on real time. Window
 * pixels and stage points differ: the stage is 480 by 320 points, scaled and centred in the
 * window, and many expected numbers follow from that. Subscriptions are held in local variables
 * for as long as a test listens.
 */
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Clock.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "fixtures/display/FixtureArt.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

using engine::app::App;
using engine::app::AppOptions;
using namespace engine::display;

namespace {

// The default size is exactly twice the 480 by 320 stage, so there are no bars and a window
// position is simply double the stage position.
AppOptions headless(int w = 960, int h = 640)
{
    AppOptions o;
    o.headless = true;
    o.windowWidth = w;
    o.windowHeight = h;
    return o;
}

// Each test makes its App in its own body, so the App is gone before TearDown resets the shared
// clock.
struct AppScene : ::testing::Test {
    void SetUp() override { engine::Clock::instance().reset(); }
    void TearDown() override { engine::Clock::instance().reset(); }
};

SDL_Event mouse(Uint32 type, int x, int y)
{
    // Zeroed first, so fields a test does not set, such as the touch source or click count, have a
    // known value. The event is a union: only the part that belongs to the type is filled in.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

}

using AppTest = AppScene;

TEST_F(AppTest, FramesDriveTheOneClockAndEnterFrame)
{
    App app(headless());
    double passed = 0;
    // passedTime is in seconds while frame and the clock count milliseconds, hence 2.0 / 30 here
    // against 2000.0 / 30 for the clock.
    auto sub = app.stage()->addEventListener(Event::ENTER_FRAME,
        [&](Event& e) { passed += static_cast<EnterFrameEvent&>(e).passedTime(); });
    bool fired = false;
    // Two frames of 33.3 ms reach 66.7 ms, so a 50 ms timer must stay quiet in the first and fire
    // in the second.
    auto timer = engine::Clock::instance().callLater(50, [&] { fired = true; });
    app.frame(1000.0 / 30);
    EXPECT_FALSE(fired);
    app.frame(1000.0 / 30);
    EXPECT_TRUE(fired);
    EXPECT_NEAR(passed, 2.0 / 30, 1e-9);
    EXPECT_NEAR(engine::Clock::instance().now(), 2000.0 / 30, 1e-9);
}

TEST_F(AppTest, TheStageIsLetterboxedIntoAnyWindow)
{
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    // The scale is the smaller of w / 480 and h / 320, and what is left over is split evenly. For
    // 1280 by 640 that is min(2.67, 2) = 2, leaving (1280 - 960) / 2 = 160 at each side. For 960
    // by 800 it is 2, with (800 - 640) / 2 = 80 above and below.
    for (const Case& c : {Case{960, 640, 2, 0, 0}, Case{480, 320, 1, 0, 0}, Case{1280, 640, 2, 160, 0},
             Case{960, 800, 2, 0, 80}}) {
        App app(headless(c.w, c.h));
        const auto m = app.stageToOutput();
        EXPECT_FLOAT_EQ(m.a, c.scale);
        EXPECT_FLOAT_EQ(m.tx, c.offsetX);
        EXPECT_FLOAT_EQ(m.ty, c.offsetY);
        // The way back must undo offset and scale: in the 1280 wide window, stage (10, 20) lies at
        // window (180, 40).
        const Point p = app.windowToStage(c.offsetX + 10 * c.scale, c.offsetY + 20 * c.scale);
        EXPECT_NEAR(p.x, 10, 1e-4);
        EXPECT_NEAR(p.y, 20, 1e-4);

        // Bars and stage get different colours, so one pixel tells which of the two was drawn
        // there.
        app.setWindowColor(0x112233);
        app.stage()->setColor(0x231C17);
        app.render();
        auto pixel = [&](int x, int y) {
            uint32_t argb = 0;
            SDL_Rect r{x, y, 1, 1};
            SDL_RenderReadPixels(app.renderer().sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
            // The alpha byte is dropped to leave a plain RGB value to compare.
            return argb & 0xFFFFFF;
        };
        EXPECT_EQ(pixel(c.w / 2, c.h / 2), 0x231C17u);
        // The corner belongs to a bar as soon as either offset is above zero; otherwise the stage
        // reaches it.
        EXPECT_EQ(pixel(0, 0), c.offsetX > 0 || c.offsetY > 0 ? 0x112233u : 0x231C17u);
    }
}

TEST_F(AppTest, MouseInputTapsButtonsInStagePoints)
{
    App app(headless(1280, 640));  // bars of 160 pixels left and right
    const std::string dir = fixtures::freshDir("app");
    fixtures::writePng(dir + "/b.png", 40, 20, [](int, int) { return 0xFFFFFFFFu; });
    auto button = app.stage()->addChild(std::make_shared<Button>(Texture::fromFile(dir + "/b.png")));
    button->setPosition(100, 100);
    int triggered = 0;
    auto sub = app.stage()->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });
    // Stage (110, 110) is window (160 + 220, 220).
    app.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 380, 220));
    app.handleEvent(mouse(SDL_MOUSEBUTTONUP, 380, 220));
    EXPECT_EQ(triggered, 1);
    // A drag with the button held is no tap.
    app.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 370, 220));
    // In stage points the pointer goes from x = 105 to 120 and back to 110, always over the
    // button, which spans 100 to 140. So it is the movement that spoils the tap, not leaving the
    // button.
    app.handleEvent(mouse(SDL_MOUSEMOTION, 400, 220));
    app.handleEvent(mouse(SDL_MOUSEMOTION, 380, 222));
    app.handleEvent(mouse(SDL_MOUSEBUTTONUP, 380, 222));
    EXPECT_EQ(triggered, 1);
}

TEST_F(AppTest, ThePointerShowsTheHandOverALiveControlAndTheArrowElsewhere)
{
    App app(headless(1280, 640));  // bars of 160 pixels left and right
    const std::string dir = fixtures::freshDir("app-cursor");
    fixtures::writePng(dir + "/b.png", 40, 20, [](int, int) { return 0xFFFFFFFFu; });
    auto button = app.stage()->addChild(std::make_shared<Button>(Texture::fromFile(dir + "/b.png")));
    button->setPosition(100, 100);
    // A control of another kind: a sprite that asks for the hand, hit through its picture.
    auto die = app.stage()->addChild(std::make_shared<Sprite>());
    // The sprite draws nothing itself. The pointer meets its child image, and the hand asked for
    // on the parent must still apply.
    die->addChild(std::make_shared<Image>(Texture::fromFile(dir + "/b.png")));
    die->setPosition(200, 100);
    die->setHandCursor(true);
    // A cover over part of the button, as a popup's sheet would lie over a screen.
    auto cover = app.stage()->addChild(std::make_shared<Image>(Texture::fromFile(dir + "/b.png")));
    cover->setPosition(300, 200);
    auto covered = std::make_shared<Button>(Texture::fromFile(dir + "/b.png"));
    covered->setPosition(300, 200);
    // Index 0 puts this button beneath everything else, so the cover at the same place takes the
    // pointer first.
    app.stage()->addChildAt(covered, 0);

    // Window x = 160 + 2 * stage x, window y = 2 * stage y.
    struct Case {
        const char* what;
        // A negative x means that no motion event is sent and the pointer stays where the row
        // before left it.
        int x, y;
        std::function<void()> before;
        bool hand;
    };
    // The rows run in order on one App and build on each other: the button disabled in the third
    // row is enabled again in the fourth, with the pointer still on it. Window (580, 220) is stage
    // (210, 110), on the sprite; (780, 420) is (310, 210), on the cover; (40, 220) is x = -60, off
    // the stage.
    for (const Case& c : {Case{"a live button", 380, 220, {}, true},
             Case{"the stage beside it", 380, 400, {}, false},
             Case{"the button disabled", 380, 220, [&] { button->setEnabled(false); }, false},
             Case{"enabled again, without a move", -1, -1, [&] { button->setEnabled(true); }, true},
             Case{"the hand sprite's picture", 580, 220, {}, true},
             Case{"a button under a cover", 780, 420, {}, false},
             Case{"the letterbox bar", 40, 220, {}, false}}) {
        if (c.before)
            c.before();
        if (c.x >= 0)
            app.handleEvent(mouse(SDL_MOUSEMOTION, c.x, c.y));
        // The cursor is read after a frame, since a control can change under a resting pointer,
        // with no mouse event to tell of it.
        app.frame(1000.0 / 30);
        EXPECT_EQ(app.isHandCursor(), c.hand) << c.what;
    }
    // The pointer leaves the window over the button: the arrow.
    app.handleEvent(mouse(SDL_MOUSEMOTION, 380, 220));
    app.frame(1000.0 / 30);
    // Without the hand here, the arrow expected after leaving would prove nothing.
    ASSERT_TRUE(app.isHandCursor());
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    app.handleEvent(leave);
    app.frame(1000.0 / 30);
    EXPECT_FALSE(app.isHandCursor());
}

TEST_F(AppTest, AStandInVideoDriverIsNoDisplayUnlessAskedForByName)
{
    const char* before = SDL_getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer hold the old value once the variable is
    // set again.
    const std::string saved = before ? before : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(App::displayProblem(), "") << "asked for by name";
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const std::string problem = App::displayProblem();
    // rfind with position 0 tests for a prefix: the message has to begin with these words.
    EXPECT_EQ(problem.rfind("no display", 0), 0u) << problem;
    EXPECT_NE(problem.find("--headless"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    // A variable that was not set is removed again, not left empty, so later tests see the
    // environment as it was.
    if (before)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
}

TEST_F(AppTest, BackKeyCloseRequestAndFocus)
{
    App app(headless());
    std::vector<std::string> events;
    // The listener reads this by reference, so the same listener refuses the first request and
    // lets the second through.
    bool cancelClose = true;
    auto s1 = app.addEventListener(App::BACK, [&](const std::any&) { events.push_back("back"); });
    auto s2 = app.addEventListener(App::CLOSE_REQUEST, [&](const std::any& data) {
        events.push_back("close");
        // The event carries a pointer to the request, so cancelling it here is seen by the App
        // once the listeners return. The any_cast must name exactly this pointer type or it
        // throws.
        if (cancelClose)
            std::any_cast<engine::app::CloseRequest*>(data)->cancel();
    });
    auto s3 = app.addEventListener(App::DEACTIVATE, [&](const std::any&) { events.push_back("deactivate"); });
    auto s4 = app.addEventListener(App::ACTIVATE, [&](const std::any&) { events.push_back("activate"); });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    app.handleEvent(key);
    key.key.repeat = 1;  // held down: once only
    app.handleEvent(key);

    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    app.handleEvent(window);
    // Losing the focus and then being minimised must give a single "deactivate", as the list at
    // the end shows.
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;  // already inactive
    app.handleEvent(window);
    EXPECT_FALSE(app.isActive());
    window.window.event = SDL_WINDOWEVENT_RESTORED;
    app.handleEvent(window);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    app.handleEvent(quit);
    EXPECT_TRUE(app.isRunning());  // the game cancelled it
    cancelClose = false;
    app.handleEvent(quit);
    EXPECT_EQ(events, (std::vector<std::string>{"back", "deactivate", "activate", "close", "close"}));
    EXPECT_FALSE(app.isRunning());
}

TEST_F(AppTest, ADeviceResetIsALostAndRecreatedContext)
{
    App app(headless());
    const std::string dir = fixtures::freshDir("appctx");
    fixtures::writePng(dir + "/p.png", 20, 20, [](int, int) { return 0xFF00FF00u; });
    engine::assets::AssetManager assets(dir);
    assets.enqueueFile("p.png");
    assets.loadQueue(nullptr);
    // The queue loads on a clock step, not inside loadQueue, so the texture can be fetched only
    // after this frame.
    app.frame(1);
    app.stage()->addChild(std::make_shared<Image>(assets.getTexture("p")));

    std::vector<std::string> events;
    auto s1 = app.addEventListener(App::CONTEXT_LOST, [&](const std::any&) { events.push_back("lost"); });
    auto s2 = app.addEventListener(App::CONTEXT_CREATED, [&](const std::any&) { events.push_back("created"); });
    auto s3 = assets.addEventListener(engine::assets::AssetManager::TEXTURES_RESTORED,
        [&](const std::any&) { events.push_back("restored"); });
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    app.handleEvent(reset);
    // Lost and created are followed by the restore of the pictures, for which the clock has to
    // move once more.
    app.frame(1);
    EXPECT_EQ(events, (std::vector<std::string>{"lost", "created", "restored"}));

    const std::string shot = dir + "/shot.png";
    app.screenshot(shot);
    SDL_Surface* s = engine::render::Renderer::loadSurface(shot);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 960);
    // The pitch is in bytes, so it is divided by 4 to step in 32-bit pixels. Window pixel (5, 5)
    // is stage (2.5, 2.5), inside the 20 by 20 picture.
    const uint32_t px = static_cast<uint32_t*>(s->pixels)[5 * s->pitch / 4 + 5];
    EXPECT_EQ(px & 0xFFFFFF, 0x00FF00u);
    SDL_FreeSurface(s);
}

TEST_F(AppTest, FingersAreSeveralTouchesAtStagePoints)
{
    App app(headless());
    std::vector<std::tuple<int, TouchPhase, float, float>> seen;
    auto sub = app.stage()->addEventListener(Event::TOUCH, [&](Event& e) {
        for (const Touch& t : static_cast<TouchEvent&>(e).touches())
            if (t.phase != TouchPhase::Stationary)
                seen.emplace_back(t.id, t.phase, t.globalX, t.globalY);
    });
    auto finger = [&](Uint32 type, long long id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window. With 960 by 640, (0.25, 0.5) is
        // window (240, 320) and so stage (120, 160).
        e.tfinger.x = x;
        e.tfinger.y = y;
        app.handleEvent(e);
    };
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 99, 0.75f, 0.5f);
    finger(SDL_FINGERMOTION, 99, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 77, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 99, 0.5f, 0.25f);
    using P = TouchPhase;
    // SDL's finger ids 77 and 99 become touches 1 and 2 in order of arrival, and the second keeps
    // its number after the first is lifted.
    EXPECT_EQ(seen, (std::vector<std::tuple<int, TouchPhase, float, float>>{{1, P::Began, 120, 160}, {2, P::Began, 360, 160},
                        {2, P::Moved, 240, 80}, {1, P::Ended, 120, 160}, {2, P::Ended, 240, 80}}));
}

TEST_F(AppTest, TimersRunWhileInactiveAndFramesDoNot)
{
    App app(headless());
    int frames = 0;
    auto sub = app.stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    bool quitDelayDone = false;
    auto timer = engine::Clock::instance().callLater(700, [&] { quitDelayDone = true; });
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    app.handleEvent(window);
    // Eight steps of 100 ms make 800 ms, enough for the 700 ms timer. The test calls step, not
    // frame, because step is what leaves out the stage's frame while the App is inactive.
    for (int i = 0; i < 8; ++i)
        app.step(100);
    EXPECT_TRUE(quitDelayDone) << "a close asked for while minimised ends without a second request";
    EXPECT_EQ(frames, 0);
    window.window.event = SDL_WINDOWEVENT_RESTORED;
    app.handleEvent(window);
    app.step(1000.0 / 30);
    // Exactly one: the frames missed while minimised are not made up for.
    EXPECT_EQ(frames, 1);
}

TEST_F(AppTest, TerminationSignalsAreCloseRequests)
{
    App app(headless());
    int closes = 0;
    auto sub = app.addEventListener(App::CLOSE_REQUEST, [&](const std::any& data) {
        ++closes;
        // Cancelled so that the App keeps running and the second signal meets a live one.
        std::any_cast<engine::app::CloseRequest*>(data)->cancel();  // the game begins its exit
    });
    for (int signal : {SIGTERM, SIGINT}) {
        // raise returns once the signal's handler has run; pumpEvents then turns the signal into a
        // close request. With no handler installed, the default action would end the test program.
        std::raise(signal);
        app.pumpEvents();
    }
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(app.isRunning());
}
