#pragma once
#include "engine/render/DecodedPicture.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/Matrix.h"

#include <memory>
#include <string>

struct SDL_Surface;

namespace engine::display {

using render::Rectangle;

// A picture to draw: the whole of a device texture, or a region of one (an atlas entry,
// with the frame its trimmed picture sits in). Its size is the untrimmed frame's, in
// units of the display tree (one texture pixel is one unit).
class Texture {
public:
    virtual ~Texture() = default;
    // A texture of its own on the current renderer.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
    // Throws an engine::Error naming the file when it cannot be read.
    static std::shared_ptr<Texture> fromFile(const std::string& path);
    // From pixels decoded in the device's format; throws the picture's error when it has one.
    static std::shared_ptr<Texture> fromPicture(const render::DecodedPicture& picture);
    static std::shared_ptr<Texture> fromGpu(std::shared_ptr<render::GpuTexture> gpu);
    // A region of `parent` (in the parent's own units). frameX/frameY: where the region
    // sits inside its untrimmed picture of frameWidth x frameHeight.
    static std::shared_ptr<Texture> fromRegion(const std::shared_ptr<Texture>& parent, Rectangle region,
        float frameX = 0, float frameY = 0, float frameWidth = -1, float frameHeight = -1);

    float width() const { return _frameWidth; }
    float height() const { return _frameHeight; }
    // The trimmed picture inside the device texture, in its pixels.
    const Rectangle& region() const { return _region; }
    float frameX() const { return _frameX; }
    float frameY() const { return _frameY; }
    // The name it was asked for by (atlas region or picture), for dumps and logs.
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    render::GpuTexture& gpu() const { return *_gpu; }
    const std::shared_ptr<render::GpuTexture>& gpuShared() const { return _gpu; }
    // Root textures release their device texture; regions only let go of it.
    void dispose();
    bool isDisposed() const { return !_gpu || _gpu->isReleased(); }

protected:
    Texture() = default;
    void setRoot(std::shared_ptr<render::GpuTexture> gpu);

private:
    std::shared_ptr<render::GpuTexture> _gpu;
    Rectangle _region;
    float _frameX = 0, _frameY = 0, _frameWidth = 0, _frameHeight = 0;
    bool _isRoot = false;
    std::string _name;
};

}
