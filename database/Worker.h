// Work on a thread of its own that always comes back: whatever the work
// throws is kept and thrown again where the thread is joined, and the
// thread is joined on every path, also when the thread that started it
// unwinds.
#pragma once

#include <exception>
#include <functional>
#include <thread>

class Worker
{
public:
    // The name tells workers apart to the fault hook.
    explicit Worker(const char* name) : m_name(name) {}
    // Waits for the work; what it threw is dropped (the caller already
    // fails, or throws).
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Starts the work on a thread of its own and answers true; false, with
    // nothing started, when no thread can be had. Once the work has ended,
    // returned or thrown, ended (when given) is called on that thread.
    bool Start(std::function<void()> work, std::function<void()> ended = {});
    // Starts the work, or does it here when no thread can be had.
    void Run(std::function<void()> work);
    // Whether work was started and not yet joined.
    bool IsStarted() const { return m_thread.joinable(); }
    // Waits for the work, then throws what it threw.
    void Join();
    // Waits for the work and forgets what it threw.
    void Discard() noexcept;

    // Called with the worker's name on its thread, before the work; a
    // test's hook may throw, as the work may.
    using FaultHook = std::function<void(const char* name)>;
    static void SetFaultHook(FaultHook hook);

private:
    const char* m_name;
    std::thread m_thread;
    std::exception_ptr m_failure;
};
