#pragma once
#include <string>

namespace engine::app {

// The name OpenGL gives its renderer on this machine (GL_RENDERER), or "" when there is
// no working OpenGL. It is asked in a child process, so that a driver loaded only to
// be turned down (Mesa's llvmpipe brings tens of MiB of code and buffers that stay
// after its last context) never weighs on the game. Call it before SDL's video starts:
// the child opens its own connection to the display (once SDL's video runs, the probe
// is made in this process, driver and all).
std::string probeOpenGlRenderer();

}
