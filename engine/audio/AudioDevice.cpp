/*
 * Keeps the program's one audio device and runs decodings for it on the decode pool. A caller gets
 * a placeholder sound at once; the job fills it, and whoever asks for its length or samples sooner
 * blocks. Jobs hold a raw pointer to their device, so replacing it waits until the shared count of
 * unfinished jobs is zero.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/DecodePool.h"

#include <condition_variable>
#include <atomic>
#include <mutex>
#include <utility>

#include <cstdio>

namespace engine::audio {

namespace {
std::unique_ptr<AudioDevice>& current()
{
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}

// Decodings in flight use the device: it is not replaced under them.
std::mutex flightMutex;
std::condition_variable flightDone;
// Guarded by flightMutex. Jobs are counted from before they are submitted, so queued ones hold
// back install() too.
int inFlight = 0;

// A sound whose samples a worker is making.
class PendingSound : public SoundData {
public:
    double lengthMs() const override
    {
        auto ready = wait();
        return ready ? ready->lengthMs() : 0;
    }
    // Gives the decoded sound rather than this placeholder, since a device may accept only its own
    // sound type.
    std::shared_ptr<SoundData> samples(const std::shared_ptr<SoundData>&) override { return wait(); }
    void fill(std::shared_ptr<SoundData> result)
    {
        {
            std::lock_guard lock(_mutex);
            // Result and flag change under one lock, so a waiter that sees _done has the final
            // result; null means the decoding failed.
            _result = std::move(result);
            _done = true;
        }
        _filled.notify_all();
    }
    bool isDone() const
    {
        std::lock_guard lock(_mutex);
        return _done;
    }
    // A failure is reported once: by the caller when it sees it at once, else by the worker.
    bool claimFailure()
    {
        std::lock_guard lock(_mutex);
        return !std::exchange(_failureClaimed, true);
    }
    std::shared_ptr<SoundData> wait() const
    {
        std::unique_lock lock(_mutex);
        _filled.wait(lock, [this] { return _done; });
        return _result;
    }

private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _filled;
    bool _done = false;
    bool _failureClaimed = false;
    std::shared_ptr<SoundData> _result;
};
}

std::shared_ptr<SoundData> AudioDevice::decodeLater(std::vector<uint8_t> bytes, SoundFormat format,
    std::function<void()> onFailed)
{
    auto pending = std::make_shared<PendingSound>();
    {
        // Counted before submit, because an inline pool runs the whole job, decrement included,
        // inside that call.
        std::lock_guard lock(flightMutex);
        ++inFlight;
    }
    auto returned = std::make_shared<std::atomic<bool>>(false);
    DecodePool::instance().submit(
        [this, pending, format, returned, bytes = std::move(bytes), onFailed = std::move(onFailed)]() mutable {
            auto result = decode(bytes, format);
            const bool failed = !result;
            pending->fill(std::move(result));
            // Done before submit returned: the caller sees the failure itself.
            if (failed && returned->load() && pending->claimFailure() && onFailed)
                Clock::instance().postFromWorker(std::move(onFailed));
            {
                std::lock_guard lock(flightMutex);
                --inFlight;
            }
            flightDone.notify_all();
        });
    // The job fills before it reads this flag, and here the flag is set before isDone() is read.
    // So at least one side sees a failure, and claimFailure() keeps both from reporting it.
    returned->store(true);
    if (pending->isDone() && !pending->samples(pending) && pending->claimFailure())
        return nullptr;  // already over, and nothing came of it
    return pending;
}

AudioDevice& AudioDevice::instance()
{
    return *current();
}

void AudioDevice::install(std::unique_ptr<AudioDevice> device)
{
    {
        std::unique_lock lock(flightMutex);
        flightDone.wait(lock, [] { return inFlight == 0; });
    }
    // Null installs the silent device, so instance() has something to dereference.
    current() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<AudioDevice> AudioDevice::openBest()
{
    if (auto mixer = MixerAudioDevice::open())
        return mixer;
    std::fprintf(stderr, "zarkwell: no audio device could be opened; the game runs silent\n");
    return std::make_unique<SilentAudioDevice>();
}

}
