#pragma once
#include "engine/render/Renderer.h"

namespace engine::display {

// Display blend modes: Auto takes the parent's.
enum class BlendMode { Auto, Normal, Additive };

// What the tree hands down while it draws: the transform from the object's space to
// output pixels, the alpha so far and the blend mode in force.
struct RenderState {
    render::Matrix matrix;
    float alpha = 1;
    render::BlendMode blend = render::BlendMode::Normal;
};

// The tree's view of the renderer while drawing one frame (or one render texture).
class Painter {
public:
    explicit Painter(render::Renderer& renderer) : _renderer(renderer) {}
    render::Renderer& renderer() { return _renderer; }

private:
    render::Renderer& _renderer;
};

}
