/*
 * Plays registered sounds by id and fades their volume. Loading may register a sound before its
 * decoding has finished; playSound() takes it from the registry into the list of current sounds,
 * where it stays until it completes, is stopped or is unloaded. Fades run on clock timers kept by
 * sound address, apart from that list, so a sound fading out no longer counts as playing.
 * Callbacks from timers, sounds and decoding go through the guard, which makes them idle once the
 * manager is gone.
 */
#include "common/sound/SoundManager.h"

#include <algorithm>

namespace {
constexpr double kFrameMs = 1000.0 / 30.0;
}

SoundManager::SoundManager(bool singleMode) : _singleMode(singleMode) {}

SoundManager::~SoundManager()
{
    _guard.revoke();
    for (auto& [sound, fade] : _fades)
        if (fade.timer)
            fade.timer->stop();
}

void SoundManager::playSound(const std::string& id, bool loop, double fadeInSeconds, double fadeOutSeconds, bool randomStart)
{
    if (isSoundPlaying(id))
        return;
    // Comes before the lookup: in single mode an unregistered id still ends the current piece.
    if (_singleMode)
        stop(fadeOutSeconds);
    auto it = _registry.find(id);
    if (it == _registry.end())
        return;
    std::shared_ptr<UniversalSound> sound = it->second;
    // A sound fading out from an earlier start must not be stopped by that old fade now.
    cancelFade(sound.get());

    Current current{sound, sound->addEventListener(UniversalSound::EVENT_COMPLETE,
                               _guard.wrap([this, id](const std::any&) { onCompleted(id); }))};
    _current.push_back(std::move(current));

    const double target = _muted ? 0 : _masterVolume;
    // Negative means no fade. With 0 the sound starts silent and gets its full volume at the
    // fade's first tick. Muted, the target is 0 and no fade runs; muteAll(false) raises the volume
    // later.
    const bool fadeIn = fadeInSeconds >= 0;
    sound->play(fadeIn ? 0 : target, loop, randomStart);
    if (fadeIn && target > 0)
        fadeVolume(sound, target, fadeInSeconds, nullptr);
}

void SoundManager::onCompleted(const std::string& id)
{
    // Dropping the entries also drops their subscriptions, the one running now included:
    // keep it alive until this handler returns.
    std::vector<Current> dropped;
    auto keep = std::stable_partition(_current.begin(), _current.end(), [&](const Current& c) { return c.sound->id != id; });
    std::move(keep, _current.end(), std::back_inserter(dropped));
    _current.erase(keep, _current.end());
    // The posted function does nothing; it only owns the entries until the clock lets go of it.
    engine::Clock::instance().post([d = std::make_shared<std::vector<Current>>(std::move(dropped))] {});
}

void SoundManager::stop(double fadeOutSeconds)
{
    // The list is emptied before any sound is stopped, so code run by a stop finds these sounds no
    // longer current.
    std::vector<Current> current = std::move(_current);
    _current.clear();
    for (auto& c : current) {
        c.completion.reset();
        std::shared_ptr<UniversalSound> sound = c.sound;
        if (fadeOutSeconds >= 0 && sound->volume() > 0) {
            std::weak_ptr<UniversalSound> weak = sound;
            fadeVolume(sound, 0, fadeOutSeconds, [weak] {
                if (auto s = weak.lock())
                    s->stop();
            });
        } else {
            cancelFade(sound.get());
            sound->stop();
        }
    }
}

void SoundManager::muteAll(bool mute)
{
    if (mute != _muted) {
        for (auto& c : _current)
            c.sound->setVolume(mute ? 0 : _masterVolume);
    }
    _muted = mute;
}

void SoundManager::setMasterVolume(double volume)
{
    if (volume == _masterVolume)
        return;
    // While muted the new volume is only stored; muteAll(false) then applies it.
    _masterVolume = volume;
    for (auto& c : _current)
        c.sound->setVolume(_muted ? 0 : volume);
}

bool SoundManager::isSoundPlaying(const std::string& id) const
{
    return std::any_of(_current.begin(), _current.end(), [&](const Current& c) { return c.sound->id == id; });
}

void SoundManager::loadFile(const std::string& path, const std::string& group)
{
    if (!soundFetcher)
        return;
    auto bytes = soundFetcher->getBytes(path);
    if (!bytes)
        return;
    // "snd/ui/click.wav" with group "ui" gets the id "ui/click". A name without ".wav" is taken as
    // MP3, so "a.ogg" keeps the id "a.ogg".
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const bool isWav = name.find(".wav") != std::string::npos;
    const std::string extension = isWav ? ".wav" : ".mp3";
    std::string idName = name;
    if (auto at = idName.find(extension); at != std::string::npos)
        idName.erase(at, extension.size());
    const std::string id = group.empty() ? idName : group + "/" + idName;

    auto format = isWav ? engine::audio::SoundFormat::Wav : engine::audio::SoundFormat::Mp3;
    // Decoded on the pool; a sound that turns out undecodable leaves the registry again.
    auto sound = std::make_shared<std::weak_ptr<UniversalSound>>();
    auto data = engine::audio::AudioDevice::instance().decodeLater(std::move(*bytes), format, _guard.wrap([this, id, sound] {
        // Only the sound of this very load is removed; one registered later under the same id
        // stays.
        if (auto it = _registry.find(id); it != _registry.end() && it->second == sound->lock())
            _registry.erase(it);
        reportUndecodable(id);
    }));
    if (!data) {
        reportUndecodable(id);  // silence for this id; the rest plays
        return;
    }
    auto universal = isWav ? UniversalSound::CreateFromWav(data) : UniversalSound::CreateFromMP3(data);
    *sound = universal;
    addSound(id, universal);
}

void SoundManager::reportUndecodable(const std::string& id)
{
    // The id is remembered even when no handler is set, so a handler set later does not hear of
    // it. Each manager keeps its own set, while the handler is shared.
    if (_undecodableReported.insert(id).second && onUndecodable)
        onUndecodable(id);
}

void SoundManager::loadDir(const std::string& folder, const std::string& group)
{
    if (!soundFetcher)
        return;
    // Files that differ only in extension share an id: of click.wav and click.mp3, the one loaded
    // last stays registered.
    for (const auto& file : soundFetcher->getFiles(folder))
        loadFile(folder + "/" + file.name, group);
}

void SoundManager::unLoadSound(const std::string& id)
{
    auto it = _registry.find(id);
    if (it == _registry.end())
        return;
    std::shared_ptr<UniversalSound> sound = it->second;
    _registry.erase(it);
    cancelFade(sound.get());
    sound->stop();
    // A copy replaced under this id may still sound: it goes too.
    for (auto& c : _current) {
        if (c.sound->id == id) {
            cancelFade(c.sound.get());
            c.sound->stop();
            c.completion.reset();
        }
    }
    _current.erase(std::remove_if(_current.begin(), _current.end(), [&](const Current& c) { return c.sound->id == id; }),
        _current.end());
}

// Current sounds are looked up by their id field, so it must match the registry key. An earlier
// sound under the id is replaced but not stopped.
void SoundManager::addSound(const std::string& id, std::shared_ptr<UniversalSound> sound)
{
    sound->id = id;
    _registry[id] = std::move(sound);
}

std::shared_ptr<UniversalSound> SoundManager::getSound(const std::string& id) const
{
    auto it = _registry.find(id);
    return it == _registry.end() ? nullptr : it->second;
}

std::vector<std::string> SoundManager::soundIds() const
{
    std::vector<std::string> ids;
    for (const auto& [id, sound] : _registry)
        ids.push_back(id);
    return ids;
}

// The fade's completion function does not run: a sound whose fade-out is cancelled plays on unless
// the caller stops it, at the volume the fade had reached.
void SoundManager::cancelFade(const UniversalSound* sound)
{
    auto it = _fades.find(sound);
    if (it == _fades.end())
        return;
    if (it->second.timer)
        it->second.timer->stop();
    _fades.erase(it);
}

// One fade per sound: a new one replaces the old and starts from the volume reached, so there is
// no jump. Elapsed time, not the number of ticks, sets the progress, so late ticks do not stretch
// it. Going from 0 to 1 over 2 seconds, 500 ms give t = 0.25 and volume 0.25.
void SoundManager::fadeVolume(const std::shared_ptr<UniversalSound>& sound, double to, double seconds, std::function<void()> done)
{
    cancelFade(sound.get());
    const double from = sound->volume();
    const double durationMs = std::max(0.0, seconds * 1000.0);
    const double startMs = engine::Clock::instance().now();
    std::weak_ptr<UniversalSound> weak = sound;
    const UniversalSound* key = sound.get();
    // A gone manager has stopped its fades' timers already.
    auto timer = engine::Clock::instance().startTimer(kFrameMs, 0,
        _guard.wrap([this, weak, key, from, to, durationMs, startMs, done](engine::Timer& self) {
            auto s = weak.lock();
            if (!s) {
                self.stop();
                return;
            }
            double elapsed = engine::Clock::instance().now() - startMs;
            double t = durationMs <= 0 ? 1 : std::min(1.0, elapsed / durationMs);
            s->setVolume(from + (to - from) * t);
            if (t >= 1) {
                self.stop();
                _fades.erase(key);
                if (done)
                    done();
            }
        }));
    _fades[key] = Fade{timer};
}
