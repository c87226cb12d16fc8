/*
 * Checks which renderer is chosen from the player's request and the name the OpenGL driver gives,
 * and how the request is read from its word on the command line. The tables hand over plain
 * strings, so the tests themselves open no window.
 */
#include "engine/render/RendererChoice.h"

#include <gtest/gtest.h>

using namespace engine::render;

namespace {
const char* const llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
const char* const intel = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";
}

TEST(RendererChoice, SoftwareOnlyWhereOpenGlDrawsOnTheProcessorOrIsAskedFor)
{
    struct Case {
        RendererRequest request;
        const char* glRenderer;
        RendererKind kind;
        // A piece of text the reason must contain, not the whole of it.
        const char* reasonHas;
    };
    // Drivers that draw on the processor are known by a piece of their name, in capitals or not:
    // "LLVMPIPE" and "Mesa DRI swrast" both count. The Radeon row has "LLVM" in its name and is
    // still a graphics card, so that word alone must not decide. In the rows where the player asks
    // for one kind, the reason names the option and not the driver.
    const Case cases[] = {
        {RendererRequest::Automatic, llvmpipe, RendererKind::Software, "software rasterizer"},
        {RendererRequest::Automatic, "softpipe", RendererKind::Software, "softpipe"},
        {RendererRequest::Automatic, "Software Rasterizer", RendererKind::Software, "software rasterizer"},
        {RendererRequest::Automatic, "Mesa DRI swrast", RendererKind::Software, "swrast"},
        {RendererRequest::Automatic, "LLVMPIPE", RendererKind::Software, "LLVMPIPE"},
        {RendererRequest::Automatic, intel, RendererKind::OpenGL, "graphics card"},
        {RendererRequest::Automatic, "NVIDIA GeForce GTX 1060/PCIe/SSE2", RendererKind::OpenGL, "NVIDIA"},
        {RendererRequest::Automatic, "AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", RendererKind::OpenGL,
            "graphics card"},
        {RendererRequest::Automatic, "", RendererKind::Software, "no working OpenGL"},
        // The player's word stands over the machine's, except where there is no OpenGL.
        {RendererRequest::OpenGL, llvmpipe, RendererKind::OpenGL, "--renderer opengl"},
        {RendererRequest::OpenGL, "", RendererKind::Software, "no working OpenGL"},
        {RendererRequest::Software, intel, RendererKind::Software, "--renderer software"},
        {RendererRequest::Software, "", RendererKind::Software, "--renderer software"},
    };
    for (const Case& c : cases) {
        const RendererChoice choice = chooseRenderer(c.request, c.glRenderer);
        EXPECT_EQ(choice.kind, c.kind) << "\"" << c.glRenderer << "\", request " << int(c.request);
        EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << choice.reason;
    }
}

TEST(RendererChoice, RequestsReadFromTheCommandLine)
{
    struct Case {
        const char* text;
        bool known;
        RendererRequest request;
    };
    for (const Case& c : {Case{"software", true, RendererRequest::Software}, Case{"opengl", true, RendererRequest::OpenGL},
             Case{"auto", true, RendererRequest::Automatic}, Case{"OpenGL", false, RendererRequest::Automatic},
             Case{"", false, RendererRequest::Automatic}, Case{"vulkan", false, RendererRequest::Automatic}}) {
        // Starts as Automatic, so a word that is not known must leave it so. "auto" ends with the
        // same value, and the returned bool alone tells the two apart.
        RendererRequest request = RendererRequest::Automatic;
        // Case matters here, unlike in the driver names above: "opengl" is taken and "OpenGL" is
        // not.
        EXPECT_EQ(parseRendererRequest(c.text, request), c.known) << c.text;
        EXPECT_EQ(request, c.request) << c.text;
    }
}
