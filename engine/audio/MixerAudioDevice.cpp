#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

namespace engine::audio {

namespace {
constexpr int kChannels = 32;
// Every sound of the game is made at 22050 Hz, mono, 16 bits (the synthesiser and the
// MP3 encoder write them so). The mixer mixes at that rate too and SDL converts the mix
// for the sound card: a sound is then held as it is in its file, where mixing at the
// card's 44100 Hz stereo held each one converted at four times its size.
constexpr int kMixRate = 22050;
constexpr int kMixChannels = 1;
constexpr int kMixChunkFrames = 512;  // about 23 ms a buffer
}

class MixerAudioDevice::MixerSound : public SoundData {
public:
    MixerSound(Mix_Chunk* chunk, double lengthMs, int frameBytes) : chunk(chunk), _lengthMs(lengthMs), frameBytes(frameBytes) {}
    ~MixerSound() override { Mix_FreeChunk(chunk); }
    double lengthMs() const override { return _lengthMs; }

    Mix_Chunk* chunk;
    double _lengthMs;
    int frameBytes;
};

class MixerAudioDevice::MixerPlayback : public Playback {
public:
    MixerPlayback(int channel, std::shared_ptr<MixerSound> sound, Mix_Chunk* view, double volume)
        : channel(channel), _sound(std::move(sound)), _view(view), _volume(volume)
    {
    }
    ~MixerPlayback() override { release(); }

    void setVolume(double volume) override
    {
        _volume = volume;
        if (_playing)
            Mix_Volume(channel, int(volume * MIX_MAX_VOLUME + 0.5));
    }
    double volume() const override { return _volume; }
    void stop() override
    {
        if (!_playing)
            return;
        _playing = false;
        Mix_HaltChannel(channel);
        release();
    }
    bool isPlaying() const override { return _playing; }

    void finish()
    {
        _playing = false;
        release();
    }

    int channel;

private:
    void release()
    {
        // A view made for a late start shares the sound's buffer; freeing it frees only itself.
        if (_view) {
            Mix_FreeChunk(_view);
            _view = nullptr;
        }
    }

    std::shared_ptr<MixerSound> _sound;
    Mix_Chunk* _view;
    double _volume;
    bool _playing = true;
};

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    Mix_Init(MIX_INIT_MP3);
    // No change allowed: the device is asked for exactly this and SDL converts.
    if (Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, kMixChannels, kMixChunkFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(frequency, channels, bytesPerSample));
}

MixerAudioDevice::MixerAudioDevice(int frequency, int channels, int bytesPerSample)
    : _frequency(frequency), _channels(channels), _bytesPerSample(bytesPerSample), _byChannel(kChannels)
{
}

MixerAudioDevice::~MixerAudioDevice()
{
    Mix_HaltChannel(-1);
    for (auto& p : _byChannel)
        if (p)
            p->finish();
    _byChannel.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SoundData> MixerAudioDevice::decode(const std::vector<uint8_t>& bytes, SoundFormat format)
{
    if (bytes.empty())
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        return nullptr;
    // The mixer converts into a buffer sized for the worst case (four times the sound
    // when it doubles both rate and channels) and keeps all of it: give back the rest.
    if (chunk->allocated && chunk->alen > 0)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(fitted);
    int frameBytes = _channels * _bytesPerSample;
    double ms = frameBytes > 0 ? 1000.0 * chunk->alen / frameBytes / _frequency : 0;
    return std::make_shared<MixerSound>(chunk, ms, frameBytes);
}

std::size_t MixerAudioDevice::heldBytes(const SoundData& sound)
{
    auto* mixerSound = dynamic_cast<const MixerSound*>(&sound);
    return mixerSound ? mixerSound->chunk->alen : 0;
}

const uint8_t* MixerAudioDevice::samplesOf(const SoundData& sound)
{
    auto* mixerSound = dynamic_cast<const MixerSound*>(&sound);
    return mixerSound ? mixerSound->chunk->abuf : nullptr;
}

std::shared_ptr<Playback> MixerAudioDevice::play(const std::shared_ptr<SoundData>& sound, double startMs, int repeats, double volume)
{
    auto mixerSound = std::dynamic_pointer_cast<MixerSound>(sound);
    if (!mixerSound)
        return nullptr;
    Mix_Chunk* chunk = mixerSound->chunk;
    Mix_Chunk* view = nullptr;
    if (startMs > 0 && mixerSound->frameBytes > 0) {
        Uint32 offset = Uint32(startMs / 1000.0 * _frequency) * Uint32(mixerSound->frameBytes);
        if (offset >= chunk->alen)
            offset = chunk->alen - chunk->alen % Uint32(mixerSound->frameBytes);
        view = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (view)
            chunk = view;
    }
    Mix_Volume(-1, MIX_MAX_VOLUME);
    int channel = Mix_PlayChannel(-1, chunk, repeats);
    if (channel < 0 || channel >= kChannels) {
        if (view)
            Mix_FreeChunk(view);
        return nullptr;
    }
    Mix_Volume(channel, int(volume * MIX_MAX_VOLUME + 0.5));
    // The channel was free, so whatever played on it before has ended.
    std::shared_ptr<MixerPlayback> previous = std::move(_byChannel[channel]);
    auto playback = std::make_shared<MixerPlayback>(channel, mixerSound, view, volume);
    _byChannel[channel] = playback;
    if (previous && previous->isPlaying()) {
        previous->finish();
        if (previous->onEnded)
            previous->onEnded();
    }
    return playback;
}

void MixerAudioDevice::update()
{
    std::vector<std::shared_ptr<MixerPlayback>> ended;
    for (auto& p : _byChannel) {
        if (!p)
            continue;
        if (!p->isPlaying()) {
            p.reset();
        } else if (!Mix_Playing(p->channel)) {
            ended.push_back(std::move(p));
        }
    }
    for (auto& p : ended) {
        p->finish();
        if (p->onEnded)
            p->onEnded();
    }
}

}
