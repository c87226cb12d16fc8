// Large stretched or turned pictures drawn from kept copies on the software renderer: the
// output must be exactly what SDL draws without them, frame after frame.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using engine::render::BlendMode;
using engine::render::GpuTexture;
using engine::render::Matrix;
using engine::render::Rectangle;
using engine::render::Renderer;
using engine::render::ScaledCopies;

namespace {

// The renderers and the read-back buffer share this size; pixel comparison relies on the two
// outputs having equal dimensions.
constexpr int outW = 640, outH = 480;

// A picture with every kind of pixel a blend can meet: soft alpha, full alpha, holes.
std::vector<uint32_t> testPicture(int w, int h)
{
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blocks of 16 pixels whose column and row add up to a multiple of 5 get alpha 0 but
            // keep their colour, so a copy that mixes colour from the holes shows up. Pixel (16,
            // 0) lies in block sum 1 and becomes alpha 112, red 80, green 0, blue 48, or
            // 0x70500030.
            const uint32_t a = (x * 7 + y * 3) % 256, r = (x * 5) % 256, g = (y * 9) % 256, b = ((x ^ y) * 3) % 256;
            pixels[static_cast<std::size_t>(y * w + x)] = ((x / 16 + y / 16) % 5 == 0 ? 0u : a << 24) | r << 16 | g << 8 | b;
        }
    return pixels;
}

std::vector<uint32_t> readOutput(const Renderer& renderer)
{
    std::vector<uint32_t> out(static_cast<std::size_t>(outW) * outH);
    // The pitch is outW * 4 because the vector holds four-byte pixels with no padding between
    // rows.
    SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), outW * 4);
    return out;
}

// Walks the length of `a`, so `b` must be at least as long; both come from readOutput here.
std::size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// Turns and scales about the origin and then moves to (x, y). The turned cases therefore centre
// their rectangle on the origin, from (-150, -130) with size 300 by 260, to spin about its middle.
// At 90 degrees and scale 1 the result is about {0, 1, -1, 0}, taking (1, 0) to (0, 1).
Matrix turnedBy(float degrees, float scale, float x, float y)
{
    const float r = degrees * static_cast<float>(M_PI) / 180.f;
    return {std::cos(r) * scale, std::sin(r) * scale, -std::sin(r) * scale, std::cos(r) * scale, x, y};
}

// The same frames drawn on two software renderers, one keeping copies and one not.
struct TwoRenderers {
    // Member order matters: the renderers and the pixels are built before the textures that need
    // them, and the textures are destroyed before their renderers.
    std::unique_ptr<Renderer> kept = Renderer::createOffscreen(outW, outH);
    std::unique_ptr<Renderer> plain = Renderer::createOffscreen(outW, outH);
    // An atlas-like texture: the region drawn lies inside a larger picture.
    const std::vector<uint32_t> pixels = testPicture(400, 320);
    std::shared_ptr<GpuTexture> keptTexture = kept->createTexture(400, 320, pixels.data());
    std::shared_ptr<GpuTexture> plainTexture = plain->createTexture(400, 320, pixels.data());

    // The `kept` renderer stays at its default, so the tests also rely on shortcuts being on from
    // the start.
    TwoRenderers() { plain->setShortcuts(false); }

    // Draws one frame on both; `draw` gets the renderer and its texture.
    void frame(const std::function<void(Renderer&, GpuTexture&)>& draw)
    {
        // Each texture is paired with the renderer that created it, and the same callback runs for
        // both, so a difference in output can come only from how each renderer draws.
        for (auto [renderer, texture] : {std::pair{kept.get(), keptTexture.get()}, std::pair{plain.get(), plainTexture.get()}}) {
            renderer->beginFrame(0x203040);
            draw(*renderer, *texture);
        }
    }
};

}

TEST(ScaledCopies, LargeStretchedAndTurnedPicturesLookTheSameFromTheirCopies)
{
    struct Case {
        const char* what;
        Rectangle src, dst;
        Matrix m;
        float alpha;
        BlendMode blend;
        bool clipped;  // a clip from (100, 80) to (540, 400)
        bool copied;
    };
    // The region ends at (330, 280), well inside the 400 by 320 picture, so neighbouring pixels
    // exist on every side and a copy that samples beyond the region would differ.
    const Rectangle region{30, 20, 300, 260};
    const Matrix plain{1, 0, 0, 1, 0, 0};
    // Where the stretched quads land decides the expectation. Stretched inside a clip, x runs from
    // 104 to 494 and y from 84 to 396, all within the clip, and a copy is expected. Cut by the
    // clip, x runs from 60 to 510 and y from 42 to 406, over its left, top and bottom edges, and
    // none is expected.
    const Case cases[] = {
        {"stretched inside the output", region, {40, 30, 300, 260}, {1.5f, 0, 0, 1.4f, 0, 0}, 1, BlendMode::Normal, false, true},
        {"stretched, added and faint", region, {40, 30, 300, 260}, {1.5f, 0, 0, 1.4f, 0, 0}, 0.12f, BlendMode::Additive, false,
            true},
        {"stretched past the output's edge, clipped", region, {-60, -30, 300, 260}, {2.1f, 0, 0, 2.1f, 0, 0}, 0.7f,
            BlendMode::Normal, true, true},
        {"stretched inside a clip", region, {80, 70, 300, 260}, {1.3f, 0, 0, 1.2f, 0, 0}, 1, BlendMode::Normal, true, true},
        {"stretched, cut by a clip inside the output", region, {40, 30, 300, 260}, {1.5f, 0, 0, 1.4f, 0, 0}, 1,
            BlendMode::Normal, true, false},
        {"drawn 1:1", region, {40, 30, 300, 260}, plain, 1, BlendMode::Normal, false, false},
        {"turned 1:1", region, {-150, -130, 300, 260}, turnedBy(33.3f, 1, 320, 240), 1, BlendMode::Normal, false, true},
        {"turned, stretched, clipped", region, {-150, -130, 300, 260}, turnedBy(-71.f, 1.37f, 300, 250), 0.5f,
            BlendMode::Additive, true, true},
        {"upside down", region, {-150, -130, 300, 260}, {1, 0, 0, -1.2f, 320, 240}, 1, BlendMode::Normal, false, true},
        {"too small to keep", {0, 0, 100, 80}, {0, 0, 100, 80}, {1.5f, 0, 0, 1.5f, 20, 20}, 1, BlendMode::Normal, false,
            false},
    };
    for (const Case& c : cases) {
        // Fresh renderers for each case keep an earlier case's copies out of the count.
        TwoRenderers two;
        // A steady quad gets its copy on the second frame, so four frames compare the direct draw
        // first and then the draws from the copy.
        for (int frame = 0; frame < 4; ++frame) {
            two.frame([&](Renderer& r, GpuTexture& t) {
                if (c.clipped)
                    r.pushClip({100, 80, 440, 320});
                r.drawTexture(t, c.src, c.dst, c.m, c.alpha, 0xFFFFFF, c.blend);
                if (c.clipped)
                    r.popClip();
            });
            EXPECT_EQ(differingPixels(readOutput(*two.kept), readOutput(*two.plain)), 0u) << c.what << ", frame " << frame;
        }
        EXPECT_EQ(two.kept->copiesKept() > 0, c.copied) << c.what;
        EXPECT_EQ(two.plain->copiesKept(), 0u) << c.what;
    }
}

TEST(ScaledCopies, ACopyIsMadeOnlyForAQuadDrawnAgainAndLeftWhenUnused)
{
    TwoRenderers two;
    Renderer& r = *two.kept;
    const Rectangle region{0, 0, 300, 260};
    // Only the scale varies between calls; region, alpha and blend stay equal, so a repeated scale
    // means the very same quad.
    auto draw = [&](float scale) {
        r.beginFrame(0);
        r.drawTexture(*two.keptTexture, region, region, {scale, 0, 0, scale, 0, 0}, 1, 0xFFFFFF, BlendMode::Normal);
    };
    // A zoom: a new size every frame, never a copy.
    for (int frame = 0; frame < 10; ++frame)
        draw(1.1f + 0.03f * static_cast<float>(frame));
    EXPECT_EQ(r.copiesKept(), 0u);
    // A steady picture: kept from its second frame.
    draw(1.6f);
    // The zoom ended at 1.37, so 1.6 is a new size and its first frame earns no copy.
    EXPECT_EQ(r.copiesKept(), 0u);
    draw(1.6f);
    EXPECT_EQ(r.copiesKept(), 1u);
    // Frames drawn without it let it go.
    for (unsigned frame = 0; frame <= ScaledCopies::keptFrames; ++frame)
        r.beginFrame(0);
    // The loop runs keptFrames + 1 times, one frame more than a copy may stay unused. beginFrame
    // alone must release it, since nothing is drawn.
    EXPECT_EQ(r.copiesKept(), 0u);
    // Copies switched off and a lost context both free them.
    draw(1.6f);
    draw(1.6f);
    // Without a copy here, the zero expected afterwards would prove nothing.
    ASSERT_EQ(r.copiesKept(), 1u);
    r.recreateTextures();
    EXPECT_EQ(r.copiesKept(), 0u);
    draw(1.6f);
    draw(1.6f);
    ASSERT_EQ(r.copiesKept(), 1u);
    r.setShortcuts(false);
    EXPECT_EQ(r.copiesKept(), 0u);
}

TEST(ScaledCopies, ACopyFollowsThePixelsOfItsTexture)
{
    TwoRenderers two;
    const Rectangle region{0, 0, 300, 260};
    const Matrix stretch{1.6f, 0, 0, 1.5f, 10, 10};
    // A picture uploaded again, and a render target drawn into again, after their copies.
    const std::vector<uint32_t> green(400 * 320, 0xFF00C000);
    // A target belongs to the renderer that made it, so each side gets its own, filled with the
    // same colours.
    std::shared_ptr<GpuTexture> targets[2] = {two.kept->createTarget(300, 260), two.plain->createTarget(300, 260)};
    // Going back to the null target matters: the frames that follow, and readOutput, need the
    // output and not the picture.
    auto fill = [&](Renderer& r, GpuTexture& target, uint32_t argb) {
        r.setTarget(&target);
        r.clear(argb);
        r.setTarget(nullptr);
    };
    fill(*two.kept, *targets[0], 0xFFC00000);
    fill(*two.plain, *targets[1], 0xFFC00000);
    auto drawBoth = [&](Renderer& r, GpuTexture& t) {
        r.drawTexture(t, region, region, stretch, 1, 0xFFFFFF, BlendMode::Normal);
        // frame() hands over only the main texture, so the renderer's address picks the matching
        // target.
        r.drawTexture(&r == two.kept.get() ? *targets[0] : *targets[1], region, region, {1.3f, 0, 0, 1.2f, 200, 150}, 0.8f,
            0xFFFFFF, BlendMode::Normal);
    };
    for (int frame = 0; frame < 3; ++frame)
        two.frame(drawBoth);
    // One copy for the uploaded picture and one for the target; both must exist before their
    // pixels change, or a stale copy could not be caught.
    ASSERT_EQ(two.kept->copiesKept(), 2u);
    two.keptTexture->upload(400, 320, green.data());
    two.plainTexture->upload(400, 320, green.data());
    fill(*two.kept, *targets[0], 0xFF0000C0);
    fill(*two.plain, *targets[1], 0xFF0000C0);
    for (int frame = 0; frame < 3; ++frame) {
        two.frame(drawBoth);
        // The plain renderer holds no copies and so shows the new pixels. The first frame after
        // the change matters most, as a stale copy would still show the old colours there.
        EXPECT_EQ(differingPixels(readOutput(*two.kept), readOutput(*two.plain)), 0u) << "frame " << frame;
    }
}
