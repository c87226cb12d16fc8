// zarkwell-dev scene KIND: builds a scene on the display tree and shows it, in a
// window or headless with a screenshot. The kind "demo" shows what the display layer
// can do: an atlas, buttons, texts in both languages and both fonts, a render texture,
// a clipped list and an additive glow.
#include "SceneRegistry.h"

#include "engine/core/Clock.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/TextField.h"
#include "engine/display/Tween.h"
#include "tests/fixtures/display/FixtureArt.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <exception>

namespace dev {

// The map is a local static, created on the first call, so registrations that run during static
// initialisation in other source files find it ready whatever order they come in. They and
// runScene share this one map, and its sorted keys put the usage list in alphabetical order.
std::map<std::string, SceneKind>& sceneKinds()
{
    static std::map<std::string, SceneKind> kinds;
    return kinds;
}

}

namespace {

using namespace engine::display;

// Makes a text that belongs to no parent yet; the caller adds it to the tree. The position is in
// the coordinates of whichever parent it is given.
std::shared_ptr<TextField> label(float x, float y, float w, float h, const std::string& text, const std::string& font,
    float size, uint32_t colour, HAlign align = HAlign::Left)
{
    auto t = std::make_shared<TextField>(w, h, text, font, size, colour);
    t->setPosition(x, y);
    t->setHAlign(align);
    t->setVAlign(VAlign::Top);
    t->setKerning(false);
    return t;
}

// The demo's art: one atlas of flat and round pictures made on the spot.
void writeDemoAtlas(const std::string& dir)
{
    // The first four numbers of an entry are its place in the 512 x 256 sheet, and entries must
    // neither overlap nor leave it. The glow, for example, starts at y 160 and is 96 high, so it
    // ends exactly on the bottom edge at 256.
    fixtures::writeAtlas(dir, "demoAtlas", 512, 256,
        {{"demo/button", 0, 0, 240, 80, 0xFF8A5A2B}, {"demo/button_edge", 0, 80, 240, 8, 0xFF4A2A10},
            {"demo/panel", 256, 0, 200, 120, 0xFF3B2F26}, {"demo/row", 256, 120, 200, 40, 0xFF5C4A3A},
            {"demo/gem_red", 0, 96, 64, 64, 0xFFD03030, 0, 0, -1, -1, true},
            {"demo/gem_blue", 64, 96, 64, 64, 0xFF3060E0, 0, 0, -1, -1, true},
            {"demo/gem_green", 128, 96, 64, 64, 0xFF40C060, 8, 8, 80, 80, true},
            {"demo/glow", 0, 160, 96, 96, 0xFFFFE8A0, 0, 0, -1, -1, true, true}});
}

// Files are queued first and the tree is built in the load callback, because textures and fonts
// can only be fetched by name once loaded. The result is true whatever the loading brought;
// runScene prints the asset manager's problems after the frames.
bool buildDemo(dev::SceneContext& scene)
{
    const std::string fixtures = scene.sourceDir + "/tests/fixtures/display/";
    const std::string dir = fixtures::freshDir("scene-demo");
    writeDemoAtlas(dir);
    auto& assets = scene.assets;
    assets.enqueueFile(dir + "/demoAtlas.png", "demoAtlas");
    assets.enqueueFile(dir + "/demoAtlas.xml", "demoAtlasXml");
    // The game's own fonts and controls atlas when the build has made them, else the
    // fixture fonts alone.
    const std::string media = scene.appDir + "/assets/media/";
    // Both fonts must be present or neither is used, so built and fixture fonts are never mixed.
    // Only the xml files are tested; each png is expected beside its xml.
    const bool built = std::filesystem::exists(media + "fonts/Rumpel.xml") && std::filesystem::exists(media + "fonts/RumpelBorder.xml");
    const std::string serif = built ? media + "fonts/Rumpel" : fixtures + "demoSerif";
    const std::string border = built ? media + "fonts/RumpelBorder" : fixtures + "demoBorder";
    // The asset names are the same for either source, so the callback can register the fonts
    // without knowing which one was chosen.
    assets.enqueueFile(serif + ".png", "FontSerif");
    assets.enqueueFile(serif + ".xml", "FontSerifXml");
    assets.enqueueFile(border + ".png", "FontBorder");
    assets.enqueueFile(border + ".xml", "FontBorderXml");
    // Without the controls atlas the demo still works: the lookups of its textures below are
    // checked and the missing ones skipped.
    if (std::filesystem::exists(media + "controls.xml")) {
        assets.enqueueFile(media + "controls.png", "controls");
        assets.enqueueFile(media + "controls.xml", "controlsXml");
    }
    auto stage = scene.app.stage();
    stage->setColor(0x231C17);
    // The stage is held by a shared pointer, but assets is captured by reference, so the manager
    // must outlive the loading. It does, as runScene keeps it until the command ends.
    assets.loadQueue([stage, &assets](double ratio) {
        // The callback also reports progress; building on an earlier call would find textures
        // missing and add the screen more than once.
        if (ratio < 1)
            return;
        // The fonts must be registered before the first label, which refers to them by the names
        // "Serif" and "Border".
        assets.registerBitmapFont("Serif", "FontSerif", "FontSerifXml");
        assets.registerBitmapFont("Border", "FontBorder", "FontBorderXml");
        auto tex = [&assets](const std::string& name) { return assets.getTexture(name); };

        // Built on the 960 x 640 grid, shown at half scale, like every screen.
        auto screen = stage->addChild(std::make_shared<Sprite>());
        screen->setName("demoScreen");
        // Everything below is placed in grid units: a child at (40, 420) appears at (20, 210) on
        // the stage.
        screen->setScale(0.5f);

        screen->addChild(label(40, 24, 880, 60, "Display demo <color='0xFF9900'>(display tree)</color>", "Border", 44,
            0xFFFFFF, HAlign::Center));
        screen->addChild(label(40, 100, 560, 120,
            "The road of tiles goes on. <color='0xFF9900'>Level up!</color>\nA second line, wrapped at the box's edge.",
            "Serif", 26, 0xE4D27A));
        screen->addChild(label(40, 230, 560, 120,
            "Дорога уходит вдаль. <color='0xff9900'>Новый уровень!</color>\nЁжик и съешь ещё этих мягких булок.", "Serif",
            26, 0xE4D27A));
        screen->addChild(label(40, 350, 560, 50, "Border font: Рамка и тень", "Border", 32, 0xFFFFFF));

        // Buttons with texts in both languages; the second is disabled.
        const char* texts[] = {"Play", "Играть", "Disabled"};
        for (int i = 0; i < 3; ++i) {
            auto button = screen->addChild(std::make_shared<Button>(tex("demo/button"), texts[i]));
            button->setName(std::string("btn") + std::to_string(i));
            // A step of 260 leaves 20 between buttons that are 240 wide: they start at 40, 300 and
            // 560.
            button->setPosition(40 + i * 260.f, 420);
            button->textField()->setFontName("Border");
            button->textField()->setFontSize(34);
            // The count starts at 0, so this turns off the button labelled "Disabled".
            button->setEnabled(i != 2);
        }

        // A clipped list: the last row is cut off by the clip rectangle.
        auto panel = screen->addChild(std::make_shared<Image>(tex("demo/panel")));
        // At scale 1.4 the 200 x 120 panel covers 280 x 168, which leaves a margin of 20 on the
        // left and right of the 240-wide list placed over it.
        panel->setPosition(640, 100);
        panel->setScale(1.4f);
        auto list = screen->addChild(std::make_shared<Sprite>());
        list->setName("clippedList");
        list->setPosition(660, 120);
        // The rectangle is in the list's own coordinates. Rows are 40 high and 48 apart, so the
        // row at 96 would end at 136 and is cut at 130, while the one at 144 lies wholly outside.
        list->setClipRect(Rectangle{0, 0, 240, 130});
        for (int i = 0; i < 4; ++i) {
            auto row = list->addChild(std::make_shared<Image>(tex("demo/row")));
            row->setPosition(0, i * 48.f);
            // Stretches the 200-wide picture to 240, the width of the clip rectangle.
            row->setScaleX(1.2f);
            // The text is added to the list and not to its row, otherwise the row's horizontal
            // stretch would widen the letters too.
            list->addChild(label(10, i * 48.f + 4, 220, 40, "Row " + std::to_string(i + 1) + " / Ряд", "Serif", 24,
                0xFFFFFF));
        }

        // A render texture: three gems composed once into one texture, shown twice.
        auto stack = std::make_shared<Sprite>();
        stack->addChild(std::make_shared<Image>(tex("demo/gem_red")));
        // addChild returns the child it was given, so the position can be set in the same
        // statement.
        stack->addChild(std::make_shared<Image>(tex("demo/gem_blue")))->setPosition(40, 0);
        stack->addChild(std::make_shared<Image>(tex("demo/gem_green")))->setPosition(12, 24);
        // The size has to hold the whole stack: the blue gem, 64 wide and placed at 40, reaches
        // 104 of the 120.
        auto composed = RenderTexture::create(120, 110);
        composed->draw(*stack);
        // The stack is only a model for the drawing and never joins the stage. It may go once it
        // is drawn, since both images below show the composed texture.
        stack->dispose();
        auto shown = screen->addChild(std::make_shared<Image>(composed));
        shown->setPosition(660, 300);
        auto turned = screen->addChild(std::make_shared<Image>(composed));
        // Half of 120 x 110, so the picture turns and shrinks about its centre, and the position
        // (860, 360) is where that centre lands.
        turned->setPivotX(60);
        turned->setPivotY(55);
        turned->setPosition(860, 360);
        turned->setRotation(0.5f);
        turned->setScale(0.8f);

        // An additive glow over a gem.
        auto gem = screen->addChild(std::make_shared<Image>(tex("demo/gem_blue")));
        gem->setPosition(700, 500);
        auto glow = screen->addChild(std::make_shared<Image>(tex("demo/glow")));
        glow->setBlendMode(BlendMode::Additive);
        // The glow is 96 wide and the gem 64, so starting 16 further left and up centres both on
        // (732, 532). It is added after the gem and so drawn over it.
        glow->setPosition(684, 484);
        Juggler::instance().tween(glow, 1.0, {{"alpha", 0.6}}, Transition::EaseInOut);

        // A row of the game's controls, when they are built, one with the magic glow.
        float x = 250;
        for (const char* name : {"controls/button_ok", "controls/button_back", "controls/button_yes", "controls/button_no",
                 "controls/button_shop", "controls/button_inventory"}) {
            // A missing control is skipped before x moves on, so the row closes up without a gap.
            auto t = tex(name);
            if (!t)
                continue;
            auto control = screen->addChild(std::make_shared<Button>(t));
            control->setName(name);
            // Fits the longer side into 70 but never enlarges: a 140 x 100 picture is halved to 70
            // x 50, a 35 x 35 one keeps its size. With a step of 75 at least 5 stay free between
            // neighbours.
            control->setScale(std::min(1.f, 70 / std::max(t->width(), t->height())));
            control->setPosition(x, 530);
            x += 75;
        }
        if (auto magic = tex("controls/magic_glow")) {
            auto glowing = screen->addChild(std::make_shared<Image>(magic));
            glowing->setBlendMode(BlendMode::Additive);
            // Scaled both up and down until the longer side is 90. From x 238 a square glow
            // reaches 328, around the first control's 250 to 320; being added later, it lies over
            // that control.
            glowing->setScale(90 / std::max(magic->width(), magic->height()));
            glowing->setPosition(238, 518);
        }

        // The atlas itself, small, in the corner.
        if (auto atlas = assets.getTextureAtlas("demoAtlas")) {
            auto sheet = screen->addChild(std::make_shared<Image>(atlas->texture()));
            // At 0.4 the 512 x 256 sheet takes about 205 x 102, so from y 520 it ends near 622,
            // inside the 640 of the grid.
            sheet->setScale(0.4f);
            sheet->setPosition(40, 520);
        }
    });
    return true;
}

const dev::SceneKindRegistration demo({"demo", "the display layer's demonstration scene", buildDemo});

// Returns 2 for a missing or unknown kind, 1 when the builder gives up or an exception arrives,
// and 0 after a headless or screenshot run. An interactive window returns whatever the app's own
// loop returns.
int runScene(const std::vector<std::string>& words)
{
    const dev::DevArgs args(words);
    // The empty test must come first, as the second one reads word 0. Looking up with count keeps
    // an unknown name from being inserted into the map as an empty kind.
    if (args.words().empty() || !dev::sceneKinds().count(args.words()[0])) {
        std::fprintf(stderr, "usage: zarkwell-dev scene KIND [--screenshot FILE] [--frames N] [--window] [--dump]\nkinds:\n");
        for (const auto& [name, kind] : dev::sceneKinds())
            std::fprintf(stderr, "  %-12s %s\n", name.c_str(), kind.usage.c_str());
        return 2;
    }
    try {
        engine::app::AppOptions options;
        options.headless = !args.has("--window");
        options.windowWidth = static_cast<int>(args.getInt("--width", 960));
        options.windowHeight = static_cast<int>(args.getInt("--height", 640));
        options.fullscreen = args.has("--fullscreen");
        engine::app::App app(options);
        // Declared after the app so that it is destroyed before it, while the app still exists.
        engine::assets::AssetManager assets;
        dev::SceneContext context{app, assets, args, ZW_APP_DIR, ZW_SOURCE_DIR};
        // The brackets cannot insert here, because the name was found in the map above.
        if (!dev::sceneKinds()[args.words()[0]].build(context))
            return 1;
        // In a window with a screenshot asked for, the frames run as headless and the
        // window's own renderer is what the picture shows.
        if (!options.headless && !args.has("--screenshot")) {
            // In a window: Escape quits, and taps on buttons are printed.
            auto back = app.addEventListener(engine::app::App::BACK, [&app](const std::any&) { app.quit(); });
            // One listener on the stage serves the buttons of any scene. The output is flushed at
            // once because the loop goes on and a piped stdout would otherwise hold the lines
            // back.
            auto taps = app.stage()->addEventListener(engine::display::Event::TRIGGERED, [](engine::display::Event& e) {
                std::printf("triggered %s\n", e.target() ? e.target()->name().c_str() : "?");
                std::fflush(stdout);
            });
            // An interactive run ends here, so --frames, --dump and the list of asset problems
            // have no effect on it.
            return app.run();
        }
        // Each frame advances a fixed 1000/30 ms however long it really takes, so the default 30
        // frames make one second of scene time and 90 make three. Zero or less runs none.
        const long long frames = args.getInt("--frames", 30);
        for (long long i = 0; i < frames; ++i)
            app.frame(1000.0 / 30);
        // Taken after the last frame, so the number of frames decides which moment of an animation
        // is seen.
        if (args.has("--screenshot")) {
            const std::string path = args.get("--screenshot", "scene.png");
            app.screenshot(path);
            std::printf("screenshot: %s\n", path.c_str());
        }
        if (args.has("--dump"))
            std::printf("%s", engine::display::SceneProbe::dump(*app.stage()).c_str());
        // Problems with assets are printed but leave the exit code at 0, so a script has to read
        // stderr to notice them.
        for (const auto& problem : assets.problems())
            std::fprintf(stderr, "problem: %s\n", problem.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scene: %s\n", e.what());
        return 1;
    }
}

const dev::DevCommandRegistration command({"scene",
    "scene KIND [--screenshot FILE] [--frames N] [--window] [--dump]: show a scene (kinds: demo, ...)", runScene});

}
