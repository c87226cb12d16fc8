/*
 * Turns quads, fills and clips into SDL render calls, and creates and tracks the textures they
 * sample. A draw first culls its quad against the current clip or view, then counts it, and then
 * takes a route by its matrix: a blit snapped to whole pixels when upright, a turned blit when
 * there is no skew, two triangles otherwise. On a software device, caches of stretched copies and
 * of opacity answers stand before the blits; both may bind a target of their own, after which the
 * clip is set again. Textures are listed weakly, so their holders decide how long they live, while
 * teardown and rebuilding still reach the live ones.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Error.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::render {

namespace {
// The renderer constructed last, or null once that one is destroyed.
Renderer* g_current = nullptr;

SDL_BlendMode toSdl(BlendMode blend)
{
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Clamps first, because converting a float outside a byte's range is undefined. The added half
// rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 toByte(float v)
{
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Sets a device texture's modulation, leaving alone what is already set.
void modulate(SDL_Texture* tex, uint8_t& lastAlpha, uint32_t& lastTint, int& lastBlend, Uint8 alpha, uint32_t tint,
    SDL_BlendMode blend)
{
    // The three records must be the ones kept for this very `tex`; paired with another texture's,
    // a needed change would be skipped.
    if (lastAlpha != alpha) {
        SDL_SetTextureAlphaMod(tex, alpha);
        lastAlpha = alpha;
    }
    if (lastTint != tint) {
        // Red is the high byte: a tint of 0xFF8000 is set as 255, 128, 0.
        SDL_SetTextureColorMod(tex, (tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF);
        lastTint = tint;
    }
    if (lastBlend != static_cast<int>(blend)) {
        SDL_SetTextureBlendMode(tex, blend);
        lastBlend = static_cast<int>(blend);
    }
}
}

// Takes over the device, and the surface too when there is one; both are released in the
// destructor. The surface is null for a window.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface) : _renderer(renderer), _surface(surface)
{
    g_current = this;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // A failed query counts as not software. This has to be known before setShortcuts, which
    // chooses the shortcuts by it.
    _isSoftware = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    setShortcuts(true);
    measureView();
}

Renderer::~Renderer()
{
    // The caches go while the device that their work belongs to still exists.
    _copies.reset();
    _opaque.reset();
    // Textures that outlive the renderer must not reach it any more.
    for (auto& weak : _textures)
        if (auto t = weak.lock()) {
            // The loan ends before the texture is destroyed, since a decoder on another thread may
            // be writing into that memory at this moment.
            t->revokeLoan();
            if (t->_texture)
                SDL_DestroyTexture(t->_texture);
            t->_texture = nullptr;
            t->_renderer = nullptr;
        }
    // The device goes before the surface, because an offscreen device draws into that surface.
    SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
    // A renderer made later may have taken this place already, and must keep it.
    if (g_current == this)
        g_current = nullptr;
}

namespace {
int driverIndex(const char* name)
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == name)
            return i;
    }
    // SDL_CreateRenderer reads -1 as "the first driver that supports the flags", so a caller that
    // needs the named driver has to test for it.
    return -1;
}

SDL_Renderer* createOpenGl(SDL_Window* window)
{
    const int index = driverIndex("opengl");
    // Without the index test, -1 would let SDL choose some other accelerated driver.
    return index < 0 ? nullptr : SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, RendererKind kind)
{
    // OpenGL that cannot be created is no error: `r` stays null and the software driver is tried
    // next. Only when that fails as well does this throw.
    SDL_Renderer* r = kind == RendererKind::OpenGL ? createOpenGl(window) : nullptr;
    if (!r) {
        // The window's own pixels, not a texture of some other renderer behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, driverIndex("software"), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r)
        throw Error(std::string("cannot create a renderer: ") + SDL_GetError());
    return std::unique_ptr<Renderer>(new Renderer(r, nullptr));
}

std::string Renderer::openGlRendererOf(SDL_Window* window)
{
    // Makes a device on the window just to ask for the name, and destroys it again. An empty
    // result means no OpenGL device, or no name from it.
    SDL_Renderer* r = createOpenGl(window);
    if (!r)
        return {};
    // The renderer's context is current now.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int glRenderer = 0x1F01;  // GL_RENDERER
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRenderer) : nullptr;
    // Copied before the device is destroyed, since the text belongs to the OpenGL context.
    std::string result = name ? reinterpret_cast<const char*>(name) : "";
    SDL_DestroyRenderer(r);
    return result;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw Error(std::string("cannot create an offscreen surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    // Until the Renderer is constructed nothing else owns the surface, so it is freed here before
    // throwing.
    if (!r) {
        SDL_FreeSurface(surface);
        throw Error(std::string("cannot create a software renderer: ") + SDL_GetError());
    }
    return std::unique_ptr<Renderer>(new Renderer(r, surface));
}

void Renderer::setShortcuts(bool on)
{
    // The two kinds of shortcut exclude each other: exact sampling for other devices, the caches
    // for the software one.
    _exactSampling = on && !_isSoftware;
    if (!on) {
        _copies.reset();
        _opaque.reset();
    } else if (_isSoftware && !_copies) {
        // Both caches are made and dropped together, which is why other methods test just one
        // pointer before using both. Turning shortcuts on twice keeps what the caches hold.
        _copies = std::make_unique<ScaledCopies>();
        _opaque = std::make_unique<OpaqueRegions>();
    }
}

Renderer* Renderer::current()
{
    return g_current;
}

int Renderer::outputWidth() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Renderer::outputHeight() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

std::shared_ptr<GpuTexture> Renderer::adopt(SDL_Texture* tex, int width, int height, bool isTarget)
{
    // Every texture blends and is sampled linearly (a new target would not blend at all).
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The constructor is private to GpuTexture and its friend, so std::make_shared could not call
    // it.
    std::shared_ptr<GpuTexture> result(new GpuTexture(*this, tex, width, height, isTarget));
    _textures.push_back(result);
    return result;
}

std::shared_ptr<GpuTexture> Renderer::createTexture(SDL_Surface* surface)
{
    if (!surface)
        throw Error("cannot make a texture of no picture");
    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (!tex)
        throw Error(std::string("cannot create a texture: ") + SDL_GetError());
    auto result = adopt(tex, surface->w, surface->h, false);
    result->upload(surface);
    return result;
}

std::shared_ptr<GpuTexture> Renderer::createTexture(int width, int height, const uint32_t* argbPixels)
{
    if (width <= 0 || height <= 0 || !argbPixels)
        throw Error("cannot make a texture of no picture");
    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex)
        throw Error(std::string("cannot create a texture: ") + SDL_GetError());
    auto result = adopt(tex, width, height, false);
    // Rows are taken to follow each other without padding, `width` pixels of 4 bytes each.
    SDL_UpdateTexture(tex, nullptr, argbPixels, width * 4);
    return result;
}

// Gives null instead of throwing when the memory cannot be lent, so the caller must be ready to
// make the texture another way.
std::shared_ptr<GpuTexture> Renderer::lendTexture(int width, int height)
{
    SDL_RendererInfo info{};
    if (width <= 0 || height <= 0 || SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name
        || std::string(info.name) != "software")
        return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!tex)
        return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    // The texture stays locked after this returns: the locked memory is what the decoder writes
    // into, until the loan ends. A pitch shorter than a row of pixels is refused, as rows would
    // overlap.
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0 || !pixels || pitch < width * 4) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    auto result = adopt(tex, width, height, false);
    result->_loan = std::make_shared<PixelLoan>();
    result->_loan->pixels = static_cast<uint32_t*>(pixels);
    result->_loan->width = width;
    result->_loan->height = height;
    result->_loan->pitchBytes = pitch;
    return result;
}

std::shared_ptr<GpuTexture> Renderer::createTarget(int width, int height)
{
    // A size of zero or less becomes one pixel, so a target for empty content can still be made.
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!tex)
        throw Error(std::string("cannot create a render texture: ") + SDL_GetError());
    auto result = adopt(tex, width, height, true);
    // A new target's pixels are undefined until cleared. Clearing needs it bound, so the target in
    // use is put back afterwards.
    GpuTexture* previous = _target;
    setTarget(result.get());
    clear(0x00000000);
    setTarget(previous);
    return result;
}

// Gives null when either the reading or the conversion fails; otherwise the caller owns the
// surface and must free it.
SDL_Surface* Renderer::loadSurface(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// Counts 4 bytes a pixel, so a texture of 256 by 128 adds 131072. Released textures add nothing.
std::size_t Renderer::textureBytes() const
{
    std::size_t bytes = 0;
    for (const auto& weak : _textures)
        if (auto t = weak.lock(); t && !t->isReleased())
            bytes += std::size_t(t->width()) * std::size_t(t->height()) * 4;
    return bytes;
}

void Renderer::forget(GpuTexture* texture)
{
    _textures.erase(std::remove_if(_textures.begin(), _textures.end(),
                        [texture](const std::weak_ptr<GpuTexture>& w) {
                            // A texture already being destroyed can no longer be locked, so it
                            // goes by the first test, along with other expired entries; the second
                            // finds one that is still held.
                            auto t = w.lock();
                            return !t || t.get() == texture;
                        }),
        _textures.end());
}

void Renderer::beginFrame(uint32_t rgb)
{
    _quads = 0;
    _culled = 0;
    measureView();
    _clips.clear();
    if (!_drawing)
        return;
    // Only frames begun on the output age the caches; one begun while a render target is bound
    // does not.
    if (_copies && !_target) {
        _copies->endFrame();
        _opaque->endFrame();
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Kept in step with the device's clip, because stretchesWhole decides by it.
    _hasSdlClip = false;
    // The alpha is forced to opaque. Copying opaque regions without blending gives the same
    // picture only because the output is opaque.
    clear(0xFF000000u | rgb);
}

void Renderer::present()
{
    SDL_RenderPresent(_renderer);
}

void Renderer::clear(uint32_t argb)
{
    // This leaves the device's draw colour changed; fillRect sets its own before each plain fill.
    SDL_SetRenderDrawColor(_renderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
    SDL_RenderClear(_renderer);
}

// The view is the area culled against when no clip is set, and the bounds used by stretchesWhole,
// so it must be measured again whenever the target changes.
void Renderer::measureView()
{
    if (_target) {
        _view = {0, 0, static_cast<float>(_target->width()), static_cast<float>(_target->height())};
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _view = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

bool Renderer::isOutsideView(const Rectangle& dst, const Matrix& m)
{
    // Tests the box around the four transformed corners. A turned quad may be kept though only its
    // box touches the area, but a visible one is not dropped.
    const Point q[4] = {m.apply(dst.x, dst.y), m.apply(dst.right(), dst.y), m.apply(dst.right(), dst.bottom()),
        m.apply(dst.x, dst.bottom())};
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Point& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The last clip already includes the ones around it. With a clip starting at x = 100, a quad
    // ending at 98.5 is culled, while one ending at 99.5 is kept.
    const Rectangle& area = _clips.empty() ? _view : _clips.back();
    // A pixel of slack on every side: SDL rounds the clip and the edges to whole pixels.
    const bool outside = x1 < area.x - 1 || x0 > area.right() + 1 || y1 < area.y - 1 || y0 > area.bottom() + 1;
    if (outside)
        ++_culled;
    return outside;
}

void Renderer::drawTexture(GpuTexture& texture, const Rectangle& src, const Rectangle& dst, const Matrix& m,
    float alpha, uint32_t tint, BlendMode blend)
{
    // A released texture has no device texture, and draws nothing.
    SDL_Texture* tex = texture.sdl();
    if (!tex || alpha <= 0 || dst.isEmpty())
        return;
    if (isOutsideView(dst, m))
        return;
    // Counted before the test of `_drawing`, so the count is the same when nothing reaches the
    // device.
    ++_quads;
    if (!_drawing)
        return;
    const Uint8 alphaByte = toByte(alpha);
    const SDL_Rect srcRect{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
        static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
    const PixelRect srcPixels{srcRect.x, srcRect.y, srcRect.w, srcRect.h};
    ScaledCopies::Modulation* copied = nullptr;

    // Mirrored quads have a negative scale and go on to the turned blit below, which can flip.
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        // Unrotated: snap the edges to whole pixels so that 1:1 pictures stay sharp
        // and neighbouring tiles meet without seams.
        const Point p0 = m.apply(dst.x, dst.y), p1 = m.apply(dst.right(), dst.bottom());
        const float x0 = std::round(p0.x), y0 = std::round(p0.y);
        // The size comes from the rounded edges, not from rounding the size. Two tiles 12.5 wide,
        // side by side from 0, cover 0 to 13 and 13 to 25; rounding each width to 13 would make
        // them overlap.
        const SDL_FRect out{x0, y0, std::round(p1.x) - x0, std::round(p1.y) - y0};
        const PixelRect whole{static_cast<int>(out.x), static_cast<int>(out.y), static_cast<int>(out.w),
            static_cast<int>(out.h)};
        if (_copies && texture.isSmoothing() && (whole.w != srcRect.w || whole.h != srcRect.h) && stretchesWhole(whole))
            if (const Uint8 baked = blend == BlendMode::Additive ? alphaByte : 255;
                SDL_Texture* copy = copyOf(texture, srcPixels, whole.w, whole.h, baked, copied)) {
                // Alpha must apply exactly once. An additive quad at 128 has it baked into the
                // copy and is drawn at 255; a normal one has 255 baked and is drawn at its own
                // alpha.
                modulate(copy, copied->alpha, copied->tint, copied->blend, baked == 255 ? alphaByte : 255, tint,
                    toSdl(blend));
                SDL_RenderCopyF(_renderer, copy, nullptr, &out);
                return;
            }
        // Opaque pixels blended onto the opaque output are the same pixels copied.
        const bool copiesPlainly = _opaque && !_target && blend == BlendMode::Normal && alphaByte == 255 &&
            tint == 0xFFFFFF && whole.w == srcRect.w && whole.h == srcRect.h && isOpaqueOnOutput(texture, srcPixels);
        // Switching blending off goes through the same record, so the texture's next blended draw
        // sees the difference and switches it on again.
        modulate(tex, texture._lastAlpha, texture._lastTint, texture._lastBlend, alphaByte, tint,
            copiesPlainly ? SDL_BLENDMODE_NONE : toSdl(blend));
        sampleExactly(texture, whole.w == srcRect.w && whole.h == srcRect.h);
        SDL_RenderCopyF(_renderer, tex, &srcRect, &out);
        return;
    }
    if (m.hasNoSkew()) {
        const float sx = std::hypot(m.a, m.b);
        // The determinant keeps the sign of a mirroring. A quarter turn at scale 2 (a 0, b 2, c
        // -2, d 0) gives sx 2, determinant 4, sy 2 and an angle of 90.
        const float sy = m.determinant() / sx;
        const double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
        const Point centre = m.apply(dst.x + dst.width / 2, dst.y + dst.height / 2);
        const float w = dst.width * sx, h = dst.height * std::fabs(sy);
        // SDL turns a quad about its own centre when given no point, so the unturned quad is laid
        // around the transformed centre.
        const SDL_FRect out{centre.x - w / 2, centre.y - h / 2, w, h};
        // A vertical flip is enough for any mirroring. With a = -1 and d = 1 the angle is 180 and
        // sy is -1: flipped vertically and then turned by half, the picture is mirrored left to
        // right.
        const SDL_RendererFlip flip = sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        // SDL crops (and stretches) the region to the whole pixels of the quad's size
        // before it turns it; a kept copy is that cropped picture already.
        if (_copies && texture.isSmoothing() && w >= 1 && h >= 1)
            if (SDL_Texture* copy = copyOf(texture, srcPixels, static_cast<int>(w), static_cast<int>(h), 255, copied)) {
                // Copies for turned quads are made with full alpha baked in, so the quad's alpha
                // is set here for either blend mode.
                modulate(copy, copied->alpha, copied->tint, copied->blend, alphaByte, tint, toSdl(blend));
                SDL_RenderCopyExF(_renderer, copy, nullptr, &out, angle, nullptr, flip);
                return;
            }
        modulate(tex, texture._lastAlpha, texture._lastTint, texture._lastBlend, alphaByte, tint, toSdl(blend));
        sampleExactly(texture, false);
        SDL_RenderCopyExF(_renderer, tex, &srcRect, &out, angle, nullptr, flip);
        return;
    }
    // Skewed (a non-uniform scale under a rotation): two triangles.
    modulate(tex, texture._lastAlpha, texture._lastTint, texture._lastBlend, alphaByte, tint, toSdl(blend));
    sampleExactly(texture, false);
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const SDL_Color colour{255, 255, 255, 255};
    // Geometry takes texture coordinates from 0 to 1 instead of pixels: a region from 64 to 128 in
    // a texture 256 wide runs from 0.25 to 0.5.
    const float u0 = src.x / tw, v0 = src.y / th, u1 = src.right() / tw, v1 = src.bottom() / th;
    const Point q[4] = {m.apply(dst.x, dst.y), m.apply(dst.right(), dst.y), m.apply(dst.right(), dst.bottom()),
        m.apply(dst.x, dst.bottom())};
    const SDL_Vertex v[4] = {{{q[0].x, q[0].y}, colour, {u0, v0}}, {{q[1].x, q[1].y}, colour, {u1, v0}},
        {{q[2].x, q[2].y}, colour, {u1, v1}}, {{q[3].x, q[3].y}, colour, {u0, v1}}};
    // The triangles share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, tex, v, 4, indices, 6);
}

// Finds or makes the stretched copy of a region. Null means there is none, and the caller then
// draws from the texture itself. `modulation` leads to the copy's own record of what was last set
// on it.
SDL_Texture* Renderer::copyOf(GpuTexture& texture, const PixelRect& src, int width, int height, int bakedAlpha,
    ScaledCopies::Modulation*& modulation)
{
    // The generation is part of the key, so a copy made before the pixels changed no longer
    // matches.
    const ScaledCopies::Key key{texture.id(), texture.generation(), src.x, src.y, src.w, src.h, width, height, bakedAlpha};
    bool made = false;
    SDL_Texture* copy = _copies->find(_renderer, texture.sdl(), key, texture.isCopiedAtAnySize(), modulation, made);
    if (made)
        applyClip();  // making it bound a target of its own for a moment
    return copy;
}

bool Renderer::isOpaqueOnOutput(GpuTexture& texture, const PixelRect& src)
{
    // Small quads cost little to blend; asking would cost more. A render target is
    // drawn into again and again, and is seldom opaque.
    if (src.w * src.h < 256 || texture.isRenderTarget())
        return false;
    // The size test lets a 16 by 16 region (256 pixels) through, and stops one of 15 by 17 (255).
    const OpaqueRegions::Key key{texture.id(), texture.generation(), src.x, src.y, src.w, src.h, src.w, src.h};
    bool measured = false;
    const bool opaque = _opaque->isOpaque(_renderer, texture.sdl(), key, measured);
    if (measured)
        applyClip();  // measuring bound a target of its own for a moment
    return opaque;
}

void Renderer::sampleExactly(GpuTexture& texture, bool exact)
{
    // Nearest sampling takes the place of linear only; a texture with smoothing off is left alone
    // here.
    exact = exact && _exactSampling && texture.isSmoothing();
    if (texture._sampledExactly == exact)
        return;
    // SDL applies a scale mode to the texture's draws still in its queue as well.
    SDL_RenderFlush(_renderer);
    SDL_SetTextureScaleMode(texture.sdl(), exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    texture._sampledExactly = exact;
}

bool Renderer::stretchesWhole(const PixelRect& out) const
{
    // Past the edge of the output SDL stretches the whole quad into a buffer and clips
    // the blit of it; inside, it stretches straight into the output and a clip would
    // cut the stretch itself (with its own rounding), so only an unclipped quad will do.
    const int viewW = static_cast<int>(_view.width), viewH = static_cast<int>(_view.height);
    // In a view 800 wide, a quad from 790 to 810 passes whatever the clip. One from 290 to 310
    // under a clip ending at 300 does not, and is drawn without a kept copy.
    if (out.x < 0 || out.y < 0 || out.x + out.w > viewW || out.y + out.h > viewH)
        return true;
    if (!_hasSdlClip)
        return true;
    // Compared with the clip as rounded for SDL, not the one on the stack, since the rounded one
    // does the cutting. Touching its edge still counts as inside.
    return out.x >= _sdlClip.x && out.y >= _sdlClip.y && out.x + out.w <= _sdlClip.x + _sdlClip.w &&
        out.y + out.h <= _sdlClip.y + _sdlClip.h;
}

void Renderer::fillRect(const Rectangle& dst, const Matrix& m, uint32_t rgb, float alpha, BlendMode blend)
{
    if (alpha <= 0 || dst.isEmpty())
        return;
    if (isOutsideView(dst, m))
        return;
    ++_quads;
    if (!_drawing)
        return;
    const Uint8 r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF, a = toByte(alpha);
    // No test for mirroring is needed, unlike for textures: applyToRect gives the box around the
    // result, and a plain colour looks the same mirrored.
    if (m.b == 0 && m.c == 0) {
        const Rectangle out = m.applyToRect(dst);
        const float x0 = std::round(out.x), y0 = std::round(out.y);
        // Rounds the edges as drawTexture does, so fills and pictures that share an edge meet on
        // the same pixel.
        const SDL_FRect rect{x0, y0, std::round(out.right()) - x0, std::round(out.bottom()) - y0};
        SDL_SetRenderDrawBlendMode(_renderer, toSdl(blend));
        SDL_SetRenderDrawColor(_renderer, r, g, b, a);
        SDL_RenderFillRectF(_renderer, &rect);
        return;
    }
    const SDL_Color colour{r, g, b, a};
    const Point q[4] = {m.apply(dst.x, dst.y), m.apply(dst.right(), dst.y), m.apply(dst.right(), dst.bottom()),
        m.apply(dst.x, dst.bottom())};
    const SDL_Vertex v[4] = {{{q[0].x, q[0].y}, colour, {0, 0}}, {{q[1].x, q[1].y}, colour, {0, 0}},
        {{q[2].x, q[2].y}, colour, {0, 0}}, {{q[3].x, q[3].y}, colour, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

void Renderer::pushClip(const Rectangle& rect)
{
    Rectangle clip = rect;
    // Narrowing by the clip below means an inner clip can never show more than the outer one, and
    // popping it brings the outer one back unchanged.
    if (!_clips.empty())
        clip = _clips.back().intersection(rect);
    _clips.push_back(clip);
    applyClip();
}

void Renderer::popClip()
{
    if (!_clips.empty())
        _clips.pop_back();
    applyClip();
}

void Renderer::applyClip()
{
    if (!_drawing)
        return;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        _hasSdlClip = false;
        return;
    }
    const Rectangle& c = _clips.back();
    const int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
    // Sized from the rounded edges: a clip at 10.4 of width 20.3 ends at 30.7, so it runs from 10
    // to 31 and is 21 wide. A negative size becomes 0, for the test below.
    SDL_Rect r{x0, y0, std::max(0, static_cast<int>(std::lround(c.right())) - x0),
        std::max(0, static_cast<int>(std::lround(c.bottom())) - y0)};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as no clip: clip to a pixel outside instead.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(_renderer, &r);
    _hasSdlClip = true;
    // Records what SDL was really given, including the pixel outside that stands for an empty
    // clip.
    _sdlClip = {r.x, r.y, r.w, r.h};
}

void Renderer::setTarget(GpuTexture* target)
{
    // Clips are in the pixels of what is drawn into, so the output's are set aside on leaving it.
    // Going from one target straight to another must not overwrite those saved.
    if (target && !_target) {
        _savedClips = std::move(_clips);
        _clips.clear();
    }
    _target = target;
    if (target)
        target->markChanged();  // it is bound to be drawn into
    SDL_SetRenderTarget(_renderer, target ? target->sdl() : nullptr);
    // Measured only after `_target` has changed, as the view follows it.
    measureView();
    if (!target) {
        _clips = std::move(_savedClips);
        _savedClips.clear();
    }
    // The stack may have been swapped, so the device's clip is set to match it.
    applyClip();
}

// Blending onto a transparent target leaves colours already multiplied by alpha; this divides it
// out again, so that a later blend does not apply it twice. Run it once per drawing: a channel of
// 64 at alpha 128 becomes 128, and a second run would make it 255.
void Renderer::straightenAlpha(GpuTexture& target)
{
    if (!target.sdl() || !target.isRenderTarget())
        return;
    GpuTexture* previous = _target;
    // Reading back takes the bound target's pixels. Binding also marks the target changed, so
    // copies of its former pixels no longer match.
    setTarget(&target);
    std::vector<uint32_t> pixels(static_cast<std::size_t>(target.width()) * static_cast<std::size_t>(target.height()));
    const int pitch = target.width() * 4;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) == 0) {
        for (uint32_t& p : pixels) {
            const uint32_t a = p >> 24;
            // Zero alpha would divide by zero and has no colour to recover; at 255 the division
            // changes nothing.
            if (a == 0 || a == 255)
                continue;
            // Half of the alpha is added to round to nearest. A channel of 128 at alpha 128 gives
            // 32704 / 128, which is 255; the limit catches channels stored larger than their
            // alpha.
            auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            p = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
        }
        SDL_UpdateTexture(target.sdl(), nullptr, pixels.data(), pitch);
    }
    setTarget(previous);
}

void Renderer::savePng(const std::string& path) const
{
    savePng(path, Rectangle{0, 0, static_cast<float>(outputWidth()), static_cast<float>(outputHeight())});
}

void Renderer::savePng(const std::string& path, const Rectangle& area) const
{
    const SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
        static_cast<int>(area.height)};
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        throw Error("cannot make a screenshot surface");
    // Reads whatever target is bound. For a window this has to come before present, after which
    // the back buffer's content is undefined.
    const bool read = SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    const bool saved = read && IMG_SavePNG(shot, path.c_str()) == 0;
    // Freed before the throw below, so a failure does not leak it.
    SDL_FreeSurface(shot);
    if (!saved)
        throw Error("cannot save the screenshot " + path + ": " + SDL_GetError());
}

void Renderer::recreateTextures(bool targetsOnly)
{
    if (_copies) {
        // Copies and answers describe pixels about to be replaced, so they are dropped first.
        _copies->clear();
        _opaque->clear();
    }
    // Walks a copy of the list, because refilling a texture may create or drop others, and
    // changing `_textures` would invalidate the loop.
    auto live = _textures;
    for (auto& weak : live)
        if (auto t = weak.lock(); t && (!targetsOnly || t->isRenderTarget()))
            t->recreate();
}

}
