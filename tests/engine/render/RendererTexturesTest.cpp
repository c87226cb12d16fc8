// Every texture blends over what lies under it, however it was made: a soft picture
// mixes with the frame, and an empty render target leaves the frame as it was. A render
// target stays one through a lost graphics context.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using engine::render::BlendMode;
using engine::render::GpuTexture;
using engine::render::Matrix;
using engine::render::Renderer;

namespace {

constexpr int side = 8;
constexpr uint32_t blue = 0x0000FF;
// The identity matrix: no stretching, turning or moving, so a texture of this size covers the
// frame exactly.
const Matrix plain{1, 0, 0, 1, 0, 0};

// Reads the whole frame and picks the pixel at row 4, column 4, which is index 4 * 8 + 4 = 36. The
// alpha byte is masked off so that the result compares with plain 0xRRGGBB colours.
uint32_t centrePixel(const Renderer& renderer)
{
    std::vector<uint32_t> out(side * side);
    SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), side * 4);
    return out[(side / 2) * side + side / 2] & 0xFFFFFF;
}

// The frame is read without being presented first, since SDL does not promise what it holds after
// that.
uint32_t drawnOverBlue(Renderer& renderer, GpuTexture& texture)
{
    renderer.beginFrame(blue);
    renderer.drawTexture(texture, {0, 0, side, side}, {0, 0, side, side}, plain, 1, 0xFFFFFF, BlendMode::Normal);
    return centrePixel(renderer);
}

}

TEST(RendererTextures, ASoftPictureMixesWithTheFrameHoweverItWasMade)
{
    auto renderer = Renderer::createOffscreen(side, side);
    // Alpha 0x80 is 128 of 255, about half. Over blue this gives red near 128 and blue near 127,
    // both well inside the bounds of 0x60 and 0xA0 below, which leave room for rounding.
    const std::vector<uint32_t> halfRed(side * side, 0x80FF0000);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    // Copied row by row, because a surface's rows may be longer than its pixels: pitch is in bytes
    // and can exceed side * 4.
    for (int y = 0; y < side; ++y)
        std::copy_n(halfRed.data() + y * side, side,
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch));
    auto fromPixels = renderer->createTexture(side, side, halfRed.data());
    auto fromSurface = renderer->createTexture(surface);
    // Freed before the texture is drawn, so the texture must not depend on the surface any longer.
    SDL_FreeSurface(surface);

    for (const auto& [what, texture] : {std::pair{"from pixels", fromPixels}, std::pair{"from a surface", fromSurface}}) {
        const uint32_t mixed = drawnOverBlue(*renderer, *texture);
        const uint32_t r = mixed >> 16 & 0xFF, b = mixed & 0xFF;
        EXPECT_GT(r, 0x60u) << what;
        EXPECT_LT(r, 0xA0u) << what;
        EXPECT_GT(b, 0x60u) << what << ": the frame under the picture is gone";
        EXPECT_LT(b, 0xA0u) << what;
    }
}

TEST(RendererTextures, AnEmptyRenderTargetLeavesTheFrameAsItWas)
{
    auto renderer = Renderer::createOffscreen(side, side);
    auto target = renderer->createTarget(side, side);
    // Exactly blue, with no room for rounding: a new target has to be wholly transparent, not
    // black.
    EXPECT_EQ(drawnOverBlue(*renderer, *target), blue);
}

TEST(RendererTextures, ARenderTargetIsMadeAgainAsATargetAfterALostContext)
{
    auto renderer = Renderer::createOffscreen(side, side);
    auto target = renderer->createTarget(side, side);
    const std::vector<uint32_t> red(side * side, 0xFFFF0000);
    auto picture = renderer->createTexture(side, side, red.data());
    // Counts how often each restorer runs, which tells which textures were made again.
    int targetsRestored = 0, picturesRestored = 0;
    target->setRestorer([&](GpuTexture&) { ++targetsRestored; });
    picture->setRestorer([&](GpuTexture&) { ++picturesRestored; });

    renderer->recreateTextures(true);
    EXPECT_EQ(targetsRestored, 1);
    EXPECT_EQ(picturesRestored, 0) << "only the targets were lost";
    // Stops here if the texture came back as an ordinary one, which could not be drawn into below.
    ASSERT_TRUE(target->isRenderTarget());
    renderer->setTarget(target.get());
    renderer->fillRect({0, 0, side, side}, plain, 0x00FF00, 1, BlendMode::Normal);
    // Back to the frame before the target is drawn, as a texture cannot be drawn while it is the
    // one drawn into.
    renderer->setTarget(nullptr);
    // Opaque green covers the blue completely, so the exact colour shows that the drawing reached
    // the new target.
    EXPECT_EQ(drawnOverBlue(*renderer, *target), 0x00FF00u) << "the target made again takes no drawing";
}
