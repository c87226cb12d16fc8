/*
 * Owns one device texture through its life: filling it, lending its memory to a decoder,
 * rebuilding it in place and destroying it. A standing loan is ended before the device texture is
 * destroyed or replaced, since the lent pixels belong to it. Paths that may change pixels raise
 * the generation, while the id survives a rebuild.
 */
#include "engine/render/GpuTexture.h"

#include "engine/render/Renderer.h"

#include <SDL.h>

namespace engine::render {

namespace {
uint64_t g_lastId = 0;
}

GpuTexture::GpuTexture(Renderer& renderer, SDL_Texture* texture, int width, int height, bool isTarget)
    : _renderer(&renderer), _texture(texture), _width(width), _height(height), _isTarget(isTarget), _id(++g_lastId)
{
}

GpuTexture::~GpuTexture()
{
    release();
}

void GpuTexture::revokeLoan()
{
    // With no loan the generation stays put, so release and recreate can call this freely.
    if (!_loan)
        return;
    {
        // Taking the mutex waits out a write in progress; once `ended` is set under it, the memory
        // can be unlocked.
        std::lock_guard lock(_loan->mutex);
        _loan->ended = true;
    }
    _loan.reset();
    if (_texture)
        SDL_UnlockTexture(_texture);
    // Whatever the worker wrote is the picture now: copies made before are stale.
    markChanged();
}

bool GpuTexture::endLoan(std::string& error)
{
    if (!_loan)
        return false;
    bool written = false;
    {
        // The outcome is copied out first because revokeLoan drops the loan. The inner scope frees
        // the mutex, which revokeLoan locks again and which is not recursive.
        std::lock_guard lock(_loan->mutex);
        _loan->ended = true;
        written = _loan->written && _loan->error.empty();
        error = _loan->error;
    }
    revokeLoan();
    return written;
}

void GpuTexture::release()
{
    revokeLoan();
    if (_texture) {
        SDL_DestroyTexture(_texture);
        _texture = nullptr;
        if (_renderer)
            _renderer->forget(this);
    }
}

void GpuTexture::setSmoothing(bool smoothing)
{
    if (_smoothing == smoothing)
        return;
    // Kept even without a device texture.
    _smoothing = smoothing;
    _sampledExactly = false;
    if (!_texture)
        return;
    // SDL would sample this texture's draws still in its queue the new way too.
    SDL_RenderFlush(_renderer->sdl());
    SDL_SetTextureScaleMode(_texture, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void GpuTexture::upload(SDL_Surface* surface)
{
    if (!_texture || !surface)
        return;
    // A surface already in the device's format is copied as it is.
    const bool converted = surface->format->format != SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* argb = converted ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : surface;
    if (!argb)
        return;
    markChanged();
    SDL_Rect area{0, 0, std::min(_width, argb->w), std::min(_height, argb->h)};
    SDL_UpdateTexture(_texture, &area, argb->pixels, argb->pitch);
    if (converted)
        SDL_FreeSurface(argb);
}

void GpuTexture::upload(int width, int height, const uint32_t* argbPixels)
{
    if (!_texture || !argbPixels)
        return;
    markChanged();
    SDL_Rect area{0, 0, std::min(_width, width), std::min(_height, height)};
    // The pitch is the source's full row, so a picture wider than the texture is cropped on the
    // right, not sheared: 100 pixels into a width of 64 copies 64 and steps 400 bytes.
    SDL_UpdateTexture(_texture, &area, argbPixels, width * 4);
}

void GpuTexture::recreate()
{
    if (!_texture)
        return;
    revokeLoan();
    markChanged();
    SDL_DestroyTexture(_texture);
    SDL_Renderer* r = _renderer->sdl();
    _texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
        _isTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, _width, _height);
    if (!_texture)
        return;
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, _smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // A new SDL texture starts with white tint and full alpha, so the remembered values must
    // match; -1 equals no blend mode, so the next comparison differs.
    _lastTint = 0xFFFFFF;
    _lastAlpha = 255;
    _lastBlend = -1;
    _sampledExactly = false;
    // A new target's contents are undefined, so it is cleared to transparent and the previous
    // target bound again.
    if (_isTarget) {
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, _texture);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetRenderTarget(r, previous);
    }
    if (_restorer)
        _restorer(*this);
}

}
