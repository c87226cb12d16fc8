#pragma once
#include <string>
#include <vector>

namespace synth {

// 16-bit PCM mono WAV.
void writeWav(const std::string& path, const std::vector<float>& samples, int rate);

// MP3 through LAME (constant bit rate, with the encoder's gapless header).
void writeMp3(const std::string& path, const std::vector<float>& samples, int rate, int kbps);

std::vector<short> toPcm16(const std::vector<float>& samples);

}
