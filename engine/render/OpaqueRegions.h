#pragma once
#include "engine/render/ScaledCopies.h"

#include <unordered_map>

namespace engine::render {

// On the software renderer a blended blit costs several times a plain copy, even where
// every pixel is opaque and blending changes nothing. This learns, for regions drawn
// again and again (backgrounds, tiles, opaque panels), whether all their pixels are
// opaque, so that the renderer may copy them onto the output instead of blending: the
// same picture, since the output is opaque itself. It reads a region's pixels back once,
// the second frame it is asked about, and keeps the answer while the pixels last.
class OpaqueRegions {
public:
    using Key = ScaledCopies::Key;  // width and height are the region's own

    // Answers left unasked for this many frames are forgotten.
    static constexpr unsigned keptFrames = 300;

    // Whether every pixel of the region is opaque; false until it is known. Measuring
    // binds a target for a moment: `measured` says so, and the caller sets its clip again.
    bool isOpaque(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, bool& measured);
    void endFrame();
    void clear() { _answers.clear(); }
    std::size_t learnt() const { return _answers.size(); }

private:
    enum class Answer { Unknown, Opaque, NotOpaque };
    struct Entry {
        Answer answer = Answer::Unknown;
        unsigned lastFrame = 0;
    };
    static bool measure(SDL_Renderer* renderer, SDL_Texture* source, const Key& key);

    std::unordered_map<Key, Entry, ScaledCopies::KeyHash> _answers;
    unsigned _frame = 1;
};

}
