// zw-synth SCORE OUT.wav|OUT.mp3 [--wav COPY.wav]
// Renders one text score. An MP3 target is encoded with LAME; --wav also keeps the
// rendered samples as WAV (the pipeline's tests check loops on them).
#include "AudioFiles.h"
#include "Mixing.h"
#include "Score.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: zw-synth SCORE OUT.wav|OUT.mp3 [--wav COPY.wav]\n");
        return 2;
    }
    try {
        synth::Score score = synth::readScore(argv[1]);
        std::vector<float> samples = synth::renderScore(score);
        const std::string out = argv[2];
        std::filesystem::create_directories(std::filesystem::path(out).parent_path());
        if (out.size() > 4 && out.substr(out.size() - 4) == ".mp3")
            synth::writeMp3(out, samples, score.rate, 64);
        else
            synth::writeWav(out, samples, score.rate);
        if (argc == 5 && std::string(argv[3]) == "--wav") {
            std::filesystem::create_directories(std::filesystem::path(argv[4]).parent_path());
            synth::writeWav(argv[4], samples, score.rate);
        }
        std::printf("zw-synth: %s: %.1f s, %.1f LUFS\n", out.c_str(), samples.size() / double(score.rate),
                    synth::integratedLoudness(samples, score.rate, score.loop));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zw-synth: %s\n", e.what());
        return 1;
    }
}
