/*
 * Plays one sound on the audio device and keeps at most one playback of it. play() sets the volume
 * and the flags and hands over to start(), which replaces the current playback and hooks its end.
 * onPlaybackEnded() then either begins the endless part of a random-start loop or dispatches
 * EVENT_COMPLETE.
 */
#include "common/sound/UniversalSound.h"

#include "engine/core/Random.h"

std::shared_ptr<UniversalSound> UniversalSound::CreateFromMP3(std::shared_ptr<engine::audio::SoundData> sound)
{
    return std::shared_ptr<UniversalSound>(new UniversalSound(std::move(sound)));
}

std::shared_ptr<UniversalSound> UniversalSound::CreateFromWav(std::shared_ptr<engine::audio::SoundData> sound)
{
    return std::shared_ptr<UniversalSound>(new UniversalSound(std::move(sound)));
}

void UniversalSound::play(double volume, bool loop, bool randomStart)
{
    _volume = volume;
    _stopped = false;
    _loopPending = loop && randomStart;
    if (!randomStart) {
        start(0, loop ? kEndlessRepeats : 0);
    } else {
        // A negative offset means the beginning.
        double offset = engine::Random::instance().next() * lengthMs() - 1;
        // With a length of 4000 ms, a draw of 0.5 starts at 1999; a draw of 0 gives -1 and so
        // starts at 0.
        start(offset > 0 ? offset : 0, 0);
    }
}

void UniversalSound::start(double startMs, int repeats)
{
    if (_playback) {
        // Detached before the stop, so replacing a playback neither reports an end nor starts the
        // pending loop.
        _playback->onEnded = nullptr;
        _playback->stop();
    }
    auto samples = _sound ? _sound->samples(_sound) : nullptr;
    _playback = samples ? engine::audio::AudioDevice::instance().play(samples, startMs, repeats, _volume) : nullptr;
    if (!_playback)
        return;
    // Weak, because this object owns the playback that holds the callback: a shared pointer would
    // keep both alive.
    std::weak_ptr<UniversalSound> weak = weak_from_this();
    _playback->onEnded = [weak] {
        if (auto self = weak.lock())
            self->onPlaybackEnded();
    };
}

void UniversalSound::onPlaybackEnded()
{
    if (_loopPending && !_stopped) {
        _loopPending = false;
        start(0, kEndlessRepeats);
        return;
    }
    dispatchEvent(EVENT_COMPLETE);
}

void UniversalSound::setVolume(double volume)
{
    if (volume == _volume)
        return;
    _volume = volume;
    if (_playback)
        _playback->setVolume(volume);
}

void UniversalSound::stop()
{
    _volume = 0;
    _stopped = true;
    if (_playback) {
        _playback->onEnded = nullptr;
        _playback->stop();
        _playback.reset();
    }
}
