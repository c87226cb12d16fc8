// The display tree's cost per frame on a busy scene, beside a plain SDL loop that
// draws the same textured quads on the same renderer:
//   600 pictures from two atlases, 30 text fields, 5 clipped containers,
//   the 480 x 320 stage shown at 960 x 640 (screens at half scale, so 1:1 pixels).
// Run with SDL_VIDEODRIVER=offscreen for the renderer the game gets with no display
// (OpenGL through Mesa where present); it says which renderer it measured. With
// --no-shortcuts the software renderer draws without its kept copies and opaque copying.
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureAtlas.h"
#include "engine/render/Renderer.h"
#include "tests/fixtures/display/FixtureArt.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

using namespace engine::display;
namespace render = engine::render;

namespace {

bool g_shortcuts = true;

struct Quad {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    int clip;  // index into clips, -1 for none
    uint32_t tint = 0xFFFFFF;
};

struct BusyScene {
    SDL_Window* window = nullptr;
    std::unique_ptr<render::Renderer> renderer;
    std::shared_ptr<Stage> stage = Stage::create();
    std::string rendererName;
    std::vector<Quad> quads;  // the same frame, for the plain loop
    std::vector<SDL_Rect> clips;
    // The plain loop's own textures of the same pictures, so that neither loop sees the
    // state the other leaves on a texture (a blend mode, a colour).
    std::map<SDL_Texture*, SDL_Texture*> twins;

    BusyScene()
    {
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
        if (window)
            renderer = render::Renderer::createForWindow(window, engine::render::RendererKind::OpenGL);
        else
            renderer = render::Renderer::createOffscreen(960, 640);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer->sdl(), &info);
        rendererName = info.name ? info.name : "?";
        renderer->setShortcuts(g_shortcuts);
        build();
    }
    ~BusyScene()
    {
        for (auto& [tree, plain] : twins)
            SDL_DestroyTexture(plain);
        stage->dispose();
        renderer.reset();
        if (window)
            SDL_DestroyWindow(window);
    }

    void build()
    {
        const std::string dir = fixtures::freshDir("bench-display");
        std::vector<std::shared_ptr<TextureAtlas>> atlases;
        for (int a = 0; a < 2; ++a) {
            std::vector<fixtures::Region> regions;
            for (int i = 0; i < 16; ++i)
                regions.push_back({"pic" + std::to_string(i), (i % 4) * 64, (i / 4) * 64, 64, 64,
                    0xFF000000u | (0x2040A0u * static_cast<unsigned>(i + 1 + a * 7)), 0, 0, -1, -1, i % 2 == 0});
            const std::string name = "atlas" + std::to_string(a);
            fixtures::writeAtlas(dir, name, 256, 256, regions);
            std::ifstream in(dir + "/" + name + ".xml");
            std::stringstream xml;
            xml << in.rdbuf();
            atlases.push_back(std::make_shared<TextureAtlas>(Texture::fromFile(dir + "/" + name + ".png"), xml.str(), name));
            addTwin(*atlases.back()->texture(), dir + "/" + name + ".png");
        }
        const std::string fonts = std::string(ZW_SOURCE_DIR) + "/tests/fixtures/display/";
        auto font = BitmapFont::fromFiles(fonts + "demoSerif.png", fonts + "demoSerif.xml");
        addTwin(*font->texture(), fonts + "demoSerif.png");
        BitmapFont::registerFont(font, "Serif");

        auto screen = stage->addChild(std::make_shared<Sprite>());
        screen->setScale(0.5f);
        std::vector<std::shared_ptr<Sprite>> lists;
        for (int c = 0; c < 5; ++c) {
            auto list = screen->addChild(std::make_shared<Sprite>());
            list->setPosition(20 + c * 188.f, 40);
            list->setClipRect(Rectangle{0, 0, 180, 560});
            lists.push_back(list);
        }
        for (int i = 0; i < 600; ++i) {
            auto image = std::make_shared<Image>(atlases[i % 2]->getTexture("pic" + std::to_string(i % 16)));
            if (i < 300) {
                // Half of them in the clipped lists, some rows past the clip.
                auto& list = lists[i % 5];
                const int k = i / 5;
                image->setPosition((k % 3) * 60.f, (k / 3) * 30.f);
                list->addChild(image);
            } else {
                const int k = i - 300;
                image->setPosition((k % 20) * 46.f, (k / 20) * 40.f);
                screen->addChild(image);
            }
        }
        for (int t = 0; t < 30; ++t) {
            auto text = std::make_shared<TextField>(300, 40, "Gold 1 250 / Золото " + std::to_string(t), "Serif", 22,
                0xE4D27A);
            text->setPosition(20 + (t % 3) * 310.f, 20 + (t / 3) * 60.f);
            screen->addChild(text);
        }
        recordPlainQuads(*screen, -1);
    }

    void addTwin(Texture& texture, const std::string& path)
    {
        SDL_Surface* surface = render::Renderer::loadSurface(path);
        SDL_Texture* twin = SDL_CreateTextureFromSurface(renderer->sdl(), surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(twin, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(twin, SDL_ScaleModeLinear);
        twins[texture.gpu().sdl()] = twin;
    }

    // The quads the tree draws, as plain SDL calls would draw them.
    void recordPlainQuads(const DisplayObjectContainer& container, int clip)
    {
        const render::Matrix toOutput{2, 0, 0, 2, 0, 0};
        if (container.clipRect()) {
            const Rectangle r = (toOutput * container.transformationMatrixTo(nullptr)).applyToRect(*container.clipRect());
            clips.push_back({static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)});
            clip = static_cast<int>(clips.size()) - 1;
        }
        for (const auto& child : container.children()) {
            const render::Matrix m = toOutput * child->transformationMatrixTo(nullptr);
            if (auto* image = dynamic_cast<Image*>(child.get())) {
                const auto& t = image->texture();
                const Rectangle r = t->region();
                const render::Point p = m.apply(t->frameX(), t->frameY());
                quads.push_back({twins.at(t->gpu().sdl()), {int(r.x), int(r.y), int(r.width), int(r.height)},
                    {p.x, p.y, r.width * m.a, r.height * m.d}, clip});
            } else if (auto* text = dynamic_cast<TextField*>(child.get())) {
                auto font = BitmapFont::get(text->fontName());
                for (const auto& g : text->glyphs()) {
                    const Rectangle r = g.ch->region;
                    if (r.isEmpty())
                        continue;
                    const render::Point p = m.apply(g.x + g.ch->xOffset * g.scale, g.y + g.ch->yOffset * g.scale);
                    quads.push_back({twins.at(font->texture()->gpu().sdl()), {int(r.x), int(r.y), int(r.width), int(r.height)},
                        {p.x, p.y, r.width * g.scale * m.a, r.height * g.scale * m.d}, clip, g.color});
                }
            } else if (auto* inner = dynamic_cast<DisplayObjectContainer*>(child.get())) {
                recordPlainQuads(*inner, clip);
            }
        }
    }

    void treeFrame() { stage->renderStage(*renderer, {2, 0, 0, 2, 0, 0}); finish(); }

    void plainFrame()
    {
        SDL_Renderer* r = renderer->sdl();
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        int clip = -2;
        for (const Quad& q : quads) {
            if (q.clip != clip) {
                clip = q.clip;
                SDL_RenderSetClipRect(r, clip < 0 ? nullptr : &clips[static_cast<std::size_t>(clip)]);
            }
            // Text is tinted, as a plain loop would tint it too.
            SDL_SetTextureColorMod(q.texture, (q.tint >> 16) & 0xFF, (q.tint >> 8) & 0xFF, q.tint & 0xFF);
            SDL_RenderCopyF(r, q.texture, &q.src, &q.dst);
        }
        finish();
    }

    // Waits for the device, so a frame's time includes its drawing.
    void finish()
    {
        uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(renderer->sdl());
        benchmark::DoNotOptimize(pixel);
    }
};

BusyScene& scene()
{
    static BusyScene s;
    return s;
}

void BM_DisplayTreeFrame(benchmark::State& state)
{
    for (auto _ : state)
        scene().treeFrame();
    state.counters["quads"] = scene().renderer->quadsThisFrame();
    state.counters["culled"] = scene().renderer->culledThisFrame();
    state.counters["copies"] = static_cast<double>(scene().renderer->copiesKept());
    state.counters["opaque"] = static_cast<double>(scene().renderer->opaqueRegionsLearnt());
}

void BM_PlainSdlFrame(benchmark::State& state)
{
    for (auto _ : state)
        scene().plainFrame();
    state.counters["quads"] = static_cast<double>(scene().quads.size());
}

void BM_TreeCpuBeforeSdl(benchmark::State& state)
{
    scene().renderer->setDrawing(false);
    for (auto _ : state)
        scene().stage->renderStage(*scene().renderer, {2, 0, 0, 2, 0, 0});
    scene().renderer->setDrawing(true);
}

// The machine is shared: the least of several runs is the figure least disturbed.
double least(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_DisplayTreeFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ComputeStatistics("min", least);
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ComputeStatistics("min", least);
BENCHMARK(BM_TreeCpuBeforeSdl)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(5)->ComputeStatistics("min", least);

// Keeps each benchmark's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "min")
                msPerFrame[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> msPerFrame;
};

}

int main(int argc, char** argv)
{
    // Repetitions of the tree and of the plain loop take turns, so a busy spell of the
    // shared machine falls on both alike instead of on whichever ran first.
    std::vector<char*> args(argv, argv + argc);
    // --no-shortcuts: without the software renderer's kept copies and opaque copying.
    for (auto it = args.begin() + 1; it != args.end();)
        if (std::strcmp(*it, "--no-shortcuts") == 0) {
            g_shortcuts = false;
            it = args.erase(it);
        } else {
            ++it;
        }
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    std::printf("renderer: %s (SDL_VIDEODRIVER=%s), %zu quads a frame, 960 x 640 output\n", scene().rendererName.c_str(),
        SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none", scene().quads.size());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double tree = reporter.msPerFrame["BM_DisplayTreeFrame"];
    const double plain = reporter.msPerFrame["BM_PlainSdlFrame"];
    const double cpu = reporter.msPerFrame["BM_TreeCpuBeforeSdl"];
    if (tree > 0 && plain > 0)
        std::printf("\nleast of 5 runs: display tree %.3f ms/frame, plain SDL %.3f ms/frame, ratio %.2f (goal under 0.9, repetitions interleaved); tree CPU before SDL %.3f ms\n",
            tree, plain, tree / plain, cpu);
    benchmark::Shutdown();
    return 0;
}
