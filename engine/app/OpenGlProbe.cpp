/*
 * Gets the OpenGL renderer's name from a small hidden window, normally in a forked child that
 * writes it into a pipe and exits. The parent reads until the pipe ends or stays silent too long,
 * then kills and reaps the child. With SDL's video already running, the window is made in this
 * process instead.
 */
#include "engine/app/OpenGlProbe.h"

#include "engine/render/Renderer.h"

#include <SDL.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace engine::app {

namespace {

// Limits each wait for data, not the whole exchange.
constexpr int answerTimeoutMs = 5000;

[[noreturn]] void answerFromChild(int out)
{
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN)) {
            name = render::Renderer::openGlRendererOf(window);
            SDL_DestroyWindow(window);
        }
    }
    const ssize_t written = write(out, name.data(), name.size());
    (void)written;
    _exit(0);  // nothing of the parent's is torn down here
}

}

std::string probeOpenGlRenderer()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // A child would share this process's connection to the display: asked here.
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        std::string name = window ? render::Renderer::openGlRendererOf(window) : "";
        if (window)
            SDL_DestroyWindow(window);
        return name;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        answerFromChild(pipeEnds[1]);
    }
    // While the parent holds its own copy of the write end, read can't report the end of the data
    // after the child exits.
    close(pipeEnds[1]);
    std::string name;
    if (child > 0) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        char buffer[256];
        while (poll(&wait, 1, answerTimeoutMs) > 0) {
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            name.append(buffer, static_cast<std::size_t>(got));
        }
        // A child that has already exited keeps its pid until waitpid, so the signal can't reach
        // another process.
        kill(child, SIGKILL);  // a driver that hangs is no working OpenGL either
        waitpid(child, nullptr, 0);
    }
    close(pipeEnds[0]);
    return name;
}

}
