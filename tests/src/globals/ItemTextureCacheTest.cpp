/*
 * Checks that item pictures built from the same list of texture names share one composed texture,
 * and follows that texture through clearing and a lost context. Blade and handle squares of
 * different sizes serve as layers. clear() disposes the textures at once, while onDeactivate()
 * empties the cache and leaves the disposal to raise().
 */
#include "../base/DisplayFixture.h"

#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "globals/ItemTextureCache.h"

#include <SDL.h>

namespace {

std::shared_ptr<engine::display::Texture> square(int size)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xFF00FFFF);
    auto texture = engine::display::Texture::fromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

}

class ItemTextureCacheTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        Assets::_assets->addTexture("items/blade", square(10));
        Assets::_assets->addTexture("items/handle", square(6));
    }
    ItemTextureCache cache;
};

TEST_F(ItemTextureCacheTest, ItemsWithOneListShareOneComposedTexture)
{
    auto first = cache.getImage({"items/blade", "items/handle"});
    auto second = cache.getImage({"items/blade", "items/handle"});
    ASSERT_TRUE(first && second);
    // Two separate images over one texture, so each caller has its own display object.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_EQ(cache.size(), 1u);
    // The 10-pixel blade at scale 2 gives 20; the 6-pixel handle would reach 12.
    EXPECT_FLOAT_EQ(first->texture()->width(), 20);  // layers at scale 2
    EXPECT_FALSE(first->smoothing());
    // The order of the layers is part of the key.
    EXPECT_NE(cache.getImage({"items/handle", "items/blade"})->texture(), first->texture());
}

TEST_F(ItemTextureCacheTest, ClearComposesAgain)
{
    auto before = cache.getImage({"items/blade"})->texture();
    cache.clear();
    EXPECT_TRUE(before->isDisposed());
    auto after = cache.getImage({"items/blade"})->texture();
    EXPECT_NE(before, after);
    EXPECT_FALSE(after->isDisposed());
}

TEST_F(ItemTextureCacheTest, AMissingTextureIsLoggedOnceAndGivesNoPicture)
{
    EXPECT_FALSE(cache.getImage({"items/blade", "items/none"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ItemTextureCache.getImage"), std::string::npos);
    EXPECT_NE(lines[0].find("items/none"), std::string::npos);
    // A failed list leaves no entry in the cache.
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(ItemTextureCacheTest, AfterALostContextTheRaiseAsksForNewPicturesThenFreesTheOld)
{
    auto old = cache.getImage({"items/blade"})->texture();
    cache.onDeactivate();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(old->isDisposed());
    bool oldAliveDuringEvent = false;
    auto sub = cache.addEventListener(ItemTextureCache::EVENT, [&](const std::any&) {
        // Listeners may still show the old picture at this point, so it has to outlive the event.
        oldAliveDuringEvent = !old->isDisposed();
        cache.getImage({"items/blade"});
    });
    cache.raise();
    EXPECT_TRUE(oldAliveDuringEvent);
    EXPECT_TRUE(old->isDisposed());
    EXPECT_EQ(cache.size(), 1u);
}
