#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Texture;
struct SDL_Surface;

namespace engine::render {

class Renderer;

// A texture's memory lent to a decoder on another thread, so a picture is decoded
// straight into the texture instead of into a buffer that is then copied (only a
// software renderer's textures are plain memory that can be lent). The decoder writes
// under `mutex` and only while the loan stands; the main thread ends the loan before
// it destroys or rebuilds the texture, waiting for a write in progress.
struct PixelLoan {
    std::mutex mutex;
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchBytes = 0;
    bool ended = false;    // the memory is no longer the decoder's to write
    bool written = false;  // the decoder has been (successfully or not: see `error`)
    std::string error;
};

// One texture on the graphics device. Display textures share it (an atlas and all of
// its regions hold one). It can lose its pixels with the graphics context: the renderer
// then builds a new device texture in place, so every holder keeps working, and calls
// the `restorer` to fill it (the asset manager reloads its files; a render texture
// stays cleared until its owner draws it again).
class GpuTexture {
public:
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    SDL_Texture* sdl() const { return _texture; }
    int width() const { return _width; }
    int height() const { return _height; }
    bool isRenderTarget() const { return _isTarget; }
    bool isSmoothing() const { return _smoothing; }
    // A number no other texture of this run has, and one that changes whenever the
    // pixels may have (an upload, a restore, a render target bound to be drawn into):
    // together they name these pixels, for copies made of them.
    uint64_t id() const { return _id; }
    uint64_t generation() const { return _generation; }
    void markChanged() { ++_generation; }
    // Many small quads of it are drawn at the same few sizes frame after frame (a font's
    // glyphs): the software renderer keeps stretched copies of them however small.
    bool isCopiedAtAnySize() const { return _copiedAtAnySize; }
    void setCopiedAtAnySize(bool on) { _copiedAtAnySize = on; }
    void setSmoothing(bool smoothing);

    // Replaces the pixels from a surface of the same size (restore after a lost context).
    void upload(SDL_Surface* surface);
    // The same from pixels in the device's format (ARGB8888, `width` pixels a row).
    void upload(int width, int height, const uint32_t* argbPixels);
    void setRestorer(std::function<void(GpuTexture&)> restorer) { _restorer = std::move(restorer); }

    // The loan of this texture's memory, while it stands (see Renderer::lendTexture).
    const std::shared_ptr<PixelLoan>& loan() const { return _loan; }
    // Ends the loan (main thread): waits for a write in progress and gives the texture
    // back to the device. True when the decoder wrote the picture in; otherwise `error`
    // says why not (empty when it never got to it).
    bool endLoan(std::string& error);
    void release();
    bool isReleased() const { return _texture == nullptr; }

private:
    friend class Renderer;
    GpuTexture(Renderer& renderer, SDL_Texture* texture, int width, int height, bool isTarget);
    void recreate();
    void revokeLoan();

    Renderer* _renderer;
    SDL_Texture* _texture;
    int _width;
    int _height;
    bool _isTarget;
    bool _smoothing = true;
    bool _copiedAtAnySize = false;
    uint64_t _id;
    uint64_t _generation = 0;
    std::function<void(GpuTexture&)> _restorer;
    std::shared_ptr<PixelLoan> _loan;
    // The modulation last set on the device texture, so unchanged state is not set again.
    uint32_t _lastTint = 0xFFFFFF;
    uint8_t _lastAlpha = 255;
    int _lastBlend = -1;
    // Sampled nearest on the device while smoothing is on: drawn 1:1 on whole pixels,
    // where nearest and linear sampling give the same pixels (see Renderer::sampleExactly).
    bool _sampledExactly = false;
};

}
