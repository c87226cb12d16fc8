/*
 * Builds drawable views onto device textures along two paths. Surfaces, files and decoded pictures
 * are uploaded through the current renderer and become roots covering the whole device texture,
 * while fromRegion makes a view that shares its parent's device texture. Which path made a texture
 * decides whether dispose releases that shared device texture or only drops the reference.
 */
#include "engine/display/Texture.h"

#include "engine/core/Error.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

namespace engine::display {

void Texture::setRoot(std::shared_ptr<render::GpuTexture> gpu)
{
    // The size is read before the pointer is moved into _gpu below; after the move the parameter
    // is empty.
    _region = {0, 0, static_cast<float>(gpu->width()), static_cast<float>(gpu->height())};
    _frameX = _frameY = 0;
    _frameWidth = _region.width;
    _frameHeight = _region.height;
    _gpu = std::move(gpu);
    _isRoot = true;
}

std::shared_ptr<Texture> Texture::fromGpu(std::shared_ptr<render::GpuTexture> gpu)
{
    std::shared_ptr<Texture> t(new Texture());
    t->setRoot(std::move(gpu));
    return t;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface)
{
    render::Renderer* renderer = render::Renderer::current();
    if (!renderer)
        throw Error("no renderer to make a texture on");
    return fromGpu(renderer->createTexture(surface));
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path)
{
    render::DecodedPicture picture = render::DecodedPicture::fromFile(path);
    if (!picture.ok())
        throw Error("cannot read the picture " + path);
    auto texture = fromPicture(picture);
    // Comes after the upload, which still reads the picture's pixels.
    picture.recycle();
    return texture;
}

std::shared_ptr<Texture> Texture::fromPicture(const render::DecodedPicture& picture)
{
    if (!picture.ok())
        throw Error(picture.error.empty() ? std::string("cannot make a texture of no picture") : picture.error);
    render::Renderer* renderer = render::Renderer::current();
    if (!renderer)
        throw Error("no renderer to make a texture on");
    return fromGpu(renderer->createTexture(picture.width, picture.height, picture.pixels.data()));
}

std::shared_ptr<Texture> Texture::fromRegion(const std::shared_ptr<Texture>& parent, Rectangle region, float frameX,
    float frameY, float frameWidth, float frameHeight)
{
    std::shared_ptr<Texture> t(new Texture());
    t->_gpu = parent->_gpu;
    // Offsets add up, so nested regions stay in device pixels: a region at (10, 5) of a parent at
    // (100, 40) lands at (110, 45).
    t->_region = {parent->_region.x + region.x, parent->_region.y + region.y, region.width, region.height};
    t->_frameX = frameX;
    t->_frameY = frameY;
    // A negative frame size, the default, means there is no trimmed border, so the region's own
    // size is used.
    t->_frameWidth = frameWidth >= 0 ? frameWidth : region.width;
    t->_frameHeight = frameHeight >= 0 ? frameHeight : region.height;
    return t;
}

void Texture::dispose()
{
    // Releasing a root also makes isDisposed true for every region sharing its device texture. A
    // second call finds _gpu empty and does nothing here.
    if (_isRoot && _gpu)
        _gpu->release();
    _gpu.reset();
}

}
