#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

// The software renderer, asked to draw a picture at another size than its own, stretches
// it into a fresh buffer on every draw; asked to turn an atlas region, it first crops
// the region into another. For a full-screen glow or fade, or a large turning picture,
// that is most of a frame. This keeps, for large quads drawn alike frame after frame,
// the very copy SDL would have made (the same stretch of the same pixels), so the draw
// becomes a plain blit of it and the picture on screen is unchanged. A GPU stretches
// for nothing: the renderer keeps copies on the software renderer only.
class ScaledCopies {
public:
    // What a copy is made of: the texture (by its lifelong id and the generation of its
    // pixels), the region and the size it is stretched to, in whole pixels, and the
    // alpha baked into it (255: none). An added picture's fade can be baked in: SDL
    // applies it to each pixel's alpha before it adds, the same sums either way, and a
    // blit without it is several times faster.
    struct Key {
        uint64_t texture = 0;
        uint64_t generation = 0;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        int width = 0, height = 0;
        int bakedAlpha = 255;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    // The modulation last set on a copy, so unchanged state is not set again.
    struct Modulation {
        uint32_t tint = 0xFFFFFF;
        uint8_t alpha = 255;
        int blend = -1;
    };

    // Quads smaller than this many output pixels are drawn as they are: their stretch is
    // cheap, and the figures' limbs breathe through many sizes that copies would chase.
    // A font's glyphs are the exception: small, but drawn at the same few sizes all the
    // time, and each stretch costs SDL a buffer of its own.
    static constexpr std::size_t minPixels = 256 * 256;
    static constexpr std::size_t maxCount = 4096;
    // All copies together stay under this many pixels (four 960 x 640 screens).
    static constexpr std::size_t maxPixels = 4 * 960 * 640;
    // A copy unused for this many frames is freed. A turning picture's size wavers by
    // a pixel with its angle, so it keeps two or four copies that take turns.
    static constexpr unsigned keptFrames = 30;

    ScaledCopies() = default;
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;
    ~ScaledCopies();

    // The copy for a quad, with its modulation state, or null when it is to be drawn as
    // it is. A copy is made the second frame in a row the same quad is asked for, so a
    // picture that zooms every frame never pays for copies it cannot reuse. (Strictly:
    // the second time within `keptFrames` frames.) Making a copy
    // binds a target for a moment: `made` says so, and the caller sets its clip again.
    // `anySize` keeps small quads too (a font's glyphs).
    SDL_Texture* find(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, bool anySize, Modulation*& modulation,
        bool& made);
    // Called once a frame: frees the copies unused for `keptFrames` frames.
    void endFrame();
    // Frees every copy (a lost context, the renderer's end).
    void clear();

    std::size_t count() const { return _count; }
    std::size_t pixels() const { return _pixels; }

private:
    struct Entry {
        SDL_Texture* copy = nullptr;  // none while the quad has been seen only once
        unsigned lastFrame = 0;
        Modulation modulation;
    };
    static SDL_Texture* make(SDL_Renderer* renderer, SDL_Texture* source, const Key& key);

    std::unordered_map<Key, Entry, KeyHash> _entries;
    std::size_t _count = 0;
    unsigned _frame = 1;
    std::size_t _pixels = 0;
};

}
