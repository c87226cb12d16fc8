#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Where pictures and sounds are decoded: bytes in, pixels or samples out. A job touches
// nothing of the main thread; it hands its result back with Clock::postFromWorker.
//
// The installed pool serves the whole program. Until one is installed, jobs run at
// once, on the caller's thread (tools and tests stay on one thread); the program
// installs a ThreadDecodePool at launch, and tests that order completions install a
// ManualDecodePool.
class DecodePool {
public:
    virtual ~DecodePool() = default;
    virtual void submit(std::function<void()> job) = 0;

    static DecodePool& instance();
    // Null puts back the inline pool. The pool given before is finished first.
    static void install(std::unique_ptr<DecodePool> pool);
};

// Runs every job at once, inside submit.
class InlineDecodePool : public DecodePool {
public:
    void submit(std::function<void()> job) override { job(); }
};

// A few worker threads that take jobs in the order given; the destructor lets them
// finish what was given and joins them.
class ThreadDecodePool : public DecodePool {
public:
    // 0 threads: as many as the machine has cores beside the main thread, at most 4.
    explicit ThreadDecodePool(unsigned threads = 0);
    ~ThreadDecodePool() override;
    void submit(std::function<void()> job) override;
    unsigned threadCount() const { return static_cast<unsigned>(_threads.size()); }

private:
    void work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

// Keeps the jobs until a test runs them, in whatever order it likes.
class ManualDecodePool : public DecodePool {
public:
    void submit(std::function<void()> job) override { _jobs.push_back(std::move(job)); }
    std::size_t pending() const { return _jobs.size(); }
    // Runs the job given `index`-th among those still waiting.
    void run(std::size_t index);
    void runAll();

private:
    std::vector<std::function<void()>> _jobs;
};

}
