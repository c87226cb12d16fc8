// Quads wholly outside the clip or the output never reach SDL; the rest draw as before.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using engine::render::BlendMode;
using engine::render::Matrix;
using engine::render::Rectangle;
using engine::render::Renderer;

namespace {
// One hundred pixels are exactly what a 10 by 10 texture reads from this pointer, so the two sizes
// have to change together.
const std::vector<uint32_t> red(100, 0xFFFF0000);
const Rectangle whole{0, 0, 10, 10};
}

TEST(RendererCulling, QuadsOutsideTheClipOrTheOutputAreCulled)
{
    auto renderer = Renderer::createOffscreen(100, 80);
    auto texture = renderer->createTexture(10, 10, red.data());
    struct Case {
        const char* what;
        float x, y;
        Matrix m;
        bool clipped;
        bool drawn;
    };
    const Matrix plain{1, 0, 0, 1, 0, 0};
    const Matrix turned{0, 1, -1, 0, 0, 0};  // a quarter turn: (x, y) -> (-y, x)
    // The clip ends at y 40, so a quad from y 39 keeps one visible row while one from y 45 has
    // none. The turned cases need the matrix applied first: (10, -40) covers y -40 to -30, which
    // lands at x 30 to 40, in view, and (10, 5) lands at x -15 to -5, outside. A test on the
    // unturned rectangle would get both the wrong way round.
    for (const Case& c : {Case{"inside", 10, 10, plain, false, true}, Case{"right of the output", 102, 10, plain, false, false},
             Case{"above the output", 10, -12, plain, false, false}, Case{"straddling the edge", 95, 75, plain, false, true},
             Case{"below the clip", 10, 45, plain, true, false}, Case{"touching the clip", 10, 39, plain, true, true},
             Case{"turned into view", 10, -40, turned, false, true}, Case{"turned out of view", 10, 5, turned, false, false}}) {
        renderer->beginFrame(0);
        if (c.clipped)
            renderer->pushClip({0, 0, 100, 40});
        renderer->drawTexture(*texture, whole, {c.x, c.y, 10, 10}, c.m, 1, 0xFFFFFF, BlendMode::Normal);
        renderer->fillRect({c.x, c.y, 10, 10}, c.m, 0x00FF00, 1, BlendMode::Normal);
        // Both draws use the same rectangle and matrix, so they share one fate: two quads or two
        // culled.
        EXPECT_EQ(renderer->quadsThisFrame(), c.drawn ? 2u : 0u) << c.what;
        EXPECT_EQ(renderer->culledThisFrame(), c.drawn ? 0u : 2u) << c.what;
    }
}

TEST(RendererCulling, ARenderTargetCullsByItsOwnSize)
{
    auto renderer = Renderer::createOffscreen(100, 80);
    auto texture = renderer->createTexture(10, 10, red.data());
    auto target = renderer->createTarget(20, 20);
    renderer->beginFrame(0);
    renderer->setTarget(target.get());
    const Matrix plain{1, 0, 0, 1, 0, 0};
    renderer->drawTexture(*texture, whole, {50, 5, 10, 10}, plain, 1, 0xFFFFFF, BlendMode::Normal);
    EXPECT_EQ(renderer->culledThisFrame(), 1u);  // inside the output, outside the target
    renderer->setTarget(nullptr);
    renderer->drawTexture(*texture, whole, {50, 5, 10, 10}, plain, 1, 0xFFFFFF, BlendMode::Normal);
    // The culled draw is not among the quads, so the count is one, not two.
    EXPECT_EQ(renderer->quadsThisFrame(), 1u);
}
