#pragma once
#include <string>

namespace engine::render {

// Which renderer a window gets. OpenGL is the better one on a graphics card; where the
// only OpenGL is a software rasterizer (Mesa's llvmpipe, softpipe or swrast, as on
// servers, virtual machines and old laptops) SDL's own software renderer draws the same
// pictures with less memory and a fraction of the processor time.
enum class RendererKind { Software, OpenGL };

// What the player asked for on the command line (`--renderer software|opengl`).
enum class RendererRequest { Automatic, Software, OpenGL };

struct RendererChoice {
    RendererKind kind = RendererKind::OpenGL;
    std::string reason;  // for the start-up log line
};

// "software", "opengl" or "auto"; false for anything else.
bool parseRendererRequest(const std::string& text, RendererRequest& request);
const char* nameOf(RendererKind kind);

// Whether an OpenGL renderer of that name (GL_RENDERER) draws on the processor.
bool isSoftwareRasterizer(const std::string& glRenderer);

// The choice for a window. `glRenderer` is the name OpenGL gives its renderer, or ""
// when there is no working OpenGL (then only the software renderer is left); it is not
// looked at when software is asked for.
RendererChoice chooseRenderer(RendererRequest request, const std::string& glRenderer);

}
