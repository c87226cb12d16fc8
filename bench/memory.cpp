// Peak resident memory of a start to the title menu, read from the kernel's own count
// (VmHWM) once the title is up; also what is still resident then (VmRSS).
//
//   bench_memory              headless, silent, manual clock (as the start-up benchmark)
//   bench_memory --windowed   a real window and the best sound device, with the
//                             expansion archive in place, run in real time
//   --trace                   also prints, frame by frame, what is resident and the
//                             pictures still on their way (where the peak comes from),
//                             and at the title the pictures read
//   --renderer software|opengl  with --windowed: the renderer the game is told to use
//                             (by default the one it chooses; on a machine without a
//                             graphics card OpenGL is Mesa's, which adds its own code and
//                             texture copies)
//   --storage DIR             starts on a copy of that storage folder: a returning
//                             player's (make one with `zarkwell-dev play --storage DIR`)
// Every run of the program is one first start of a fresh process.
//   --maps                    also prints, at the title, what is resident by mapping:
//                             the heap and other anonymous memory, and each library
// Prints peak_rss_mib=... rss_at_title_mib=...
#include "GameStage.h"
#include "ZarkwellMobile.h"
#include "engine/app/App.h"
#include "engine/assets/PictureLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/DecodePool.h"
#include "engine/display/Event.h"
#include "engine/io/Folders.h"
#include "engine/render/Renderer.h"
#include "screens/ScreenManager.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

double statusMib(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::strlen(key))) / 1024.0;  // kB
    return -1;
}

// Resident memory at this moment by mapping, from /proc/self/smaps: anonymous memory
// (the heap, thread stacks, the mixer's and the drivers' buffers) and each file.
void printMaps()
{
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, double> byFile;
    std::string line, current;
    while (std::getline(smaps, line)) {
        if (line.empty())
            continue;
        const bool header = std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos
            && line.find(':') > line.find(' ');
        if (header) {
            // address perms offset dev inode [path]
            std::istringstream words(line);
            std::string address, perms, offset, dev, inode, path;
            words >> address >> perms >> offset >> dev >> inode;
            std::getline(words, path);
            path.erase(0, path.find_first_not_of(' '));
            current = path.empty() ? "[anonymous]" : path;
        } else if (line.rfind("Rss:", 0) == 0) {
            byFile[current] += std::stod(line.substr(4)) / 1024.0;
        }
    }
    std::vector<std::pair<double, std::string>> sorted;
    for (const auto& [name, mib] : byFile)
        sorted.emplace_back(mib, name);
    std::sort(sorted.rbegin(), sorted.rend());
    for (std::size_t i = 0; i < sorted.size() && i < 16; ++i)
        std::printf("  %7.1f MiB  %s\n", sorted[i].first, sorted[i].second.c_str());
}

// What malloc has handed out (in use), or holds freed without giving it back.
double heapMib(bool inUse)
{
    const struct mallinfo2 info = mallinfo2();
    const double bytes = inUse ? double(info.uordblks + info.hblkhd) : double(info.fordblks);
    return bytes / (1024.0 * 1024.0);
}

bool atTitle()
{
    auto& manager = GameStage::screenManager;
    return manager && manager->activeScreenName() == "MainMenuScreen" && !manager->isSwitching();
}

}

int main(int argc, char** argv)
{
    bool windowed = false, trace = false, maps = false;
    auto renderer = engine::render::RendererRequest::Automatic;
    std::string storage;
    for (int i = 1; i < argc; ++i) {
        windowed = windowed || std::strcmp(argv[i], "--windowed") == 0;
        trace = trace || std::strcmp(argv[i], "--trace") == 0;
        maps = maps || std::strcmp(argv[i], "--maps") == 0;
        if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc
            && !engine::render::parseRendererRequest(argv[++i], renderer)) {
            std::fprintf(stderr, "--renderer takes software or opengl\n");
            return 2;
        }
        if (std::strcmp(argv[i], "--storage") == 0 && i + 1 < argc)
            storage = argv[++i];
    }
    if (!storage.empty() && !std::filesystem::is_directory(storage)) {
        std::fprintf(stderr, "no storage folder %s\n", storage.c_str());
        return 2;
    }
    const auto root = std::filesystem::temp_directory_path() / "zw-bench-memory";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "storage");
    if (!storage.empty())
        std::filesystem::copy(storage, root / "storage", std::filesystem::copy_options::recursive);
    if (windowed) {
        const auto obb = root / "external/Android/obb/air.Zarkwell";
        std::filesystem::create_directories(obb);
        std::filesystem::copy_file(std::filesystem::path(ZW_APP_DIR) / "main.1.air.Zarkwell.obb",
            obb / "main.1.air.Zarkwell.obb");
    }
    engine::io::Folders::instance().set(ZW_APP_DIR, root / "storage", root / "external");
    engine::DecodePool::install(std::make_unique<engine::ThreadDecodePool>());
    engine::assets::PictureLoader::instance().setFrameBudgetMs(10);

    bool reached = false;
    {
        engine::app::AppOptions options;
        options.headless = !windowed;
        options.renderer = renderer;
        engine::app::App app(options);
        engine::audio::AudioDevice::install(windowed ? engine::audio::AudioDevice::openBest() : nullptr);
        auto audio = app.stage()->addEventListener(engine::display::Event::ENTER_FRAME,
            [](engine::display::Event&) { engine::audio::AudioDevice::instance().update(); });
        ZarkwellMobile shell(app);
        // Headless frames cost next to nothing: the start waits for the workers by wall time.
        const Uint64 start = SDL_GetTicks64();
        int frames = 0;
        while (!reached && SDL_GetTicks64() - start < 20000) {
            const Uint64 began = SDL_GetTicks64();
            app.frame(1000.0 / 30.0);
            if (windowed) {
                SDL_PumpEvents();
                const Uint64 spent = SDL_GetTicks64() - began;
                if (spent < 33)
                    SDL_Delay(static_cast<Uint32>(33 - spent));
            }
            reached = atTitle();
            if (trace)
                std::printf("frame %d: rss_mib=%.1f peak_mib=%.1f heap_in_use_mib=%.1f heap_free_mib=%.1f "
                            "pictures_pending=%zu\n",
                    frames, statusMib("VmRSS:"), statusMib("VmHWM:"), heapMib(true), heapMib(false),
                    engine::assets::PictureLoader::instance().pendingFiles());
            ++frames;
        }
        SDL_RendererInfo info{};
        const bool named = engine::render::Renderer::current()
            && SDL_GetRendererInfo(engine::render::Renderer::current()->sdl(), &info) == 0 && info.name;
        const std::string rendererName = named ? info.name : "unknown";
        if (reached)
            std::printf("%s%s (%s renderer): peak_rss_mib=%.1f rss_at_title_mib=%.1f (goal: peak under %s MiB)\n",
                windowed ? "windowed with sound" : "headless", storage.empty() ? "" : ", returning player",
                rendererName.c_str(), statusMib("VmHWM:"),
                statusMib("VmRSS:"), windowed ? "120" : "80");
        if (reached && maps)
            printMaps();
        if (reached && trace) {
            for (const auto& file : engine::assets::PictureLoader::instance().uploadedFiles())
                std::printf("  picture read: %s\n", file.c_str());
            for (const auto& file : engine::assets::PictureLoader::instance().pendingPaths())
                std::printf("  picture decoded and not taken: %s\n", file.c_str());
        }
        engine::audio::AudioDevice::install(nullptr);
    }
    engine::DecodePool::install(nullptr);
    std::filesystem::remove_all(root);
    if (!reached) {
        std::printf("the title menu was not reached in 20 s\n");
        return 1;
    }
    return 0;
}
