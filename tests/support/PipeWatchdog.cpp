#include "support/PipeWatchdog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PipeWatchdog::PipeWatchdog(const std::string& path, std::chrono::seconds limit) : m_path(path)
{
    m_ok = ::mkfifo(path.c_str(), 0644) == 0;
    if (m_ok)
        m_thread = std::thread([this, limit] { Watch(limit); });
}

PipeWatchdog::~PipeWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void PipeWatchdog::Watch(std::chrono::seconds limit)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_wake.wait_for(lock, limit, [this] { return m_stop; }))
        return;
    m_fired = true;
    // The read end stays open, so that a writer let go never meets a pipe
    // without a reader; each write end opened and closed lets a reader go
    // with an end of file. Over and over, for whoever opens it next.
    const int reader = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
    while (!m_stop)
    {
        const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        char drain[4096];
        while (reader >= 0 && ::read(reader, drain, sizeof drain) > 0)
        {
        }
        m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stop; });
    }
    if (reader >= 0)
        ::close(reader);
}
