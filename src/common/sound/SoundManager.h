#pragma once
#include "base/IResourceFetcher.h"
#include "common/sound/UniversalSound.h"
#include "engine/core/Clock.h"
#include "engine/core/LifeGuard.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A sound player: a registry of sounds by id, the sounds now sounding, a mute switch and
// a master volume. The effects player lets several different sounds sound at once; the
// music player (single mode) keeps one piece, fading out the one before.
class SoundManager {
public:
    explicit SoundManager(bool singleMode);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Playing
    void playSound(const std::string& id, bool loop = false, double fadeInSeconds = -1, double fadeOutSeconds = -1,
        bool randomStart = false);
    void stop(double fadeOutSeconds = -1);
    void muteAll(bool mute = true);
    bool isMuted() const { return _muted; }
    double masterVolume() const { return _masterVolume; }
    void setMasterVolume(double volume);
    bool isSoundPlaying(const std::string& id) const;

    // The registry
    void loadFile(const std::string& path, const std::string& group = "");
    void loadDir(const std::string& folder, const std::string& group = "");
    void unLoadSound(const std::string& id);
    void addSound(const std::string& id, std::shared_ptr<UniversalSound> sound);
    bool hasSound(const std::string& id) const { return _registry.count(id) != 0; }
    std::shared_ptr<UniversalSound> getSound(const std::string& id) const;
    std::vector<std::string> soundIds() const;

    std::shared_ptr<IResourceFetcher> soundFetcher;

    // Called once for each id whose bytes do not decode (the game logs it).
    static inline std::function<void(const std::string& id)> onUndecodable;

private:
    void reportUndecodable(const std::string& id);
    struct Current {
        std::shared_ptr<UniversalSound> sound;
        engine::Subscription completion;
    };
    struct Fade {
        std::shared_ptr<engine::Timer> timer;
    };

    void onCompleted(const std::string& id);
    void fadeVolume(const std::shared_ptr<UniversalSound>& sound, double to, double seconds, std::function<void()> done);
    void cancelFade(const UniversalSound* sound);

    bool _singleMode;
    bool _muted = false;
    double _masterVolume = 1;
    std::map<std::string, std::shared_ptr<UniversalSound>> _registry;
    std::vector<Current> _current;
    std::map<const UniversalSound*, Fade> _fades;
    std::set<std::string> _undecodableReported;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
