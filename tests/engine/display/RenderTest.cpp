/*
 * Builds small trees on an offscreen stage, renders them and reads single output pixels back. The
 * stage is 480 x 320 points and the output 960 x 640 pixels, so a probe's pixel is twice its stage
 * point. Source pictures are painted by a function, written as PNG files and loaded again as
 * textures. A test finishes its tree, calls render and then reads pixels; a later change to the
 * tree or a texture is checked after another render.
 */
#include "engine/display/Image.h"
#include "engine/display/RenderTexture.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

using namespace engine::display;

namespace {

// The paint function returns colours as 0xAARRGGBB, while pixel() is compared with 0xRRGGBB: an
// opaque red texel is 0xFFFF0000 and reads back as 0xFF0000.
struct PictureScene : fixtures::OffscreenScene {
    PictureScene() : dir(fixtures::freshDir("render")) {}
    // The name becomes the file name in the scene's folder, so two pictures of one scene need
    // different names or the second overwrites the first file.
    std::shared_ptr<Texture> picture(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& paint)
    {
        fixtures::writePng(dir + "/" + name + ".png", w, h, paint);
        return Texture::fromFile(dir + "/" + name + ".png");
    }
    std::string dir;
};

}

TEST(Render, ADesignSizedPictureOnAHalfScaleScreenIsDrawnPixelForPixel)
{
    PictureScene scene;
    // A 960 x 640 checkerboard of single pixels: any resampling would blur it to grey.
    auto board = scene.picture("board", 960, 640, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    auto screen = scene.stage->addChild(std::make_shared<Sprite>());
    // Half scale here and two pixels to a stage point there cancel out: one texel lands on one
    // output pixel.
    screen->setScale(0.5f);
    screen->addChild(std::make_shared<Image>(board));
    scene.render();
    // The neighbours (958, 639) and (959, 639) have the sums 1597 and 1598, so one is white and
    // one black. A shift by a single pixel would swap them.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {479, 321}, {958, 639}, {959, 639}})
        EXPECT_EQ(scene.pixel(x, y), (x + y) % 2 ? 0xFFFFFFu : 0x000000u) << x << "," << y;
}

TEST(Render, ClipRectanglesCutWhatChildrenDraw)
{
    PictureScene scene;
    auto list = scene.stage->addChild(std::make_shared<Sprite>());
    list->setPosition(10, 10);
    // The rectangle is in the list's own coordinates. From (10, 10) it covers stage 10..60 x
    // 10..30, which is pixels 20..119 x 20..59.
    list->setClipRect(Rectangle{0, 0, 50, 20});
    list->addChild(std::make_shared<Quad>(100, 100, 0xFF0000));
    scene.render();
    EXPECT_EQ(scene.pixel(21, 21), 0xFF0000u);   // stage (10.5, 10.5): inside
    EXPECT_EQ(scene.pixel(119, 59), 0xFF0000u);  // stage (59.5, 29.5): the clip's last pixel
    EXPECT_EQ(scene.pixel(121, 30), 0x000000u);  // right of the clip
    EXPECT_EQ(scene.pixel(30, 61), 0x000000u);   // below it
}

TEST(Render, AdditiveBlendingAddsTheColours)
{
    PictureScene scene;
    scene.stage->addChild(std::make_shared<Quad>(100, 100, 0x402000));
    auto glow = scene.stage->addChild(std::make_shared<Sprite>());
    glow->setBlendMode(BlendMode::Additive);
    glow->addChild(std::make_shared<Quad>(50, 50, 0x204080));  // takes its parent's mode
    scene.render();
    // Added channel by channel: 40 + 20 = 60, 20 + 40 = 60 and 00 + 80 = 80, all in hex.
    EXPECT_EQ(scene.pixel(10, 10), 0x606080u);
    // Pixel 150 is stage 75: beyond the glow's 50 points but still on the lower quad, which keeps
    // its own colour.
    EXPECT_EQ(scene.pixel(150, 150), 0x402000u);
}

TEST(Render, RenderTexturesHoldWhatWasDrawnIntoThem)
{
    PictureScene scene;
    auto red = scene.picture("red", 10, 10, [](int, int) { return 0xFFFF0000u; });
    auto blue = scene.picture("blue", 10, 10, [](int, int) { return 0xFF0000FFu; });
    // Two pictures stacked into one texture, as composed item pictures are.
    auto stack = std::make_shared<Sprite>();
    auto under = stack->addChild(std::make_shared<Image>(red));
    // Doubled, the red picture fills the whole 20 x 20 texture; the blue one then covers its lower
    // right quarter.
    under->setScale(2);
    auto over = stack->addChild(std::make_shared<Image>(blue));
    over->setPosition(10, 10);
    auto composed = RenderTexture::create(20, 20);
    composed->draw(*stack);
    // The tree goes before the texture is shown, so the probes below prove that the texture keeps
    // pixels and does not need the objects drawn into it.
    stack->dispose();

    auto shown = scene.stage->addChild(std::make_shared<Image>(composed));
    shown->setPosition(100, 100);
    // Without smoothing, the probes near the texture's edges read pure colours. It covers pixels
    // 200..239.
    shown->setSmoothing(false);
    scene.render();
    EXPECT_EQ(scene.pixel(201, 201), 0xFF0000u);  // stage (100.5, 100.5): the red part
    EXPECT_EQ(scene.pixel(238, 238), 0x0000FFu);  // stage (119, 119): the blue corner
    EXPECT_EQ(scene.pixel(241, 241), 0x000000u);  // outside the texture

    // The image stays on the stage with the same texture, so the black pixel shows that clearing
    // reaches images already using it.
    composed->clear();
    scene.render();
    EXPECT_EQ(scene.pixel(201, 201), 0x000000u);
}

TEST(Render, SmoothingOffKeepsHardPixelsWhenScaled)
{
    PictureScene scene;
    auto two = scene.picture("two", 2, 1, [](int x, int) { return x ? 0xFFFFFFFFu : 0xFF000000u; });
    auto hard = scene.stage->addChild(std::make_shared<Image>(two));
    hard->setScale(20);  // 40 x 20 stage points, 80 x 40 pixels
    hard->setSmoothing(false);
    scene.render();
    // The two texels meet at stage 20, pixel 40. Both probes lie within two pixels of that seam,
    // where smoothing would mix black and white.
    EXPECT_EQ(scene.pixel(38, 10), 0x000000u);
    EXPECT_EQ(scene.pixel(41, 10), 0xFFFFFFu);
}

TEST(Render, AScreenshotIsAPngOfTheOutput)
{
    PictureScene scene;
    scene.stage->setColor(0x231C17);
    scene.render();
    const std::string path = scene.dir + "/shot.png";
    scene.renderer->savePng(path);
    // The surface belongs to the caller, hence the SDL_FreeSurface at the end. The fatal assertion
    // returns before a null surface could be read.
    SDL_Surface* shot = engine::render::Renderer::loadSurface(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 640);
    SDL_FreeSurface(shot);
}

TEST(Render, EveryTransformDrawsThePictureWhereTheTreeSaysItIs)
{
    struct Case {
        const char* what;
        float parentScaleX, parentScaleY, parentRotation, scaleX, scaleY, rotation;
    };
    for (const Case& c : {Case{"plain", 1, 1, 0, 1, 1, 0}, Case{"mirrored", 1, 1, 0, -1, 1, 0},
             Case{"upside down", 1, 1, 0, 1, -1, 0}, Case{"turned", 1, 1, 0, 1, 1, 0.6f},
             Case{"turned and mirrored", 1, 1, 0, -1.5f, 1, 2.0f},
             // Non-uniform scale above a rotation is a skew: drawn as triangles.
             Case{"skewed", 2, 1, 0, 1, 1, 0.7f}, Case{"skewed, turned", 1, 0.5f, 0.3f, 1, 1, -0.9f}}) {
        // A new scene for each case keeps the previous case's picture off the stage.
        PictureScene scene;
        // Left half red, right half blue, top rows green: every flip and turn shows.
        auto texture = scene.picture("halves", 40, 20, [](int x, int y) {
            return y < 4 ? 0xFF00FF00u : x < 20 ? 0xFFFF0000u : 0xFF0000FFu;
        });
        auto parent = scene.stage->addChild(std::make_shared<Sprite>());
        parent->setPosition(240, 160);
        parent->setScaleX(c.parentScaleX);
        parent->setScaleY(c.parentScaleY);
        parent->setRotation(c.parentRotation);
        auto image = parent->addChild(std::make_shared<Image>(texture));
        // The pivot is the middle of the 40 x 20 picture, so it sits on the parent's origin (240,
        // 160) and flips and turns happen in place.
        image->setPivotX(20);
        image->setPivotY(10);
        image->setScaleX(c.scaleX);
        image->setScaleY(c.scaleY);
        image->setRotation(c.rotation);
        scene.render();
        struct Probe {
            float x, y;
            uint32_t colour;
        };
        for (const Probe& p : {Probe{8, 12, 0xFF0000}, Probe{32, 12, 0x0000FF}, Probe{20, 1.5f, 0x00FF00},
                 Probe{10, 16, 0xFF0000}, Probe{30, 16, 0x0000FF}}) {
            // The tree's own mapping says where a texel should be, and the rendered pixel must
            // agree. Texel (8, 12) is (-12, 2) from the pivot: plain, it lies at stage (228, 162),
            // pixel (456, 324); mirrored, at stage (252, 162), pixel (504, 324). Both are red.
            const Point out = image->localToGlobal({p.x, p.y});
            EXPECT_EQ(scene.pixel(static_cast<int>(out.x * 2), static_cast<int>(out.y * 2)), p.colour)
                << c.what << " at texel " << p.x << "," << p.y;
        }
    }
}
