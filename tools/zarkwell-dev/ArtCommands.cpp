// Art command: look at a figure of the built data sets without starting the game
// (a whole atlas is shown by `scene sheet ATLAS`, ArtScenes.cpp).
//   art armature NAME [--movement M] [--frames N] [--set SET] [--items LIST] --screenshot OUT.png
//                                              a strip of poses through one movement; LIST
//                                              dresses the figure: "PATH=TEX+TEX;PATH=TEX"
//                                              (bone paths, item textures stacked at scale 2
//                                              as the item texture cache composes them)
// The data sets are every NAME.xml of assets/media/anim/; drawn by the game's renderer.
#include "DevCommand.h"

#include "engine/anim/Armature.h"
#include "engine/anim/Factory.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureAtlas.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr uint32_t kBackground = 0x231C17;
constexpr uint32_t kCream = 0xFFFFBD;

// Binary mode hands the bytes over unchanged on every platform. An unreadable file throws with its
// path, which ends the command before a picture is written.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path.string() + ": cannot read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A renderer and the label font, made once the page size is known.
struct Canvas {
    // Declared before the stage so that it is destroyed after it: members go in reverse order.
    std::unique_ptr<render::Renderer> renderer;
    std::shared_ptr<display::Stage> stage;

    Canvas(int width, int height, const fs::path& media)
    {
        // The hint has to be set before SDL_Init, which picks the video driver. The dummy driver
        // needs no display, so the command also runs on a machine without a screen.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        renderer = render::Renderer::createOffscreen(width, height);
        // The stage has the same size as the render target, and save() draws it with an identity
        // matrix, so stage coordinates are pixels of the picture.
        stage = display::Stage::create(float(width), float(height));
        stage->setColor(kBackground);
        const fs::path fonts = media / "fonts";
        if (fs::exists(fonts / "Rumpel.xml"))
            display::BitmapFont::registerFont(
                display::BitmapFont::fromFiles((fonts / "Rumpel.png").string(), (fonts / "Rumpel.xml").string()), "Rumpel");
    }
    void label(const std::string& text, float x, float y, float width, float size = 16)
    {
        // The box is 1.6 times the font size high: 25.6 for the default 16, which fits the strip
        // of 40 below the cells.
        auto field = std::make_shared<display::TextField>(width, size * 1.6f, text, "Rumpel", size, kCream);
        field->setHAlign(display::HAlign::Center);
        field->setX(x);
        field->setY(y);
        stage->addChild(field);
    }
    // Draws the stage once, so everything must have been added and posed before this call. The
    // zero it returns is passed up through armature() and run() as the command's result.
    int save(const std::string& path)
    {
        renderer->beginFrame(stage->color());
        stage->renderStage(*renderer, render::Matrix{});
        renderer->savePng(path);
        std::printf("wrote %s\n", path.c_str());
        return 0;
    }
};

fs::path mediaDir(const dev::DevArgs& options)
{
    return fs::path(options.get("--app-dir", ZW_APP_DIR)) / "assets" / "media";
}

// Puts item pictures into bone paths, each stack at scale 2 with its top left on the bone.
void dressFigure(anim::Armature& figure, const std::string& list, const display::TextureAtlas& items)
{
    // For "a/b=x+y;c=z" the first entry stacks x and y on bone a/b and the second puts z on c. A
    // trailing semicolon adds no entry, but an empty one in the middle throws because it has no
    // equals sign.
    std::stringstream entries(list);
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        const auto eq = entry.find('=');
        if (eq == std::string::npos)
            throw std::runtime_error("--items: expected PATH=TEXTURE+TEXTURE, got '" + entry + "'");
        auto bone = figure.getBoneByPath(entry.substr(0, eq));
        if (!bone)
            throw std::runtime_error("--items: no bone '" + entry.substr(0, eq) + "'");
        auto stack = std::make_shared<display::Sprite>();
        std::stringstream names(entry.substr(eq + 1));
        std::string name;
        while (std::getline(names, name, '+')) {
            auto texture = items.getTexture(name);
            if (!texture)
                throw std::runtime_error("--items: no item texture '" + name + "'");
            auto picture = std::make_shared<display::Image>(texture);
            picture->setScale(2);
            stack->addChild(picture);
        }
        // Reached once the entry's textures have all been found. An entry with nothing after the
        // equals sign gives the bone an empty sprite.
        bone->setDisplay(stack);
    }
}

// Builds one figure per frame, moves it to that frame's time and places it in its own cell. The
// figures stay on the stage together, and a single save at the end draws the strip. Errors are
// thrown, so a failure in any frame leaves no picture from this run.
int armature(const dev::DevArgs& options)
{
    if (options.words().size() < 2)
        throw std::runtime_error("usage: art armature NAME [--movement M] [--frames N] --screenshot OUT.png");
    const std::string name = options.words()[1];
    const fs::path media = mediaDir(options);
    const int frames = int(std::clamp<long long>(options.getInt("--frames", 6), 1, 24));
    const float scale = float(options.getDouble("--scale", 0.6));
    const int cell = int(options.getInt("--cell", 360));
    // Six frames of 360 make a page of 2160 by 400; the extra 40 is the caption strip.
    Canvas canvas(frames * cell, cell + 40, media);

    anim::Factory factory;
    for (const auto& entry : fs::directory_iterator(media / "anim")) {
        const std::string file = entry.path().filename().string();
        // Atlas descriptions share the folder and the extension, so they are told apart by name
        // and not parsed as data sets.
        if (entry.path().extension() == ".xml" && file.find("_atlas") == std::string::npos)
            factory.parseDataSet(entry.path().string());
    }
    // Loaded once, outside the loop, and shared by the figures of all frames.
    std::unique_ptr<display::TextureAtlas> items;
    if (options.has("--items")) {
        const fs::path xml = media / "atlasItems.xml";
        items = std::make_unique<display::TextureAtlas>(display::Texture::fromFile((media / "atlasItems.png").string()),
                                                        readText(xml), xml.string());
    }
    const std::string movement = options.get("--movement", "");
    const std::string setName = options.get("--set", "");
    float duration = 0;
    for (int i = 0; i < frames; ++i) {
        // A new figure for each frame, since one object on the stage could show only one pose when
        // the page is drawn.
        auto figure = factory.buildArmature(name, setName);
        if (!figure)
            throw std::runtime_error("no armature '" + name + "' in " + (media / "anim").string());
        if (items)
            dressFigure(*figure, options.get("--items"), *items);
        // Without --movement the first one is shown. A figure with no movements is left unplayed
        // with a duration of zero, so its cells repeat the same time.
        const std::string shown = movement.empty() && !figure->movementNames().empty() ? figure->movementNames().front() : movement;
        if (!shown.empty() && !figure->play(shown))
            throw std::runtime_error("armature '" + name + "' has no movement '" + shown + "'");
        duration = shown.empty() ? 0 : figure->animation().movementDuration(shown);
        // A loop's last pose is its first, so the strip stops one step short of it.
        const float t = frames > 1 ? duration * float(i) / float(frames) : 0;
        // The first frame advances by a tiny step instead of zero; its caption still reads 0.00.
        figure->advanceTime(std::max(t, 0.0001f));
        figure->setScale(scale);
        // Centred in the cell: at 360 wide the figures stand at 180, 540 and so on. The default
        // baseline of 0.9 puts the origin at 324, leaving most of the cell above it for the body.
        figure->setX(float(i * cell + cell / 2));
        figure->setY(float(cell) * float(options.getDouble("--baseline", 0.9)));
        canvas.stage->addChild(figure);
        char caption[64];
        // snprintf cuts a long movement name to fit the buffer and still terminates it.
        std::snprintf(caption, sizeof caption, "%s %.2f s", shown.c_str(), t);
        canvas.label(caption, float(i * cell), float(cell + 4), float(cell));
    }
    return canvas.save(options.get("--screenshot", "armature.png"));
}

int run(const std::vector<std::string>& args)
{
    dev::DevArgs options(args);
    const auto& words = options.words();
    if (!words.empty() && words[0] == "armature")
        return armature(options);
    std::fprintf(stderr, "usage: zarkwell-dev art armature NAME [--movement M] [--frames N] [--set S] "
                         "[--items PATH=TEX+TEX;...] --screenshot OUT.png\n");
    // A missing or unknown subcommand prints the usage and returns 2, whereas failures inside
    // armature() leave as exceptions.
    return 2;
}

const dev::DevCommandRegistration registration({"art",
    "art armature NAME [--movement M] [--frames N] [--set S] [--items PATH=TEX+TEX;...] --screenshot OUT.png: a strip of poses",
    run});

}
