// How a device renderer (OpenGL) samples textures. Pictures drawn 1:1 on whole pixels
// are sampled nearest instead of linear: the output must be exactly what linear sampling
// gives, also when the same texture is drawn stretched and 1:1 within one frame. A
// texture's sampling changed mid-frame holds only for what is drawn after the change.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::render::BlendMode;
using engine::render::GpuTexture;
using engine::render::Matrix;
using engine::render::Rectangle;
using engine::render::Renderer;

namespace {

constexpr int outW = 320, outH = 240;
constexpr int picW = 64, picH = 48;

// Every texel unlike its neighbours, some of them soft, so that any weight a linear
// sample gave a neighbour would show.
std::vector<uint32_t> busyPicture()
{
    std::vector<uint32_t> pixels(picW * picH);
    for (int y = 0; y < picH; ++y)
        for (int x = 0; x < picW; ++x) {
            const uint32_t alpha = (x + y) % 5 == 0 ? 0x70u : 0xFFu;
            pixels[y * picW + x] = alpha << 24 | static_cast<uint32_t>((x * 37 + y * 11) % 256) << 16
                | static_cast<uint32_t>((x * 5 + y * 53) % 256) << 8 | static_cast<uint32_t>((x ^ y) * 9 % 256);
        }
    return pixels;
}

// A hidden window with a device renderer. Each frame is drawn twice, with the
// renderer's shortcuts and without, and the two outputs compared. (One window: SDL's
// OpenGL renderer sets a texture's sampling in whichever context is current.)
class DeviceRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The offscreen video driver gives a hidden window an OpenGL renderer (through
        // Mesa) with no display; the tests' own driver gives only the software one.
        SDL_VideoQuit();
        if (SDL_VideoInit("offscreen") != 0)
            GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
        window = SDL_CreateWindow("sampling", 0, 0, outW, outH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window)
            GTEST_SKIP() << "no OpenGL window here: " << SDL_GetError();
        renderer = Renderer::createForWindow(window, engine::render::RendererKind::OpenGL);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer->sdl(), &info);
        if (info.flags & SDL_RENDERER_SOFTWARE)
            GTEST_SKIP() << "no device renderer here, only " << info.name;
        texture = renderer->createTexture(picW, picH, pixels.data());
    }
    void TearDown() override
    {
        texture.reset();
        renderer.reset();
        if (window)
            SDL_DestroyWindow(window);
        SDL_VideoQuit();
    }

    // Whether the frame looks the same drawn with the shortcuts and without; `sampled`
    // is how the texture was left sampled by the frame with them.
    bool sameBothWays(const std::function<void(Renderer&, GpuTexture&)>& draw, SDL_ScaleMode& sampled)
    {
        std::vector<uint32_t> out[2];
        for (int pass = 0; pass < 2; ++pass) {
            renderer->setShortcuts(pass == 0);
            renderer->beginFrame(0x305070);
            draw(*renderer, *texture);
            out[pass].resize(outW * outH);
            SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out[pass].data(), outW * 4);
            if (pass == 0)
                SDL_GetTextureScaleMode(texture->sdl(), &sampled);
            renderer->present();
        }
        renderer->setShortcuts(true);
        return out[0] == out[1];
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::vector<uint32_t> pixels = busyPicture();
    std::shared_ptr<GpuTexture> texture;
};

const Rectangle whole{0, 0, picW, picH};
const Rectangle part{8, 4, 40, 30};

void drawAt(Renderer& r, GpuTexture& t, const Rectangle& src, const Matrix& m, float alpha = 1, uint32_t tint = 0xFFFFFF)
{
    r.drawTexture(t, src, {0, 0, src.width, src.height}, m, alpha, tint, BlendMode::Normal);
}

}

TEST_F(DeviceRenderer, PicturesDrawnOneToOneLookTheSameSampledNearest)
{
    struct Case {
        const char* what;
        std::function<void(Renderer&, GpuTexture&)> draw;
        SDL_ScaleMode sampled;  // the fast renderer's sampling after the frame
    };
    const Case cases[] = {
        {"the whole picture on whole pixels", [](Renderer& r, GpuTexture& t) { drawAt(r, t, whole, Matrix::translation(10, 20)); },
            SDL_ScaleModeNearest},
        {"a part, between pixels (snapped)",
            [](Renderer& r, GpuTexture& t) { drawAt(r, t, part, Matrix::translation(30.4f, 17.6f)); }, SDL_ScaleModeNearest},
        {"faded and tinted", [](Renderer& r, GpuTexture& t) { drawAt(r, t, part, Matrix::translation(5, 5), 0.6f, 0x80C0FF); },
            SDL_ScaleModeNearest},
        {"stretched", [](Renderer& r, GpuTexture& t) { drawAt(r, t, whole, Matrix{1.7f, 0, 0, 1.3f, 12, 9}); },
            SDL_ScaleModeLinear},
        {"turned", [](Renderer& r, GpuTexture& t) { drawAt(r, t, whole, Matrix{0.8f, 0.6f, -0.6f, 0.8f, 120, 40}); },
            SDL_ScaleModeLinear},
        // The stretched draw is still in SDL's queue when the 1:1 one changes the
        // sampling: it must keep the linear sampling it was drawn with.
        {"stretched, then 1:1 in the same frame",
            [](Renderer& r, GpuTexture& t) {
                drawAt(r, t, whole, Matrix{2.3f, 0, 0, 2.1f, 3, 3});
                drawAt(r, t, whole, Matrix::translation(200, 150));
            },
            SDL_ScaleModeNearest},
        {"1:1, then stretched in the same frame",
            [](Renderer& r, GpuTexture& t) {
                drawAt(r, t, whole, Matrix::translation(200, 150));
                drawAt(r, t, part, Matrix{1.5f, 0, 0, 2.5f, 20, 30});
            },
            SDL_ScaleModeLinear},
    };
    for (const Case& c : cases) {
        for (int f = 0; f < 2; ++f) {
            SDL_ScaleMode sampled = SDL_ScaleModeBest;
            EXPECT_TRUE(sameBothWays(c.draw, sampled)) << c.what << ", frame " << f;
            EXPECT_EQ(sampled, c.sampled) << c.what;
        }
    }
}

TEST_F(DeviceRenderer, ATextureLeftUnsmoothedKeepsItsOwnSampling)
{
    texture->setSmoothing(false);
    SDL_ScaleMode sampled = SDL_ScaleModeBest;
    for (int f = 0; f < 2; ++f) {
        EXPECT_TRUE(sameBothWays(
            [](Renderer& r, GpuTexture& t) {
                drawAt(r, t, whole, Matrix{2, 0, 0, 2, 10, 10});
                drawAt(r, t, part, Matrix::translation(200, 20));
            },
            sampled))
            << "frame " << f;
        EXPECT_EQ(sampled, SDL_ScaleModeNearest);
    }
    // Smoothed again after a 1:1 draw, a stretched draw samples linear.
    texture->setSmoothing(true);
    EXPECT_TRUE(sameBothWays([](Renderer& r, GpuTexture& t) { drawAt(r, t, part, Matrix::translation(200, 20)); }, sampled));
    EXPECT_TRUE(sameBothWays([](Renderer& r, GpuTexture& t) { drawAt(r, t, whole, Matrix{2, 0, 0, 2, 10, 10}); }, sampled));
    EXPECT_EQ(sampled, SDL_ScaleModeLinear);
}

TEST_F(DeviceRenderer, SamplingChangedMidFrameLeavesWhatWasDrawnBefore)
{
    const Matrix stretched{2.5f, 0, 0, 2.5f, 5, 5};
    const SDL_Rect first{5, 5, 160, 120};
    auto read = [&] {
        std::vector<uint32_t> out(static_cast<std::size_t>(first.w * first.h));
        SDL_RenderReadPixels(renderer->sdl(), &first, SDL_PIXELFORMAT_ARGB8888, out.data(), first.w * 4);
        renderer->present();
        return out;
    };
    renderer->beginFrame(0x305070);
    drawAt(*renderer, *texture, whole, stretched);
    const auto alone = read();

    renderer->beginFrame(0x305070);
    drawAt(*renderer, *texture, whole, stretched);
    texture->setSmoothing(false);
    drawAt(*renderer, *texture, whole, Matrix{2.5f, 0, 0, 2.5f, 170, 5});
    EXPECT_TRUE(read() == alone) << "the smoothed picture drawn first was sampled unsmoothed";
}
