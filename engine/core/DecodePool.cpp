#include "engine/core/DecodePool.h"

#include "engine/core/Clock.h"

#include <algorithm>

#include <malloc.h>

namespace engine {

namespace {
std::unique_ptr<DecodePool>& installed()
{
    static std::unique_ptr<DecodePool> pool = std::make_unique<InlineDecodePool>();
    return pool;
}
}

DecodePool& DecodePool::instance()
{
    return *installed();
}

void DecodePool::install(std::unique_ptr<DecodePool> pool)
{
    // Jobs hand their results to the clock: it must outlive the pool, so it is made first.
    Clock::instance();
    installed().reset();
    installed() = pool ? std::move(pool) : std::make_unique<InlineDecodePool>();
}

ThreadDecodePool::ThreadDecodePool(unsigned threads)
{
    // Pixel buffers of megabytes are made on the workers and freed on the main thread;
    // the allocator would otherwise keep them in its per-thread pools after the load.
    // A fixed threshold has every big buffer mapped on its own and given back at once.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    if (threads == 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        threads = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
    }
    for (unsigned i = 0; i < threads; ++i)
        _threads.emplace_back([this] { work(); });
}

ThreadDecodePool::~ThreadDecodePool()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads)
        t.join();
}

void ThreadDecodePool::submit(std::function<void()> job)
{
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void ThreadDecodePool::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty())
                return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        job();
    }
}

void ManualDecodePool::run(std::size_t index)
{
    if (index >= _jobs.size())
        return;
    auto job = std::move(_jobs[index]);
    _jobs.erase(_jobs.begin() + static_cast<std::ptrdiff_t>(index));
    job();
}

void ManualDecodePool::runAll()
{
    while (!_jobs.empty())
        run(0);
}

}
