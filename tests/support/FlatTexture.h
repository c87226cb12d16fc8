#pragma once
// A texture of one colour, for display tests that need a picture of a known size.
#include "engine/display/Texture.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

inline std::shared_ptr<engine::display::Texture> flatTexture(int width, int height, uint32_t rgb, uint8_t alpha = 0xFF)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha));
    auto texture = engine::display::Texture::fromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}
