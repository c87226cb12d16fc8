#pragma once
// A blank 64 x 64 picture on an offscreen renderer, for the targets that read
// descriptions of pictures (atlases, fonts). Made once per process.
#include "engine/display/Texture.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <memory>

namespace fuzz {

inline std::shared_ptr<engine::display::Texture> picture()
{
    static std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::createOffscreen(64, 64);
    static std::shared_ptr<engine::display::Texture> texture = [] {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        auto t = engine::display::Texture::fromSurface(surface);
        SDL_FreeSurface(surface);
        return t;
    }();
    return texture;
}

}
