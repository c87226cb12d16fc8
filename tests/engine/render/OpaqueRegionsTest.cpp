// Opaque regions copied onto the output without blending on the software renderer: the
// output must be exactly what blending them gives.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using engine::render::BlendMode;
using engine::render::GpuTexture;
using engine::render::Matrix;
using engine::render::Rectangle;
using engine::render::Renderer;

namespace {

constexpr int outW = 320, outH = 240;
constexpr int picW = 200, picH = 100;

// The left half opaque but for one pixel at (30, 70); the right half of soft alpha.
std::vector<uint32_t> halfOpaque()
{
    std::vector<uint32_t> pixels(picW * picH);
    for (int y = 0; y < picH; ++y)
        for (int x = 0; x < picW; ++x) {
            // At x = 100, y = 0 the alpha is 300 % 256 = 44. Red and green below stay under 200
            // and fit their bytes.
            const uint32_t alpha = x < picW / 2 ? 255u : static_cast<uint32_t>((x * 3 + y) % 256);
            pixels[y * picW + x] = alpha << 24 | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y * 2) << 8 | 0x40;
        }
    // Row 70 lies outside the 60-row regions used below but inside the 100-row one that starts at
    // the left edge, so only that one holds this soft pixel.
    pixels[70 * picW + 30] = 0x80FFFFFF;
    return pixels;
}

std::vector<uint32_t> readOutput(const Renderer& renderer)
{
    std::vector<uint32_t> out(outW * outH);
    SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), outW * 4);
    return out;
}

// Draws the same frame on two renderers, one with shortcuts and one without, and compares the
// outputs. Members are initialised in the order they are declared, which the textures rely on:
// both renderers and the pixels must exist first. Each renderer gets its own texture made from the
// same pixels.
struct TwoRenderers {
    std::unique_ptr<Renderer> fast = Renderer::createOffscreen(outW, outH);
    std::unique_ptr<Renderer> plain = Renderer::createOffscreen(outW, outH);
    std::vector<uint32_t> pixels = halfOpaque();
    std::shared_ptr<GpuTexture> textures[2] = {fast->createTexture(picW, picH, pixels.data()),
        plain->createTexture(picW, picH, pixels.data())};

    TwoRenderers() { plain->setShortcuts(false); }

    // Runs draw for fast and then for plain, each on a newly begun frame. Nothing is presented
    // here, so same() reads what was just drawn.
    void frame(const std::function<void(Renderer&, GpuTexture&)>& draw)
    {
        Renderer* renderers[2] = {fast.get(), plain.get()};
        for (int i = 0; i < 2; ++i) {
            renderers[i]->beginFrame(0x305070);
            draw(*renderers[i], *textures[i]);
        }
    }
    bool same() const { return readOutput(*fast) == readOutput(*plain); }
};

}

TEST(OpaqueRegions, OpaqueRegionsLookTheSameCopiedAsBlended)
{
    struct Case {
        const char* what;
        Rectangle region;
        float alpha;
        uint32_t tint;
        BlendMode blend;
    };
    const Case cases[] = {
        {"an opaque region", {0, 0, 100, 60}, 1, 0xFFFFFF, BlendMode::Normal},
        {"a region with one soft pixel", {0, 0, 100, 100}, 1, 0xFFFFFF, BlendMode::Normal},
        {"a soft region", {100, 0, 100, 100}, 1, 0xFFFFFF, BlendMode::Normal},
        {"an opaque region, faded", {0, 0, 100, 60}, 0.5f, 0xFFFFFF, BlendMode::Normal},
        {"an opaque region, tinted", {0, 0, 100, 60}, 1, 0x80C0FF, BlendMode::Normal},
        {"an opaque region, added", {0, 0, 100, 60}, 1, 0xFFFFFF, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        TwoRenderers two;
        // The renderers live through four frames, since what one frame teaches about a region can
        // change how a later one draws it.
        for (int frame = 0; frame < 4; ++frame) {
            two.frame([&](Renderer& r, GpuTexture& t) {
                // The clip starts at (20, 10) and the picture at (7, 5), so 13 columns and 5 rows
                // are cut off, and a copy has to shift its source to match.
                r.pushClip({20, 10, 250, 200});
                r.drawTexture(t, c.region, {0, 0, c.region.width, c.region.height}, Matrix::translation(7, 5), c.alpha,
                    c.tint, c.blend);
                r.popClip();
                // Over what was drawn before, and past the clip.
                r.drawTexture(t, c.region, {0, 0, c.region.width, c.region.height}, Matrix::translation(60, 150), c.alpha,
                    c.tint, c.blend);
            });
            EXPECT_TRUE(two.same()) << c.what << ", frame " << frame;
        }
    }
}

TEST(OpaqueRegions, WhatARegionHoldsIsLearntAgainWhenItsPixelsChange)
{
    TwoRenderers two;
    const Rectangle region{0, 0, 100, 60};
    auto draw = [&](Renderer& r, GpuTexture& t) {
        r.drawTexture(t, region, region, Matrix::translation(10, 10), 1, 0xFFFFFF, BlendMode::Normal);
    };
    for (int frame = 0; frame < 3; ++frame)
        two.frame(draw);
    // Without this the test could pass with no region ever learnt, and the change below would
    // prove nothing.
    EXPECT_GE(two.fast->opaqueRegionsLearnt(), 1u);
    // Holes punched into the opaque half: it must be blended again.
    for (int y = 0; y < 60; y += 3)
        for (int x = 0; x < 100; x += 3)
            two.pixels[y * picW + x] &= 0x20FFFFFF;
    // The draws keep using the same region of the same texture, so it is the upload that must make
    // earlier knowledge of it void.
    for (auto& t : two.textures)
        t->upload(picW, picH, two.pixels.data());
    for (int frame = 0; frame < 3; ++frame) {
        two.frame(draw);
        EXPECT_TRUE(two.same()) << "frame " << frame;
    }
}

TEST(OpaqueRegions, ARenderTargetIsAlwaysBlendedInto)
{
    TwoRenderers two;
    const Rectangle region{0, 0, 100, 60};
    std::shared_ptr<GpuTexture> targets[2] = {two.fast->createTarget(150, 100), two.plain->createTarget(150, 100)};
    int i = 0;
    for (int frame = 0; frame < 3; ++frame) {
        i = 0;
        two.frame([&](Renderer& r, GpuTexture& t) {
            // frame calls this for fast and then for plain, so the counter, set back to 0 before
            // each frame, pairs each renderer with its own target.
            GpuTexture& target = *targets[i++];
            r.setTarget(&target);
            // The target starts transparent and the picture covers only part of it, so its alpha
            // as well as its colour shows in the final draw.
            r.clear(0x00000000);
            r.drawTexture(t, region, region, Matrix::translation(10, 10), 1, 0xFFFFFF, BlendMode::Normal);
            r.setTarget(nullptr);
            r.drawTexture(target, {0, 0, 150, 100}, {0, 0, 150, 100}, Matrix::translation(30, 30), 1, 0xFFFFFF,
                BlendMode::Normal);
        });
        EXPECT_TRUE(two.same()) << "frame " << frame;
    }
}
