/*
 * Keeps stretched pictures as textures, so that a region drawn repeatedly at one size is stretched
 * once. A request is first only noted; one in a later frame makes the copy, within limits on
 * pixels and number, and further ones return it. Ending a frame drops what has gone unasked too
 * long and is what moves the frame number on. The renderer must still exist when copies are
 * cleared.
 */
#include "engine/render/ScaledCopies.h"

#include <SDL.h>

#include <functional>
#include <initializer_list>

namespace engine::render {

ScaledCopies::~ScaledCopies()
{
    clear();
}

std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const
{
    std::size_t h = std::hash<uint64_t>()(k.texture * 1000003u + k.generation);
    // Multiplying between fields makes their order count, so 10 x 20 and 20 x 10 hash differently.
    for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.width, k.height, k.bakedAlpha})
        h = h * 31u + static_cast<std::size_t>(v);
    return h;
}

SDL_Texture* ScaledCopies::find(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, bool anySize,
    Modulation*& modulation, bool& made)
{
    made = false;
    const std::size_t size = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
    if (size < (anySize ? 1 : minPixels))
        return nullptr;
    auto [it, isNew] = _entries.try_emplace(key, Entry{nullptr, _frame, {}});
    Entry& entry = it->second;
    if (isNew)
        return nullptr;
    // Asking twice in one frame is not enough: noted in frame 5, a key gets its copy in frame 6 at
    // the earliest.
    const bool seenBefore = entry.lastFrame < _frame;
    entry.lastFrame = _frame;
    if (!entry.copy) {
        // When the limits are reached nothing is pushed out; room comes back only through endFrame
        // or clear.
        if (!seenBefore || _pixels + size > maxPixels || _count >= maxCount)
            return nullptr;
        entry.copy = make(renderer, source, key);
        // Set even if making failed, because the target and clip may have been changed and the
        // caller must set its clip again.
        made = true;
        if (!entry.copy)
            return nullptr;
        _pixels += size;
        ++_count;
    }
    modulation = &entry.modulation;
    return entry.copy;
}

SDL_Texture* ScaledCopies::make(SDL_Renderer* renderer, SDL_Texture* source, const Key& key)
{
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!copy)
        return nullptr;
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(source, &scaleMode);
    SDL_SetTextureScaleMode(copy, scaleMode);
    // The source is stretched as it is, its modulation and blending set aside, exactly as
    // SDL stretches it into its own buffer before it blends that buffer; only a baked
    // alpha is applied, as SDL applies it to each pixel's alpha.
    Uint8 alpha = 255, r = 255, g = 255, b = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureAlphaMod(source, &alpha);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetTextureAlphaMod(source, static_cast<Uint8>(key.bakedAlpha));
    SDL_SetTextureColorMod(source, 255, 255, 255);
    // Without blending the stretched pixels, alpha included, replace the new texture's undefined
    // content, so it needs no clearing.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, copy);
    // The whole copy must be filled, whatever clip is in force.
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Rect src{key.srcX, key.srcY, key.srcW, key.srcH};
    const bool drawn = SDL_RenderCopy(renderer, source, &src, nullptr) == 0;
    SDL_SetRenderTarget(renderer, previous);
    // Put back exactly, since the renderer skips calls by its own record of these values.
    SDL_SetTextureAlphaMod(source, alpha);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureBlendMode(source, blend);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

void ScaledCopies::endFrame()
{
    for (auto it = _entries.begin(); it != _entries.end();) {
        const Entry& e = it->second;
        // An entry last asked for in frame f goes at the end of frame f + keptFrames. Entries that
        // never got a copy go too, but give back no pixels.
        if (e.lastFrame + keptFrames > _frame) {
            ++it;
            continue;
        }
        if (e.copy) {
            SDL_DestroyTexture(e.copy);
            _pixels -= static_cast<std::size_t>(it->first.width) * static_cast<std::size_t>(it->first.height);
            --_count;
        }
        it = _entries.erase(it);
    }
    ++_frame;
}

void ScaledCopies::clear()
{
    for (auto& [key, e] : _entries)
        if (e.copy)
            SDL_DestroyTexture(e.copy);
    _entries.clear();
    _pixels = 0;
    _count = 0;
}

}
