// A small file system of its own in memory, mounted on a folder while the
// object lives: a disk that fills up. Only the system's administrator may
// mount; elsewhere IsOk is false and the test that needs one says so.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

class SmallDisk
{
public:
    SmallDisk(const std::filesystem::path& on, size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsOk() const { return m_mounted; }
    // Why the mount failed: the system's reason.
    const std::string& GetError() const { return m_error; }
    // The bytes still free.
    size_t GetFreeBytes() const;

private:
    std::filesystem::path m_on;
    bool m_mounted = false;
    std::string m_error;
};
