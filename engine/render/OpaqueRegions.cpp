/*
 * Finds out whether a texture region is fully opaque and remembers the answer by key. Reading
 * pixels back is costly, so a region is measured only when asked about again in a later frame, and
 * answers unused for long enough are dropped at the frame's end.
 */
#include "engine/render/OpaqueRegions.h"

#include <SDL.h>

#include <vector>

namespace engine::render {

bool OpaqueRegions::isOpaque(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, bool& measured)
{
    measured = false;
    auto [it, isNew] = _answers.try_emplace(key, Entry{Answer::Unknown, _frame});
    Entry& entry = it->second;
    // Not yet known counts as not opaque.
    if (isNew)
        return false;
    // Repeats within the first frame do not measure. A failed measurement is stored as NotOpaque
    // and not retried while the entry lasts.
    if (entry.answer == Answer::Unknown && entry.lastFrame < _frame) {
        entry.answer = measure(renderer, source, key) ? Answer::Opaque : Answer::NotOpaque;
        measured = true;
    }
    entry.lastFrame = _frame;
    return entry.answer == Answer::Opaque;
}

bool OpaqueRegions::measure(SDL_Renderer* renderer, SDL_Texture* source, const Key& key)
{
    // A texture's pixels cannot be read straight: copy the region into a target of its
    // own and read that.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.srcW, key.srcH);
    if (!probe)
        return false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    // Without blending the source's alpha lands in the probe as it is, not mixed with what was
    // there.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, probe);
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Rect src{key.srcX, key.srcY, key.srcW, key.srcH};
    std::vector<uint32_t> pixels(static_cast<std::size_t>(key.srcW) * static_cast<std::size_t>(key.srcH));
    bool opaque = SDL_RenderCopy(renderer, source, &src, nullptr) == 0 &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), key.srcW * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(source, blend);
    SDL_DestroyTexture(probe);
    // ANDing keeps an alpha bit only if every pixel has it: one alpha of 0xFE among 0xFF leaves
    // 0xFE, so not opaque.
    uint32_t all = 0xFF000000u;
    for (uint32_t p : pixels)
        all &= p;
    return opaque && (all & 0xFF000000u) == 0xFF000000u;
}

void OpaqueRegions::endFrame()
{
    // An entry last used in frame 10 goes at the end of frame 10 + keptFrames.
    for (auto it = _answers.begin(); it != _answers.end();)
        it = it->second.lastFrame + keptFrames > _frame ? std::next(it) : _answers.erase(it);
    ++_frame;
}

}
