/*
 * Turns a renderer request and the name OpenGL reports into a renderer kind and a worded reason.
 * An explicit request is settled first; only an automatic one checks the name for a software
 * rasterizer. The functions share no changing state and never call OpenGL themselves.
 */
#include "engine/render/RendererChoice.h"

#include "engine/core/LetterCase.h"

#include <array>

namespace engine::render {

bool parseRendererRequest(const std::string& text, RendererRequest& request)
{
    // Matching is exact, so "OpenGL" returns false and leaves `request` as it was.
    if (text == "software")
        request = RendererRequest::Software;
    else if (text == "opengl")
        request = RendererRequest::OpenGL;
    else if (text == "auto")
        request = RendererRequest::Automatic;
    else
        return false;
    return true;
}

const char* nameOf(RendererKind kind)
{
    return kind == RendererKind::Software ? "software" : "opengl";
}

bool isSoftwareRasterizer(const std::string& glRenderer)
{
    // Mesa names its rasterizers in its renderer string: "llvmpipe (LLVM 15.0.6, 256
    // bits)", "softpipe", and "Software Rasterizer" or "swrast" for the classic one.
    static constexpr std::array<const char*, 4> names = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    // The names above are lower case, so "Software Rasterizer" matches only once lowered.
    const std::string lower = letterCase::toLower(glRenderer);
    for (const char* name : names)
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

RendererChoice chooseRenderer(RendererRequest request, const std::string& glRenderer)
{
    // The empty case must read on after "there is" in the reasons below.
    const std::string named = glRenderer.empty() ? "no working OpenGL" : "OpenGL is \"" + glRenderer + "\"";
    switch (request) {
    case RendererRequest::Software:
        return {RendererKind::Software, "asked for with --renderer software"};
    case RendererRequest::OpenGL:
        if (glRenderer.empty())
            return {RendererKind::Software, "--renderer opengl asked for, but there is " + named};
        // An explicit request wins even on llvmpipe.
        return {RendererKind::OpenGL, "asked for with --renderer opengl (" + named + ")"};
    case RendererRequest::Automatic:
        break;
    }
    // Tested first, since an empty name matches no rasterizer and would end up as OpenGL.
    if (glRenderer.empty())
        return {RendererKind::Software, "there is " + named};
    if (isSoftwareRasterizer(glRenderer))
        return {RendererKind::Software, named + ", a software rasterizer"};
    return {RendererKind::OpenGL, named + ", a graphics card"};
}

}
