// A named pipe that nothing writes to, for tests that must never wait on
// one: should the test still run after the time limit, the watchdog opens
// the pipe itself, which lets a reader or a writer blocked on it go on, and
// says so.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class PipeWatchdog
{
public:
    // Makes the pipe at path (false from IsOk when it cannot).
    PipeWatchdog(const std::string& path, std::chrono::seconds limit = std::chrono::seconds(20));
    ~PipeWatchdog();
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    bool IsOk() const { return m_ok; }
    // Whether the time ran out and the pipe had to be opened.
    bool Fired() const { return m_fired; }

private:
    void Watch(std::chrono::seconds limit);

    std::string m_path;
    bool m_ok = false;
    std::atomic<bool> m_fired{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
