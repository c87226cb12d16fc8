// zw-atlas: the atlas step of the asset pipeline.
//   zw-atlas pack MANIFEST OUT_BASE   rasterise the manifest's SVG pictures and write
//                                     OUT_BASE.png and OUT_BASE.xml
//   zw-atlas sheet ATLAS.xml OUT.png  draw every region with its name
#include "Manifest.h"
#include "Packer.h"
#include "Raster.h"
#include "Sheet.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reads a whole file as raw bytes; binary mode keeps line endings untouched on every platform.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Pictures are independent, so they are drawn on every core; errors are kept per
// picture and the first one in manifest order is reported.
std::vector<art::PackInput> rasteriseAll(const std::vector<art::ManifestEntry>& entries)
{
    // Both vectors get their full size before the threads start. A thread writes only to the slots
    // of the index it has drawn, so no lock is needed and the results keep manifest order.
    std::vector<art::PackInput> inputs(entries.size());
    std::vector<std::string> errors(entries.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands an index to one thread only. A thread that finishes a small
        // picture simply draws the next index, and it leaves once the counter has passed the end.
        for (std::size_t i; (i = next++) < entries.size();) {
            const auto& e = entries[i];
            try {
                const std::string where = e.source + " (" + e.name + ")";
                std::string svg = art::substitute(readText(e.source), e.values, where);
                inputs[i].name = e.name;
                inputs[i].image = art::rasteriseSvg(svg, where);
                inputs[i].trim = art::trimTransparent(inputs[i].image);
            } catch (const std::exception& ex) {
                // The message is stored because an exception that leaves a thread function ends
                // the program. The other pictures are still drawn.
                errors[i] = ex.what();
            }
        }
    };
    // Between one and eight threads: 16 cores give 8, and a hardware_concurrency of 0, which means
    // unknown, gives 1.
    unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back(work);
    // The threads use this function's locals by reference, so they must all be joined before the
    // errors are read or the function is left.
    for (auto& t : threads)
        t.join();
    for (const auto& error : errors)
        if (!error.empty())
            throw std::runtime_error(error);
    return inputs;
}

// Runs the packing from manifest to files. Everything that can fail on bad input, from reading the
// manifest to placing the pictures, comes before the first write, so such an error leaves earlier
// output files as they were.
int pack(const std::string& manifest, const std::string& outBase)
{
    auto entries = art::readManifest(manifest);
    if (entries.empty())
        throw std::runtime_error(manifest + ": no pictures");
    art::Atlas atlas = art::packAtlas(rasteriseAll(entries));
    std::filesystem::create_directories(std::filesystem::path(outBase).parent_path());
    // Only the bare file name is passed on for the XML, which suits drawSheet: it looks for the
    // image beside the XML.
    const std::string imageFile = std::filesystem::path(outBase).filename().string() + ".png";
    art::writePng(outBase + ".png", atlas.image);
    std::ofstream(outBase + ".xml") << art::atlasXml(atlas, imageFile);
    std::printf("zw-atlas: %s: %zu pictures in %d x %d\n", imageFile.c_str(), atlas.regions.size(),
                atlas.image.width, atlas.image.height);
    return 0;
}

}

// Exit codes: 0 for success, 1 for an error raised during the work, 2 for a wrong command line.
int main(int argc, char** argv)
{
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 3 && args[0] == "pack")
            return pack(args[1], args[2]);
        if (args.size() == 3 && args[0] == "sheet") {
            art::drawSheet(args[1], args[2]);
            return 0;
        }
        std::fprintf(stderr, "usage: zw-atlas pack MANIFEST OUT_BASE | zw-atlas sheet ATLAS.xml OUT.png\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zw-atlas: %s\n", e.what());
        return 1;
    }
}
