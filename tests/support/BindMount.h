// A folder mounted on another while the object lives: a bind mount, read
// only when asked. Only the system's administrator may mount; elsewhere
// IsOk is false and the test that needs one skips.
#pragma once

#include <filesystem>
#include <string>

class BindMount
{
public:
    BindMount(const std::filesystem::path& folder, const std::filesystem::path& on, bool readOnly = false);
    ~BindMount();
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool IsOk() const { return m_mounted; }
    // Why the mount failed: the system's reason.
    const std::string& GetError() const { return m_error; }

private:
    std::filesystem::path m_on;
    bool m_mounted = false;
    std::string m_error;
};
