// Caps the size of files this process writes while the object lives, so that
// a write past the cap fails (EFBIG) as on a full disk.
#pragma once

#include <cstddef>
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool IsOk() const { return m_ok; }

private:
    struct rlimit m_previous = {};
    struct sigaction m_previousAction = {};
    bool m_ok = false;
};
