#pragma once
#include "engine/render/GpuTexture.h"
#include "engine/render/Matrix.h"
#include "engine/render/OpaqueRegions.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/ScaledCopies.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine::render {

enum class BlendMode { Normal, Additive };

// The SDL renderer backend: draws textured and flat quads in the output's real pixels
// (never through SDL's logical size, so a texture drawn 1:1 stays sharp), clips, binds
// render targets and saves screenshots. One per program; `current()` is the one that
// display textures are made on.
class Renderer {
public:
    // A renderer of that kind on a window; an OpenGL one that cannot be made gives way
    // to the software renderer.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, RendererKind kind);
    // The name OpenGL gives its renderer on this window (GL_RENDERER), found by making
    // an OpenGL renderer on it and letting it go; "" when there is no working OpenGL.
    // The driver it loads stays loaded (see app/OpenGlProbe.h).
    static std::string openGlRendererOf(SDL_Window* window);
    // A software renderer on a memory surface: no window, no display needed.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    ~Renderer();

    static Renderer* current();
    SDL_Renderer* sdl() const { return _renderer; }
    int outputWidth() const;
    int outputHeight() const;

    // Textures
    std::shared_ptr<GpuTexture> createTexture(SDL_Surface* surface);
    // From pixels already in the device's format (ARGB8888, `width` pixels a row):
    // copied once, with no conversion.
    std::shared_ptr<GpuTexture> createTexture(int width, int height, const uint32_t* argbPixels);
    std::shared_ptr<GpuTexture> createTarget(int width, int height);
    // A texture whose memory is lent to a decoder (see PixelLoan), or null when this
    // renderer's textures are not plain memory (a graphics driver's).
    std::shared_ptr<GpuTexture> lendTexture(int width, int height);
    // Reads a PNG (or any picture SDL_image knows) into an RGBA surface; null when unreadable.
    static SDL_Surface* loadSurface(const std::string& path);

    // Frame
    void beginFrame(uint32_t rgb);
    void present();
    void clear(uint32_t argb);

    // Drawing: `src` is the region of the texture, `dst` the rectangle in the local
    // space that `m` maps to output pixels.
    void drawTexture(GpuTexture& texture, const Rectangle& src, const Rectangle& dst, const Matrix& m,
        float alpha, uint32_t rgbTint, BlendMode blend);
    void fillRect(const Rectangle& dst, const Matrix& m, uint32_t rgb, float alpha, BlendMode blend);

    // Clipping in output pixels; pushes intersect with the clip already in force.
    void pushClip(const Rectangle& outputRect);
    void popClip();

    // Blending into an empty target leaves its colours multiplied by their coverage;
    // drawn again with normal blending that would darken every soft edge. This turns
    // the target's pixels back into plain (straight) alpha. It reads the pixels back,
    // so it is for textures drawn once and shown often.
    void straightenAlpha(GpuTexture& target);

    // Render targets; null is the output.
    void setTarget(GpuTexture* target);
    GpuTexture* target() const { return _target; }

    // Screenshot of the whole output (or of a region of it) as a PNG file. Throws on failure.
    void savePng(const std::string& path) const;
    void savePng(const std::string& path, const Rectangle& outputRect) const;

    // A lost graphics context: every device texture (or, with `targetsOnly`, every
    // render target) is made again, empty, and its restorer called. The app calls it
    // on SDL's device or target reset; tests call it to simulate one.
    void recreateTextures(bool targetsOnly = false);

    // Statistics for benchmarks and tests. A quad wholly outside the clip in force or
    // the output never reaches SDL and counts as culled, not drawn.
    unsigned quadsThisFrame() const { return _quads; }
    unsigned culledThisFrame() const { return _culled; }
    // With drawing off, quads are counted but not handed to SDL: what remains of a
    // frame's time is the tree's own work (benchmarks).
    void setDrawing(bool on) { _drawing = on; }
    // Shortcuts to the same pictures. The software renderer draws large stretched or
    // turned pictures and glyphs from kept copies (ScaledCopies) and copies opaque regions
    // onto the output without blending (OpaqueRegions); a device renderer samples
    // pictures drawn 1:1 on whole pixels nearest instead of linear. Tests switch them
    // off to compare.
    bool hasShortcuts() const { return _copies != nullptr || _exactSampling; }
    void setShortcuts(bool on);
    std::size_t copiesKept() const { return _copies ? _copies->count() : 0; }
    std::size_t opaqueRegionsLearnt() const { return _opaque ? _opaque->learnt() : 0; }
    bool isSoftware() const { return _isSoftware; }
    // The pixels of every device texture that exists now, in bytes (4 a pixel).
    std::size_t textureBytes() const;

private:
    friend class GpuTexture;
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void applyClip();
    void forget(GpuTexture* texture);
    // Wraps a texture just made: blended, sampled linearly and known for a lost context.
    std::shared_ptr<GpuTexture> adopt(SDL_Texture* tex, int width, int height, bool isTarget);
    // Whether `dst` drawn under `m` (to output pixels) shows nothing: it lies wholly
    // outside the view or the clip.
    bool isOutsideView(const Rectangle& dst, const Matrix& m);
    void measureView();
    // The kept copy to draw in place of `src` of `texture` stretched to `width` x
    // `height`, or null; `modulation` is then the copy's own state.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    SDL_Texture* copyOf(GpuTexture& texture, const PixelRect& src, int width, int height, int bakedAlpha,
        ScaledCopies::Modulation*& modulation);
    // Whether SDL stretches an unturned quad landing on `out` whole before it clips it:
    // only then is a blit of the whole stretched copy the same picture.
    bool stretchesWhole(const PixelRect& out) const;
    // Whether a quad drawn 1:1 with plain blending may be copied without blending.
    bool isOpaqueOnOutput(GpuTexture& texture, const PixelRect& src);
    // Sets how the device samples a smoothed texture for the quad about to be drawn:
    // nearest when `exact` (1:1 on whole pixels, where linear filtering would only
    // weigh each texel's own centre at a higher cost), linear otherwise.
    void sampleExactly(GpuTexture& texture, bool exact);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;  // offscreen only
    GpuTexture* _target = nullptr;
    std::vector<Rectangle> _clips;
    std::vector<Rectangle> _savedClips;  // the output's, while a target is bound
    std::vector<std::weak_ptr<GpuTexture>> _textures;
    unsigned _quads = 0;
    unsigned _culled = 0;
    Rectangle _view;  // the output or the bound target, in its pixels
    PixelRect _sdlClip;  // the clip SDL has, in whole pixels (none: the view)
    bool _hasSdlClip = false;
    bool _drawing = true;
    bool _isSoftware = false;
    bool _exactSampling = false;
    std::unique_ptr<ScaledCopies> _copies;
    std::unique_ptr<OpaqueRegions> _opaque;
};

}
